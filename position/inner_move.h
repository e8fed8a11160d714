// Making a move in place and taking it back, for the nodes above the last
// move before the horizon: each node keeps one copy of its position for its
// children and makes every child on it, so the child sees exactly what
// NOWAPLB / NOWAPLC would have written (board, both lists within their
// counts, flags, material change), and the unmake leaves the copy as it was.
#pragma once

#ifdef DRAKO_CHECK_INPLACE
#include <cstdlib>
#include <cstring>
#endif

#include "position/INIC2.h"

namespace drako {

// What an in-place move changed.
struct InnerMove {
    int f;           // change of the material sum in white's favour
    sbyte x1;        // the mover's list index
    sbyte from, to;
    sbyte code;      // the mover's code before the move
    sbyte victim;    // what stood on to
    sbyte passed;    // square of a pawn taken en passant, 0 for none
    sbyte taken;     // list index of the captured entry, -1 for none
    sbyte taken_code;
};

namespace inner_detail {

// Zeroes the first entry of the list standing on sq and notes it in m.
inline __attribute__((always_inline)) void take(Entry* list, int count, sbyte sq, InnerMove& m) {
    for (int i = 0; i < count; i++) {
        if (list[i][1] == sq) {
            m.taken = static_cast<sbyte>(i);
            m.taken_code = list[i][0];
            list[i][0] = list[i][1] = 0;
            return;
        }
    }
}

}  // namespace inner_detail

// Copies a node's position once for its children: the board, both lists
// whole (past the counts too, one fixed-size copy each) and the flags with
// no en-passant square, as every child starts.
inline __attribute__((always_inline)) void inner_copy(const sbyte* spl, const Entry* sbp,
                                                      const Entry* scp, const sbyte* swyj,
                                                      sbyte* pl, Entry* bp, Entry* cp, sbyte* wyj) {
    __builtin_memcpy(pl, spl, 100);
    __builtin_memcpy(bp, sbp, sizeof(Entry) * 16);
    __builtin_memcpy(cp, scp, sizeof(Entry) * 16);
    wyj[0] = swyj[0];
    wyj[1] = swyj[1];
    wyj[2] = wyj[3] = -1;
}

// White's move (list index x1 to x2) on the copy; ep: the square white may
// take en passant on in the node's own position.
inline __attribute__((always_inline)) InnerMove inner_make_b(sbyte* pl, Entry* bp, Entry* cp,
                                                             sbyte* wyj, sbyte ep, sbyte x1,
                                                             sbyte x2) {
    InnerMove m;
    m.x1 = x1;
    m.code = bp[x1][0];
    m.from = bp[x1][1];
    m.to = x2;
    m.taken = -1;
    m.taken_code = 0;
    m.passed = 0;
    m.f = 0;
    const sbyte victim = m.victim = pl[x2];
    if (x2 / 10 == 4 && m.code == WHITE_PAWN && m.from / 10 == 2) wyj[2] = static_cast<sbyte>(x2 - 10);
    // A byte read from a position file may name a square with no pawn behind
    // it; only a real pawn is taken en passant.
    const bool passant = ep == x2 && m.code == WHITE_PAWN && victim == EMPTY && pl[x2 - 10] == BLACK_PAWN;
    pl[m.from] = EMPTY;
    pl[x2] = m.code;
    bp[x1][1] = x2;
    if (passant) {
        inner_detail::take(cp, ILC, static_cast<sbyte>(x2 - 10), m);
        pl[x2 - 10] = EMPTY;
        m.passed = static_cast<sbyte>(x2 - 10);
        m.f = 100;
        return m;
    }
    if (victim & 16) {
        inner_detail::take(cp, ILC, x2, m);
        m.f = -WART[victim];
    }
    if (m.code == WHITE_PAWN && x2 >= 81) {
        bp[x1][0] = WHITE_QUEEN;
        pl[x2] = WHITE_QUEEN;
        m.f += 800;
    }
    return m;
}

// Black's twin of inner_make_b.
inline __attribute__((always_inline)) InnerMove inner_make_c(sbyte* pl, Entry* bp, Entry* cp,
                                                             sbyte* wyj, sbyte ep, sbyte x1,
                                                             sbyte x2) {
    InnerMove m;
    m.x1 = x1;
    m.code = cp[x1][0];
    m.from = cp[x1][1];
    m.to = x2;
    m.taken = -1;
    m.taken_code = 0;
    m.passed = 0;
    m.f = 0;
    const sbyte victim = m.victim = pl[x2];
    if (x2 / 10 == 5 && m.code == BLACK_PAWN && m.from / 10 == 7) wyj[3] = static_cast<sbyte>(x2 + 10);
    const bool passant = ep == x2 && m.code == BLACK_PAWN && victim == EMPTY && pl[x2 + 10] == WHITE_PAWN;
    pl[m.from] = EMPTY;
    pl[x2] = m.code;
    cp[x1][1] = x2;
    if (passant) {
        inner_detail::take(bp, ILB, static_cast<sbyte>(x2 + 10), m);
        pl[x2 + 10] = EMPTY;
        m.passed = static_cast<sbyte>(x2 + 10);
        m.f = -100;
        return m;
    }
    if (victim & 8) {
        inner_detail::take(bp, ILB, x2, m);
        m.f = -WART[victim];
    }
    if (m.code == BLACK_PAWN && x2 <= 18) {
        cp[x1][0] = BLACK_QUEEN;
        pl[x2] = BLACK_QUEEN;
        m.f -= 800;
    }
    return m;
}

// Takes back a move of inner_make_b on the same copy.
inline __attribute__((always_inline)) void inner_unmake_b(sbyte* pl, Entry* bp, Entry* cp,
                                                          sbyte* wyj, const InnerMove& m) {
    pl[m.to] = m.victim;
    pl[m.from] = m.code;
    bp[m.x1][0] = m.code;
    bp[m.x1][1] = m.from;
    wyj[2] = -1;
    if (m.taken >= 0) {
        cp[m.taken][0] = m.taken_code;
        cp[m.taken][1] = m.passed ? m.passed : m.to;
    }
    if (m.passed) pl[m.passed] = BLACK_PAWN;
}

// Takes back a move of inner_make_c on the same copy.
inline __attribute__((always_inline)) void inner_unmake_c(sbyte* pl, Entry* bp, Entry* cp,
                                                          sbyte* wyj, const InnerMove& m) {
    pl[m.to] = m.victim;
    pl[m.from] = m.code;
    cp[m.x1][0] = m.code;
    cp[m.x1][1] = m.from;
    wyj[3] = -1;
    if (m.taken >= 0) {
        bp[m.taken][0] = m.taken_code;
        bp[m.taken][1] = m.passed ? m.passed : m.to;
    }
    if (m.passed) pl[m.passed] = WHITE_PAWN;
}

// The sanitized and fuzzing builds check every in-place make and unmake.
#ifdef DRAKO_CHECK_INPLACE
// An inner node's in-place child is the position NOWAPLB / NOWAPLC makes on
// a copy: board, both lists within their counts, flags and material change.
inline void check_inner_make(bool white, const InnerMove& m, const sbyte* spl, const Entry* sbp,
                             const Entry* scp, const sbyte* swyj, const sbyte* pl, const Entry* bp,
                             const Entry* cp, const sbyte* wyj, sbyte x1, sbyte x2) {
    sbyte tpl[100];
    Entry tbp[16], tcp[16];
    sbyte twyj[4];
    const int f = white ? NOWAPLB(spl, tpl, sbp, tbp, scp, tcp, swyj, twyj, x1, x2)
                        : NOWAPLC(spl, tpl, sbp, tbp, scp, tcp, swyj, twyj, x1, x2);
    if (f != m.f || std::memcmp(tpl, pl, 100) != 0 ||
        std::memcmp(tbp, bp, sizeof(Entry) * static_cast<unsigned>(ILB)) != 0 ||
        std::memcmp(tcp, cp, sizeof(Entry) * static_cast<unsigned>(ILC)) != 0 || std::memcmp(twyj, wyj, 4) != 0)
        std::abort();
}

// After an inner node's unmake its children's copy is the node's position
// again, past the lists' counts too, with no en-passant square.
inline void check_inner_restored(const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj,
                                 const sbyte* pl, const Entry* bp, const Entry* cp, const sbyte* wyj) {
    if (std::memcmp(pl, spl, 100) != 0 || std::memcmp(bp, sbp, sizeof(Entry) * 16) != 0 ||
        std::memcmp(cp, scp, sizeof(Entry) * 16) != 0 || wyj[0] != swyj[0] || wyj[1] != swyj[1] ||
        wyj[2] != -1 || wyj[3] != -1)
        std::abort();
}
#else
inline void check_inner_make(bool, const InnerMove&, const sbyte*, const Entry*, const Entry*, const sbyte*,
                             const sbyte*, const Entry*, const Entry*, const sbyte*, sbyte, sbyte) {}
inline void check_inner_restored(const sbyte*, const Entry*, const Entry*, const sbyte*, const sbyte*,
                                 const Entry*, const Entry*, const sbyte*) {}
#endif

}  // namespace drako
