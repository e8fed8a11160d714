// The full move walk of each side and its rules: the step rule of kings and
// knights, the ray rule of the sliders and the pawn's diagonals. Everything
// is forced inline and specialised at compile time, so each generator
// compiles to straight-line code per kind.
#pragma once

#include "movegen/bits.h"
#include "position/INIC2.h"

namespace drako::gen {

// King or knight targets from a step-table row, in table order. False when a
// target holds the enemy king.
template <int ENEMY, int EKING, class Sink>
DRAKO_INLINE bool steps(const sbyte* pl, const sbyte* row, int n, int i, Sink& s) {
    for (int k = 0; k < n; k++) {
        const int t = row[k];
        const sbyte c = pl[t];
        if (c == 0) {
            s.quiet(i, t);
        } else if (c & ENEMY) {
            if (c == EKING) return false;
            if (!s.capture(i, t)) return false;
        }
    }
    return true;
}

// One slider ray, nearest square first, a capture last; the frame value ends
// every ray, so no bounds test is needed. False on the enemy king.
template <int ENEMY, int EKING, int D, class Sink>
DRAKO_INLINE bool ray(const sbyte* pl, int from, int i, Sink& s) {
    int t = from + D;
    sbyte c;
    while ((c = pl[t]) == 0) {
        s.quiet(i, t);
        t += D;
    }
    if (c & ENEMY) {
        if (c == EKING) return false;
        return s.capture(i, t);
    }
    return true;
}

// A pawn's diagonal onto t: an enemy piece, or the empty en-passant square
// with the enemy pawn that passed over it standing behind (a byte from the
// position file may name any square; only a real double step is taken). A
// frame cell is neither. False on the enemy king.
template <int ENEMY, int EKING, int BEHIND, int EPAWN, class Sink>
DRAKO_INLINE bool pawn_diagonal(const sbyte* pl, int t, sbyte ep, int i, Sink& s) {
    const sbyte c = pl[t];
    if (c & ENEMY) {
        if (c == EKING) return false;
        return s.capture(i, t);
    }
    if (t == ep && c == 0 && pl[t + BEHIND] == EPAWN) return s.capture(i, t);
    return true;
}

// Every pseudo-legal move of white in list order. False as soon as the black
// king could be taken, or when the sink ends the walk. HORIZON gives the
// capture generator's walk: the same orders, but a pawn steps only onto
// rank 8, where the step counts among the captures.
// A white slider's rays in the walk's order: upward diagonals first, the
// rook's file up before its rank.
template <int CODE, class Sink>
DRAKO_INLINE bool rays_white(const sbyte* pl, int a, int i, Sink& s) {
    if constexpr (CODE == WHITE_BISHOP)
        return ray<16, BLACK_KING, 11>(pl, a, i, s) && ray<16, BLACK_KING, 9>(pl, a, i, s) &&
               ray<16, BLACK_KING, -11>(pl, a, i, s) && ray<16, BLACK_KING, -9>(pl, a, i, s);
    else if constexpr (CODE == WHITE_ROOK)
        return ray<16, BLACK_KING, 10>(pl, a, i, s) && ray<16, BLACK_KING, 1>(pl, a, i, s) &&
               ray<16, BLACK_KING, -1>(pl, a, i, s) && ray<16, BLACK_KING, -10>(pl, a, i, s);
    else
        return ray<16, BLACK_KING, 11>(pl, a, i, s) && ray<16, BLACK_KING, 9>(pl, a, i, s) &&
               ray<16, BLACK_KING, 10>(pl, a, i, s) && ray<16, BLACK_KING, 1>(pl, a, i, s) &&
               ray<16, BLACK_KING, -1>(pl, a, i, s) && ray<16, BLACK_KING, -11>(pl, a, i, s) &&
               ray<16, BLACK_KING, -9>(pl, a, i, s) && ray<16, BLACK_KING, -10>(pl, a, i, s);
}

// Black's twin of rays_white, downward first; the full walk's queen looks
// down its diagonals before its file.
template <int CODE, class Sink>
DRAKO_INLINE bool rays_black(const sbyte* pl, int a, int i, Sink& s) {
    if constexpr (CODE == BLACK_BISHOP)
        return ray<8, WHITE_KING, -11>(pl, a, i, s) && ray<8, WHITE_KING, -9>(pl, a, i, s) &&
               ray<8, WHITE_KING, 11>(pl, a, i, s) && ray<8, WHITE_KING, 9>(pl, a, i, s);
    else if constexpr (CODE == BLACK_ROOK)
        return ray<8, WHITE_KING, -10>(pl, a, i, s) && ray<8, WHITE_KING, 1>(pl, a, i, s) &&
               ray<8, WHITE_KING, -1>(pl, a, i, s) && ray<8, WHITE_KING, 10>(pl, a, i, s);
    else
        return ray<8, WHITE_KING, -11>(pl, a, i, s) && ray<8, WHITE_KING, -9>(pl, a, i, s) &&
               ray<8, WHITE_KING, -10>(pl, a, i, s) && ray<8, WHITE_KING, 1>(pl, a, i, s) &&
               ray<8, WHITE_KING, -1>(pl, a, i, s) && ray<8, WHITE_KING, 11>(pl, a, i, s) &&
               ray<8, WHITE_KING, 9>(pl, a, i, s) && ray<8, WHITE_KING, 10>(pl, a, i, s);
}

template <class Sink, bool HORIZON = false>
DRAKO_INLINE bool walk_white(const sbyte* pl, const Entry* bp, const sbyte* wyj, Sink& s) {
    const int n = ILB;
    const sbyte ep = wyj[3];
    for (int i = 0; i < n; i++) {
        const int a = bp[i][1];
        switch (bp[i][0]) {
            case WHITE_KING:
                if (!steps<16, BLACK_KING>(pl, KRO[a], ILK[a], i, s)) return false;
                break;
            case WHITE_KNIGHT:
                if (!steps<16, BLACK_KING>(pl, SKO[a], ILS[a], i, s)) return false;
                break;
            case WHITE_BISHOP:
                if (!rays_white<WHITE_BISHOP>(pl, a, i, s)) return false;
                break;
            case WHITE_ROOK:
                if (!rays_white<WHITE_ROOK>(pl, a, i, s)) return false;
                break;
            case WHITE_QUEEN:
                if (!rays_white<WHITE_QUEEN>(pl, a, i, s)) return false;
                break;
            case WHITE_PAWN:
                // Captures toward the a-file first, then the step, then the double step.
                if (!pawn_diagonal<16, BLACK_KING, -10, BLACK_PAWN>(pl, a + 9, ep, i, s) ||
                    !pawn_diagonal<16, BLACK_KING, -10, BLACK_PAWN>(pl, a + 11, ep, i, s))
                    return false;
                if constexpr (HORIZON) {
                    if (a / 10 == 7 && pl[a + 10] == 0 && !s.capture(i, a + 10)) return false;
                } else if (pl[a + 10] == 0) {
                    s.quiet(i, a + 10);
                    if (a / 10 == 2 && pl[a + 20] == 0) s.quiet(i, a + 20);
                }
                break;
            default:  // a piece taken earlier in the search
                break;
        }
    }
    return true;
}

// Every pseudo-legal move of black in list order; black's twin of walk_white.
// In the capture generator's walk black's queen looks straight down before
// the two downward diagonals, and a scoring sink may stop at the first
// capture that reaches its bound, so that order counts.
template <class Sink, bool HORIZON = false>
DRAKO_INLINE bool walk_black(const sbyte* pl, const Entry* cp, const sbyte* wyj, Sink& s) {
    const int n = ILC;
    const sbyte ep = wyj[2];
    for (int i = 0; i < n; i++) {
        const int a = cp[i][1];
        switch (cp[i][0]) {
            case BLACK_KING:
                if (!steps<8, WHITE_KING>(pl, KRO[a], ILK[a], i, s)) return false;
                break;
            case BLACK_KNIGHT:
                if (!steps<8, WHITE_KING>(pl, SKO[a], ILS[a], i, s)) return false;
                break;
            case BLACK_BISHOP:
                if (!rays_black<BLACK_BISHOP>(pl, a, i, s)) return false;
                break;
            case BLACK_ROOK:
                if (!rays_black<BLACK_ROOK>(pl, a, i, s)) return false;
                break;
            case BLACK_QUEEN:
                if constexpr (HORIZON) {
                    // The capture walk's queen looks straight down first.
                    if (!ray<8, WHITE_KING, -10>(pl, a, i, s) || !ray<8, WHITE_KING, -11>(pl, a, i, s) ||
                        !ray<8, WHITE_KING, -9>(pl, a, i, s) || !ray<8, WHITE_KING, 1>(pl, a, i, s) ||
                        !ray<8, WHITE_KING, -1>(pl, a, i, s) || !ray<8, WHITE_KING, 11>(pl, a, i, s) ||
                        !ray<8, WHITE_KING, 9>(pl, a, i, s) || !ray<8, WHITE_KING, 10>(pl, a, i, s))
                        return false;
                } else if (!rays_black<BLACK_QUEEN>(pl, a, i, s)) {
                    return false;
                }
                break;
            case BLACK_PAWN:
                // Captures toward the h-file first, then the step, then the double step.
                if (!pawn_diagonal<8, WHITE_KING, 10, WHITE_PAWN>(pl, a - 9, ep, i, s) ||
                    !pawn_diagonal<8, WHITE_KING, 10, WHITE_PAWN>(pl, a - 11, ep, i, s))
                    return false;
                if constexpr (HORIZON) {
                    if (a / 10 == 2 && pl[a - 10] == 0 && !s.capture(i, a - 10)) return false;
                } else if (pl[a - 10] == 0) {
                    s.quiet(i, a - 10);
                    if (a / 10 == 7 && pl[a - 20] == 0) s.quiet(i, a - 20);
                }
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace drako::gen
