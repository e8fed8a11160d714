// Whether the full generator lists a given move, asked without listing:
// the killers' test.
#pragma once

#include "movegen/bits.h"
#include "position/INIC2.h"

namespace drako::gen {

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

}  // namespace drako::gen
