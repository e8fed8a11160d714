// Making a move in place and taking it back, for the last move before the
// search horizon: the capture layer below reads only the board, the enemy's
// list (the side to move there), the en-passant square and the mover's king
// square, so only those change. Board, list and material change agree with
// NOWAPLB / NOWAPLC on the same move; the unmake leaves board and list
// exactly as they were.
#pragma once

#include "position/INIC2.h"

namespace drako {

// What an in-place move changed.
struct LeafMove {
    int f;          // change of the material sum in white's favour
    sbyte from, to;
    sbyte code;     // the mover's code before the move
    sbyte victim;   // what stood on to
    sbyte passed;   // square of a pawn taken en passant, 0 for none
    sbyte taken;    // list index of the captured entry, -1 for none
    sbyte taken_sq; // its square (the en-passant victim stands behind to)
    sbyte taken_code;
    sbyte ep;       // en-passant square for the reply, -1 for none
};

namespace leaf_detail {

// Zeroes the first entry of the list standing on sq and notes it in m.
inline __attribute__((always_inline)) void take(Entry* list, int count, sbyte sq, LeafMove& m) {
    for (int i = 0; i < count; i++) {
        if (list[i][1] == sq) {
            m.taken = static_cast<sbyte>(i);
            m.taken_sq = sq;
            m.taken_code = list[i][0];
            list[i][0] = list[i][1] = 0;
            return;
        }
    }
}

}  // namespace leaf_detail

// White's reply made on the board alone: black's capture layer below reads
// black's pieces off the board, so black's list keeps a piece the reply
// takes.
struct BoardMove {
    int f;          // change of the material sum in white's favour
    sbyte from, to;
    sbyte code;     // the mover's code before the move
    sbyte victim;   // what stood on to
    sbyte passed;   // square of a pawn taken en passant, 0 for none
    sbyte ep;       // en-passant square for the reply, -1 for none
};

namespace leaf_detail {

// The leaf make's record of a board move before anything leaves a list.
inline __attribute__((always_inline)) LeafMove nothing_taken(const BoardMove& b) {
    LeafMove m;
    m.f = b.f;
    m.from = b.from;
    m.to = b.to;
    m.code = b.code;
    m.victim = b.victim;
    m.passed = b.passed;
    m.taken = -1;
    m.taken_sq = m.taken_code = 0;
    m.ep = b.ep;
    return m;
}

}  // namespace leaf_detail

// White's move (list index x1 to x2) on pl in place.
inline __attribute__((always_inline)) BoardMove board_make_b(sbyte* pl, const Entry* bp, const sbyte* wyj, sbyte x1, sbyte x2) {
    BoardMove m;
    m.code = bp[x1][0];
    m.from = bp[x1][1];
    m.to = x2;
    m.f = 0;
    m.passed = 0;
    const sbyte victim = m.victim = pl[x2];
    // A pawn's move of two ranks is its double step; chosen without a branch,
    // as whether the mover is a pawn cannot be foreseen.
    const bool two = (m.code == WHITE_PAWN) & (x2 - m.from == 20);
    m.ep = static_cast<sbyte>(two ? x2 - 10 : -1);
    pl[m.from] = EMPTY;
    pl[x2] = m.code;
    if (wyj[3] == x2 && m.code == WHITE_PAWN && victim == EMPTY && pl[x2 - 10] == BLACK_PAWN) {
        pl[x2 - 10] = EMPTY;
        m.passed = static_cast<sbyte>(x2 - 10);
        m.f = 100;
        return m;
    }
    if (victim & 16) m.f = -WART[victim];
    // One branch, rarely taken, for a pawn reaching the last rank: whether
    // the mover is a pawn cannot be foreseen.
    if ((m.code == WHITE_PAWN) & (x2 >= 81)) {
        pl[x2] = WHITE_QUEEN;
        m.f += 800;
    }
    return m;
}

// Takes back a move of board_make_b.
inline __attribute__((always_inline)) void board_unmake_b(sbyte* pl, const BoardMove& m) {
    pl[m.to] = m.victim;
    pl[m.from] = m.code;
    if (m.passed) pl[m.passed] = BLACK_PAWN;
}

// White's move (list index x1 to x2) on pl and black's list cp in place:
// board_make_b, and a black piece taken leaves the list. White's list is
// read only (the mover's entry keeps its square: the caller knows where the
// king went).
inline __attribute__((always_inline)) LeafMove leaf_make_b(sbyte* pl, Entry* cp, const Entry* bp,
                                                           const sbyte* wyj, sbyte x1, sbyte x2) {
    const BoardMove b = board_make_b(pl, bp, wyj, x1, x2);
    LeafMove m = leaf_detail::nothing_taken(b);
    if (b.passed) leaf_detail::take(cp, ILC, b.passed, m);
    else if (b.victim & 16) leaf_detail::take(cp, ILC, x2, m);
    return m;
}

// Black's twin of board_make_b.
inline __attribute__((always_inline)) BoardMove board_make_c(sbyte* pl, const Entry* cp, const sbyte* wyj, sbyte x1, sbyte x2) {
    BoardMove m;
    m.code = cp[x1][0];
    m.from = cp[x1][1];
    m.to = x2;
    m.f = 0;
    m.passed = 0;
    const sbyte victim = m.victim = pl[x2];
    const bool two = (m.code == BLACK_PAWN) & (m.from - x2 == 20);
    m.ep = static_cast<sbyte>(two ? x2 + 10 : -1);
    pl[m.from] = EMPTY;
    pl[x2] = m.code;
    if (wyj[2] == x2 && m.code == BLACK_PAWN && victim == EMPTY && pl[x2 + 10] == WHITE_PAWN) {
        pl[x2 + 10] = EMPTY;
        m.passed = static_cast<sbyte>(x2 + 10);
        m.f = -100;
        return m;
    }
    if (victim & 8) m.f = -WART[victim];
    // Two branches here: white's single-branch form measured slower in
    // black's leaves (more instructions and mispredicts, from layout).
    if (m.code == BLACK_PAWN && x2 <= 18) {
        pl[x2] = BLACK_QUEEN;
        m.f -= 800;
    }
    return m;
}

// Takes back a move of board_make_c.
inline __attribute__((always_inline)) void board_unmake_c(sbyte* pl, const BoardMove& m) {
    pl[m.to] = m.victim;
    pl[m.from] = m.code;
    if (m.passed) pl[m.passed] = WHITE_PAWN;
}

// Black's twin of leaf_make_b.
inline __attribute__((always_inline)) LeafMove leaf_make_c(sbyte* pl, Entry* bp, const Entry* cp,
                                                           const sbyte* wyj, sbyte x1, sbyte x2) {
    const BoardMove b = board_make_c(pl, cp, wyj, x1, x2);
    LeafMove m = leaf_detail::nothing_taken(b);
    if (b.passed) leaf_detail::take(bp, ILB, b.passed, m);
    else if (b.victim & 8) leaf_detail::take(bp, ILB, x2, m);
    return m;
}

// Takes back a move of leaf_make_b on the same board and black list.
inline __attribute__((always_inline)) void leaf_unmake_b(sbyte* pl, Entry* cp, const LeafMove& m) {
    pl[m.to] = m.victim;
    pl[m.from] = m.code;
    if (m.passed) pl[m.passed] = BLACK_PAWN;
    if (m.taken >= 0) {
        cp[m.taken][0] = m.taken_code;
        cp[m.taken][1] = m.taken_sq;
    }
}

// Takes back a move of leaf_make_c on the same board and white list.
inline __attribute__((always_inline)) void leaf_unmake_c(sbyte* pl, Entry* bp, const LeafMove& m) {
    pl[m.to] = m.victim;
    pl[m.from] = m.code;
    if (m.passed) pl[m.passed] = WHITE_PAWN;
    if (m.taken >= 0) {
        bp[m.taken][0] = m.taken_code;
        bp[m.taken][1] = m.taken_sq;
    }
}

}  // namespace drako
