// The capture walk of the search horizon on occupancy words: the capture
// generator's walk, passing over what cannot capture.
#pragma once

#include "movegen/bits.h"
#include "movegen/walk.h"
#include "position/INIC2.h"

namespace drako::gen {

// The capture generator's walk (walk_white<Sink, true>) told where the enemy
// stands: a piece, ray or pawn whose reach holds no enemy piece is passed
// over without looking at the board, and a ray goes straight to its first
// occupied square. Same captures in the same order, so the same cutoffs.
// enemy: black's squares; all: every occupied square; ep: the en-passant
// square or -1.
template <int ENEMY, int EKING, int D, class Sink>
DRAKO_INLINE bool ray_to(const sbyte* pl, int a, bits::Bits enemy, bits::Bits all, int i, Sink& s) {
    const bits::Bits r = bits::T.ray[bits::dir_index(D)][a];
    if (!(r & enemy)) return true;
    const bits::Bits m = r & all;
    const int first = D > 0 ? __builtin_ctzll(m) : 63 - __builtin_clzll(m);
    if (!((enemy >> first) & 1)) return true;
    const int t = bits::T.square[first];
    if (pl[t] == EKING) return false;
    return s.capture(i, t);
}

// A king or knight whose step-table row holds the enemy squares hits: one
// target needs no walk of the row, several are taken in row order.
template <int ENEMY, int EKING, class Sink>
DRAKO_INLINE bool steps_to(const sbyte* pl, const sbyte* row, int n, bits::Bits hits, int i, Sink& s) {
    if ((hits & (hits - 1)) == 0) {
        const int t = bits::T.square[__builtin_ctzll(hits)];
        if (pl[t] == EKING) return false;
        return s.capture(i, t);
    }
    return steps<ENEMY, EKING>(pl, row, n, i, s);
}

// Tells the compiler the code that the dispatch found at entry e, so that
// a sink reading it again (its score) needs no test: each kind's path is
// reached by several jumps, which hide it otherwise.
DRAKO_INLINE void known_code(const Entry& e, int code) {
    if (e[0] != code) __builtin_unreachable();
}

// White's captures by the entries of the mask live alone (bit i: entry i),
// in walk_white<Sink, true>'s order: list order, and each piece's targets as
// the full walk lists them. The caller knows that no other entry can take
// anything. False as soon as the black king could be taken, or when the sink
// ends the walk. Each kind's path goes on to the next entry by a jump of its
// own, so that each jump is predicted by what followed that kind before
// rather than by one jump for every entry; a taken entry (code 0) takes
// nothing.
#define DRAKO_DISPATCH_WHITE                              \
    i = __builtin_ctz(live);                              \
    a = bp[i][1];                                         \
    switch (bp[i][0]) {                                   \
        case WHITE_KING: goto king;                       \
        case WHITE_KNIGHT: goto knight;                   \
        case WHITE_BISHOP: goto bishop;                   \
        case WHITE_ROOK: goto rook;                       \
        case WHITE_QUEEN: goto queen;                     \
        case WHITE_PAWN: goto pawn;                       \
        default: goto none;                               \
    }
#define DRAKO_NEXT_WHITE                                  \
    if (!(live &= live - 1)) return true;                 \
    DRAKO_DISPATCH_WHITE
template <class Sink>
DRAKO_INLINE bool captures_white_of(const sbyte* pl, const Entry* bp, unsigned live, sbyte ep, bits::Bits enemy,
                                    bits::Bits all, Sink& s) {
    using bits::T;
    const bits::Bits pawn_targets = enemy | bits::T.at(ep);
    int i, a;
    if (!live) return true;
    DRAKO_DISPATCH_WHITE
king:
    known_code(bp[i], WHITE_KING);
    if (const bits::Bits h = T.king[a] & enemy; h && !steps_to<16, BLACK_KING>(pl, KRO[a], ILK[a], h, i, s))
        return false;
    DRAKO_NEXT_WHITE
knight:
    known_code(bp[i], WHITE_KNIGHT);
    if (const bits::Bits h = T.knight[a] & enemy; h && !steps_to<16, BLACK_KING>(pl, SKO[a], ILS[a], h, i, s))
        return false;
    DRAKO_NEXT_WHITE
bishop:
    known_code(bp[i], WHITE_BISHOP);
    if ((T.bishop[a] & enemy) &&
        (!ray_to<16, BLACK_KING, 11>(pl, a, enemy, all, i, s) ||
         !ray_to<16, BLACK_KING, 9>(pl, a, enemy, all, i, s) ||
         !ray_to<16, BLACK_KING, -11>(pl, a, enemy, all, i, s) ||
         !ray_to<16, BLACK_KING, -9>(pl, a, enemy, all, i, s)))
        return false;
    DRAKO_NEXT_WHITE
rook:
    known_code(bp[i], WHITE_ROOK);
    if ((T.rook[a] & enemy) &&
        (!ray_to<16, BLACK_KING, 10>(pl, a, enemy, all, i, s) ||
         !ray_to<16, BLACK_KING, 1>(pl, a, enemy, all, i, s) ||
         !ray_to<16, BLACK_KING, -1>(pl, a, enemy, all, i, s) ||
         !ray_to<16, BLACK_KING, -10>(pl, a, enemy, all, i, s)))
        return false;
    DRAKO_NEXT_WHITE
queen:
    known_code(bp[i], WHITE_QUEEN);
    if ((T.queen[a] & enemy) &&
        (!ray_to<16, BLACK_KING, 11>(pl, a, enemy, all, i, s) ||
         !ray_to<16, BLACK_KING, 9>(pl, a, enemy, all, i, s) ||
         !ray_to<16, BLACK_KING, 10>(pl, a, enemy, all, i, s) ||
         !ray_to<16, BLACK_KING, 1>(pl, a, enemy, all, i, s) ||
         !ray_to<16, BLACK_KING, -1>(pl, a, enemy, all, i, s) ||
         !ray_to<16, BLACK_KING, -11>(pl, a, enemy, all, i, s) ||
         !ray_to<16, BLACK_KING, -9>(pl, a, enemy, all, i, s) ||
         !ray_to<16, BLACK_KING, -10>(pl, a, enemy, all, i, s)))
        return false;
    DRAKO_NEXT_WHITE
pawn:
    known_code(bp[i], WHITE_PAWN);
    // Toward the a-file first: a + 9 is the lower bit.
    for (bits::Bits h = T.pawn_b[a] & pawn_targets; h; h &= h - 1)
        if (!pawn_diagonal<16, BLACK_KING, -10, BLACK_PAWN>(pl, T.square[__builtin_ctzll(h)], ep, i, s)) return false;
    if (static_cast<unsigned>(a - 71) < 8u && pl[a + 10] == 0 && !s.capture(i, a + 10)) return false;
    DRAKO_NEXT_WHITE
none:
    DRAKO_NEXT_WHITE
}
#undef DRAKO_NEXT_WHITE
#undef DRAKO_DISPATCH_WHITE

// The capture walk of white's whole list.
template <class Sink>
DRAKO_INLINE bool captures_white(const sbyte* pl, const Entry* bp, sbyte ep, bits::Bits enemy,
                                 bits::Bits all, Sink& s) {
    return captures_white_of(pl, bp, (1u << ILB) - 1, ep, enemy, all, s);
}

// Black's twin of captures_white_of (walk_black<Sink, true>'s order); black's
// queen looks straight down before the two downward diagonals.
#define DRAKO_DISPATCH_BLACK                              \
    i = __builtin_ctz(live);                              \
    a = cp[i][1];                                         \
    switch (cp[i][0]) {                                   \
        case BLACK_KING: goto king;                       \
        case BLACK_KNIGHT: goto knight;                   \
        case BLACK_BISHOP: goto bishop;                   \
        case BLACK_ROOK: goto rook;                       \
        case BLACK_QUEEN: goto queen;                     \
        case BLACK_PAWN: goto pawn;                       \
        default: goto none;                               \
    }
#define DRAKO_NEXT_BLACK                                  \
    if (!(live &= live - 1)) return true;                 \
    DRAKO_DISPATCH_BLACK
template <class Sink>
DRAKO_INLINE bool captures_black_of(const sbyte* pl, const Entry* cp, unsigned live, sbyte ep, bits::Bits enemy,
                                    bits::Bits all, Sink& s) {
    using bits::T;
    const bits::Bits pawn_targets = enemy | bits::T.at(ep);
    int i, a;
    if (!live) return true;
    DRAKO_DISPATCH_BLACK
king:
    known_code(cp[i], BLACK_KING);
    if (const bits::Bits h = T.king[a] & enemy; h && !steps_to<8, WHITE_KING>(pl, KRO[a], ILK[a], h, i, s))
        return false;
    DRAKO_NEXT_BLACK
knight:
    known_code(cp[i], BLACK_KNIGHT);
    if (const bits::Bits h = T.knight[a] & enemy; h && !steps_to<8, WHITE_KING>(pl, SKO[a], ILS[a], h, i, s))
        return false;
    DRAKO_NEXT_BLACK
bishop:
    known_code(cp[i], BLACK_BISHOP);
    if ((T.bishop[a] & enemy) &&
        (!ray_to<8, WHITE_KING, -11>(pl, a, enemy, all, i, s) ||
         !ray_to<8, WHITE_KING, -9>(pl, a, enemy, all, i, s) ||
         !ray_to<8, WHITE_KING, 11>(pl, a, enemy, all, i, s) ||
         !ray_to<8, WHITE_KING, 9>(pl, a, enemy, all, i, s)))
        return false;
    DRAKO_NEXT_BLACK
rook:
    known_code(cp[i], BLACK_ROOK);
    if ((T.rook[a] & enemy) &&
        (!ray_to<8, WHITE_KING, -10>(pl, a, enemy, all, i, s) ||
         !ray_to<8, WHITE_KING, 1>(pl, a, enemy, all, i, s) ||
         !ray_to<8, WHITE_KING, -1>(pl, a, enemy, all, i, s) ||
         !ray_to<8, WHITE_KING, 10>(pl, a, enemy, all, i, s)))
        return false;
    DRAKO_NEXT_BLACK
queen:
    known_code(cp[i], BLACK_QUEEN);
    if ((T.queen[a] & enemy) &&
        (!ray_to<8, WHITE_KING, -10>(pl, a, enemy, all, i, s) ||
         !ray_to<8, WHITE_KING, -11>(pl, a, enemy, all, i, s) ||
         !ray_to<8, WHITE_KING, -9>(pl, a, enemy, all, i, s) ||
         !ray_to<8, WHITE_KING, 1>(pl, a, enemy, all, i, s) ||
         !ray_to<8, WHITE_KING, -1>(pl, a, enemy, all, i, s) ||
         !ray_to<8, WHITE_KING, 11>(pl, a, enemy, all, i, s) ||
         !ray_to<8, WHITE_KING, 9>(pl, a, enemy, all, i, s) ||
         !ray_to<8, WHITE_KING, 10>(pl, a, enemy, all, i, s)))
        return false;
    DRAKO_NEXT_BLACK
pawn:
    known_code(cp[i], BLACK_PAWN);
    // Toward the h-file first: a - 9 is the higher bit.
    for (bits::Bits h = T.pawn_c[a] & pawn_targets; h; h &= ~(bits::Bits{1} << (63 - __builtin_clzll(h))))
        if (!pawn_diagonal<8, WHITE_KING, 10, WHITE_PAWN>(pl, T.square[63 - __builtin_clzll(h)], ep, i, s)) return false;
    if (static_cast<unsigned>(a - 21) < 8u && pl[a - 10] == 0 && !s.capture(i, a - 10)) return false;
    DRAKO_NEXT_BLACK
none:
    DRAKO_NEXT_BLACK
}
#undef DRAKO_NEXT_BLACK
#undef DRAKO_DISPATCH_BLACK

// The capture walk of black's whole list.
template <class Sink>
DRAKO_INLINE bool captures_black(const sbyte* pl, const Entry* cp, sbyte ep, bits::Bits enemy,
                                 bits::Bits all, Sink& s) {
    return captures_black_of(pl, cp, (1u << ILC) - 1, ep, enemy, all, s);
}

// The squares a piece of a code could take on from each square on any
// board: its steps or its whole lines, a pawn's two diagonals; every square
// for a pawn one step from its last rank, whose step onto it counts among
// the captures. Nothing for code 0, a taken entry. KING: the side's king
// code, the first of its codes.
template <int KING>
struct SideReach {
    bits::Bits r[22][100];
    constexpr SideReach() : r() {
        using bits::T;
        constexpr bool white = KING == WHITE_KING;
        for (int s = 0; s < 100; s++) {
            r[KING][s] = T.king[s];
            r[KING + 2][s] = T.knight[s];
            r[KING + 3][s] = T.bishop[s];
            r[KING + 4][s] = T.rook[s];
            r[KING + 5][s] = T.queen[s];
            r[KING + 1][s] = s / 10 == (white ? 7 : 2) ? ~bits::Bits{0} : white ? T.pawn_b[s] : T.pawn_c[s];
        }
    }
    constexpr bits::Bits operator()(const Entry& e) const { return r[static_cast<int>(e[0])][static_cast<int>(e[1])]; }
};

inline constexpr SideReach<WHITE_KING> WHITE_REACH{};
inline constexpr SideReach<BLACK_KING> BLACK_REACH{};

}  // namespace drako::gen
