// Whether the full generator lists a given move, asked without listing:
// the killers' test.
#pragma once

#include <cstdlib>

#include "movegen/bits.h"
#include "position/INIC2.h"

namespace drako::gen {

// The ray (an index into bits::DIRS) that leads from one square to another,
// by their difference + 77; -1 where none does. The first of 11, 9, 10 that
// divides the difference names the line, as a walk along the mailbox finds.
struct RayByDifference {
    sbyte index[155];
    constexpr RayByDifference() : index() {
        for (int diff = -77; diff <= 77; diff++) {
            int d = 0;
            if (diff == 0) d = 0;
            else if (diff % 11 == 0) d = 11;
            else if (diff % 9 == 0) d = 9;
            else if (diff % 10 == 0) d = 10;
            else if (diff >= -7 && diff <= 7) d = 1;
            if (diff < 0) d = -d;
            index[diff + 77] = static_cast<sbyte>(d == 0 ? -1 : bits::dir_index(d));
        }
    }
};
inline constexpr RayByDifference RAY_BY_DIFFERENCE;

// Whether the slider on a reaches t along one of its directions (diagonal
// and/or straight) over empty squares; t itself is not looked at.
template <bool DIAG, bool LINE>
DRAKO_INLINE bool slides_to(const sbyte* pl, int a, int t) {
    const int diff = t - a;
    int d;
    if (diff % 11 == 0) d = DIAG ? 11 : 0;
    else if (diff % 9 == 0) d = DIAG ? 9 : 0;
    else if (diff % 10 == 0) d = LINE ? 10 : 0;
    else if (diff >= -7 && diff <= 7) d = LINE ? 1 : 0;
    else d = 0;
    if (d == 0) return false;
    if (diff < 0) d = -d;
    int u = a + d;
    while (u != t && pl[u] == 0) u += d;  // the frame ends a ray off the board
    return u == t;
}

// Whether the full generator (walk_white, castling apart) lists white's move
// (x1, x2), asked without listing: a killer's test. The side must not be
// able to take the black king (the generator would list nothing).
DRAKO_INLINE bool lists_white(const sbyte* pl, const Entry* bp, const sbyte* wyj, int x1, int x2) {
    if (x1 < 0 || x1 >= ILB || x2 < 11 || x2 > 88) return false;
    const sbyte c = pl[x2];
    if (c != 0 && !(c & 16)) return false;  // own piece or the frame
    const int a = bp[x1][1], diff = x2 - a;
    switch (bp[x1][0]) {
        case WHITE_KING:
            for (int j = 0; j < ILK[a]; j++)
                if (KRO[a][j] == x2) return true;
            return false;
        case WHITE_KNIGHT:
            for (int j = 0; j < ILS[a]; j++)
                if (SKO[a][j] == x2) return true;
            return false;
        case WHITE_BISHOP: return slides_to<true, false>(pl, a, x2);
        case WHITE_ROOK: return slides_to<false, true>(pl, a, x2);
        case WHITE_QUEEN: return slides_to<true, true>(pl, a, x2);
        case WHITE_PAWN:
            if (diff == 9 || diff == 11) return c != 0 || (x2 == wyj[3] && pl[x2 - 10] == BLACK_PAWN);
            if (diff == 10) return c == 0;
            if (diff == 20) return a / 10 == 2 && c == 0 && pl[a + 10] == 0;
            return false;
        default: return false;
    }
}

// Black's twin of lists_white.
DRAKO_INLINE bool lists_black(const sbyte* pl, const Entry* cp, const sbyte* wyj, int x1, int x2) {
    if (x1 < 0 || x1 >= ILC || x2 < 11 || x2 > 88) return false;
    const sbyte c = pl[x2];
    if (c != 0 && !(c & 8)) return false;
    const int a = cp[x1][1], diff = x2 - a;
    switch (cp[x1][0]) {
        case BLACK_KING:
            for (int j = 0; j < ILK[a]; j++)
                if (KRO[a][j] == x2) return true;
            return false;
        case BLACK_KNIGHT:
            for (int j = 0; j < ILS[a]; j++)
                if (SKO[a][j] == x2) return true;
            return false;
        case BLACK_BISHOP: return slides_to<true, false>(pl, a, x2);
        case BLACK_ROOK: return slides_to<false, true>(pl, a, x2);
        case BLACK_QUEEN: return slides_to<true, true>(pl, a, x2);
        case BLACK_PAWN:
            if (diff == -9 || diff == -11) return c != 0 || (x2 == wyj[2] && pl[x2 + 10] == WHITE_PAWN);
            if (diff == -10) return c == 0;
            if (diff == -20) return a / 10 == 7 && c == 0 && pl[a - 10] == 0;
            return false;
        default: return false;
    }
}

// What a killer test reads to decide a piece's move by words alone: each
// code's reach from each square (0 for a pawn, a taken entry on square 0
// or no piece), and the ray from one square to another by their difference
// + 99 (8, an empty ray, where none leads), so that neither needs a test of
// the kind or the line first. Rows of 128 index by a shift.
struct KillerReach {
    bits::Bits by_code[22][128];
    sbyte ray_index[199];
    bits::Bits ray[9][128];
    constexpr KillerReach() : by_code(), ray_index(), ray() {
        using bits::T;
        for (int a = 0; a < 100; a++) {
            for (int side = 8; side <= 16; side += 8) {
                by_code[side + 0][a] = T.king[a];
                by_code[side + 2][a] = T.knight[a];
                by_code[side + 3][a] = T.bishop[a];
                by_code[side + 4][a] = T.rook[a];
                by_code[side + 5][a] = T.queen[a];
            }
            for (int k = 0; k < 8; k++) ray[k][a] = T.ray[k][a];
        }
        for (int diff = -99; diff <= 99; diff++) {
            const int k = diff >= -77 && diff <= 77 ? RAY_BY_DIFFERENCE.index[diff + 77] : -1;
            ray_index[diff + 99] = static_cast<sbyte>(k < 0 ? 8 : k);
        }
    }
};
inline constexpr KillerReach KILLER_REACH;

// Whether the slider of the given code on a reaches t over empty squares.
DRAKO_INLINE bool slider_reaches(bits::Bits all, int code, int a, int t) {
    const KillerReach& r = KILLER_REACH;
    const bits::Bits tb = bits::T.bit[t];
    const int k = r.ray_index[t - a + 99];
    return (r.by_code[code][a] & tb) && !(r.ray[k][a] & ~r.ray[k][t] & ~tb & all);
}

// lists_white told the occupied squares: steps by their tables' words and
// lines by the reach and the occupancy, without a walk.
DRAKO_INLINE bool lists_white_fast(const sbyte* pl, const Entry* bp, const sbyte* wyj, bits::Bits all,
                                   int x1, int x2) {
    if (static_cast<unsigned>(x1) >= static_cast<unsigned>(ILB) || x2 < 11 || x2 > 88) return false;
    const sbyte c = pl[x2];
    if (c != 0 && !(c & 16)) return false;  // own piece or the frame
    const int a = bp[x1][1], diff = x2 - a, white_code = bp[x1][0];
    switch (white_code) {
        case WHITE_KING: return (bits::T.king[a] & bits::T.bit[x2]) != 0;
        case WHITE_KNIGHT: return (bits::T.knight[a] & bits::T.bit[x2]) != 0;
        case WHITE_BISHOP:
        case WHITE_ROOK:
        case WHITE_QUEEN: return slider_reaches(all, white_code, a, x2);
        case WHITE_PAWN:
            if (diff == 9 || diff == 11) return c != 0 || (x2 == wyj[3] && pl[x2 - 10] == BLACK_PAWN);
            if (diff == 10) return c == 0;
            if (diff == 20) return static_cast<unsigned>(a - 20) < 10u && c == 0 && pl[a + 10] == 0;
            return false;
        default: return false;
    }
}

// Black's twin of lists_white_fast.
DRAKO_INLINE bool lists_black_fast(const sbyte* pl, const Entry* cp, const sbyte* wyj, bits::Bits all,
                                   int x1, int x2) {
    if (static_cast<unsigned>(x1) >= static_cast<unsigned>(ILC) || x2 < 11 || x2 > 88) return false;
    const sbyte c = pl[x2];
    if (c != 0 && !(c & 8)) return false;
    const int a = cp[x1][1], diff = x2 - a, black_code = cp[x1][0];
    switch (black_code) {
        case BLACK_KING: return (bits::T.king[a] & bits::T.bit[x2]) != 0;
        case BLACK_KNIGHT: return (bits::T.knight[a] & bits::T.bit[x2]) != 0;
        case BLACK_BISHOP:
        case BLACK_ROOK:
        case BLACK_QUEEN: return slider_reaches(all, black_code, a, x2);
        case BLACK_PAWN:
            if (diff == -9 || diff == -11) return c != 0 || (x2 == wyj[2] && pl[x2 + 10] == WHITE_PAWN);
            if (diff == -10) return c == 0;
            if (diff == -20) return static_cast<unsigned>(a - 70) < 10u && c == 0 && pl[a - 10] == 0;
            return false;
        default: return false;
    }
}

// The search's killer tests: the fast forms, checked against the plain
// ones in the checked builds.
DRAKO_INLINE bool lists_white(const sbyte* pl, const Entry* bp, const sbyte* wyj, bits::Bits all, int x1,
                              int x2) {
    const bool says = lists_white_fast(pl, bp, wyj, all, x1, x2);
#ifdef DRAKO_CHECK_INPLACE
    if (says != lists_white(pl, bp, wyj, x1, x2)) std::abort();
#endif
    return says;
}

DRAKO_INLINE bool lists_black(const sbyte* pl, const Entry* cp, const sbyte* wyj, bits::Bits all, int x1,
                              int x2) {
    const bool says = lists_black_fast(pl, cp, wyj, all, x1, x2);
#ifdef DRAKO_CHECK_INPLACE
    if (says != lists_black(pl, cp, wyj, x1, x2)) std::abort();
#endif
    return says;
}

}  // namespace drako::gen
