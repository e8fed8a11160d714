// Building blocks shared by the move generators: where a move is written, the
// step rule of kings and knights, the ray rule of the sliders and the full
// move walk of each side. Everything is forced inline and specialised at
// compile time, so each generator compiles to straight-line code per kind.
#pragma once

#include "movegen/bits.h"
#include "position/INIC2.h"

#define DRAKO_INLINE inline __attribute__((always_inline))

namespace drako::gen {

// Appends (i, t) at out.
DRAKO_INLINE void put(Entry*& out, int i, int t) {
    (*out)[0] = static_cast<sbyte>(i);
    (*out)[1] = static_cast<sbyte>(t);
    ++out;
}

// A sink takes the moves of a walk. Its capture() may end the walk by
// returning false (a scoring sink that reached its bound); the list sinks
// never do, and the walks then return false only for the enemy king.

// One list for every move (the full generator).
struct OneList {
    Entry* out;
    DRAKO_INLINE void quiet(int i, int t) { put(out, i, t); }
    DRAKO_INLINE bool capture(int i, int t) { return put(out, i, t), true; }
};

// Quiet moves and captures apart (the inner-ply generator).
struct TwoLists {
    Entry* quiets;
    Entry* captures;
    DRAKO_INLINE void quiet(int i, int t) { put(quiets, i, t); }
    DRAKO_INLINE bool capture(int i, int t) { return put(captures, i, t), true; }
};

// Captures only; quiet moves vanish at compile time (the capture generator).
struct CapturesOnly {
    Entry* out;
    DRAKO_INLINE void quiet(int, int) {}
    DRAKO_INLINE bool capture(int i, int t) { return put(out, i, t), true; }
};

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
                if (!ray<16, BLACK_KING, 11>(pl, a, i, s) || !ray<16, BLACK_KING, 9>(pl, a, i, s) ||
                    !ray<16, BLACK_KING, -11>(pl, a, i, s) || !ray<16, BLACK_KING, -9>(pl, a, i, s))
                    return false;
                break;
            case WHITE_ROOK:
                if (!ray<16, BLACK_KING, 10>(pl, a, i, s) || !ray<16, BLACK_KING, 1>(pl, a, i, s) ||
                    !ray<16, BLACK_KING, -1>(pl, a, i, s) || !ray<16, BLACK_KING, -10>(pl, a, i, s))
                    return false;
                break;
            case WHITE_QUEEN:
                if (!ray<16, BLACK_KING, 11>(pl, a, i, s) || !ray<16, BLACK_KING, 9>(pl, a, i, s) ||
                    !ray<16, BLACK_KING, 10>(pl, a, i, s) || !ray<16, BLACK_KING, 1>(pl, a, i, s) ||
                    !ray<16, BLACK_KING, -1>(pl, a, i, s) || !ray<16, BLACK_KING, -11>(pl, a, i, s) ||
                    !ray<16, BLACK_KING, -9>(pl, a, i, s) || !ray<16, BLACK_KING, -10>(pl, a, i, s))
                    return false;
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
                if (!ray<8, WHITE_KING, -11>(pl, a, i, s) || !ray<8, WHITE_KING, -9>(pl, a, i, s) ||
                    !ray<8, WHITE_KING, 11>(pl, a, i, s) || !ray<8, WHITE_KING, 9>(pl, a, i, s))
                    return false;
                break;
            case BLACK_ROOK:
                if (!ray<8, WHITE_KING, -10>(pl, a, i, s) || !ray<8, WHITE_KING, 1>(pl, a, i, s) ||
                    !ray<8, WHITE_KING, -1>(pl, a, i, s) || !ray<8, WHITE_KING, 10>(pl, a, i, s))
                    return false;
                break;
            case BLACK_QUEEN:
                if constexpr (HORIZON) {
                    if (!ray<8, WHITE_KING, -10>(pl, a, i, s) || !ray<8, WHITE_KING, -11>(pl, a, i, s) ||
                        !ray<8, WHITE_KING, -9>(pl, a, i, s))
                        return false;
                } else if (!ray<8, WHITE_KING, -11>(pl, a, i, s) || !ray<8, WHITE_KING, -9>(pl, a, i, s) ||
                           !ray<8, WHITE_KING, -10>(pl, a, i, s)) {
                    return false;
                }
                if (!ray<8, WHITE_KING, 1>(pl, a, i, s) || !ray<8, WHITE_KING, -1>(pl, a, i, s) ||
                    !ray<8, WHITE_KING, 11>(pl, a, i, s) || !ray<8, WHITE_KING, 9>(pl, a, i, s) ||
                    !ray<8, WHITE_KING, 10>(pl, a, i, s))
                    return false;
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

template <class Sink>
DRAKO_INLINE bool captures_white(const sbyte* pl, const Entry* bp, sbyte ep, bits::Bits enemy,
                                 bits::Bits all, Sink& s) {
    using bits::T;
    const int n = ILB;
    const bits::Bits pawn_targets = enemy | T.at(ep);
    for (int i = 0; i < n; i++) {
        const int a = bp[i][1];
        switch (bp[i][0]) {
            case WHITE_KING:
                if (const bits::Bits h = T.king[a] & enemy; h && !steps_to<16, BLACK_KING>(pl, KRO[a], ILK[a], h, i, s))
                    return false;
                break;
            case WHITE_KNIGHT:
                if (const bits::Bits h = T.knight[a] & enemy; h && !steps_to<16, BLACK_KING>(pl, SKO[a], ILS[a], h, i, s))
                    return false;
                break;
            case WHITE_BISHOP:
                if ((T.bishop[a] & enemy) &&
                    (!ray_to<16, BLACK_KING, 11>(pl, a, enemy, all, i, s) ||
                     !ray_to<16, BLACK_KING, 9>(pl, a, enemy, all, i, s) ||
                     !ray_to<16, BLACK_KING, -11>(pl, a, enemy, all, i, s) ||
                     !ray_to<16, BLACK_KING, -9>(pl, a, enemy, all, i, s)))
                    return false;
                break;
            case WHITE_ROOK:
                if ((T.rook[a] & enemy) &&
                    (!ray_to<16, BLACK_KING, 10>(pl, a, enemy, all, i, s) ||
                     !ray_to<16, BLACK_KING, 1>(pl, a, enemy, all, i, s) ||
                     !ray_to<16, BLACK_KING, -1>(pl, a, enemy, all, i, s) ||
                     !ray_to<16, BLACK_KING, -10>(pl, a, enemy, all, i, s)))
                    return false;
                break;
            case WHITE_QUEEN:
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
                break;
            case WHITE_PAWN:
                if ((T.pawn_b[a] & pawn_targets) &&
                    (!pawn_diagonal<16, BLACK_KING, -10, BLACK_PAWN>(pl, a + 9, ep, i, s) ||
                     !pawn_diagonal<16, BLACK_KING, -10, BLACK_PAWN>(pl, a + 11, ep, i, s)))
                    return false;
                if (static_cast<unsigned>(a - 71) < 8u && pl[a + 10] == 0 && !s.capture(i, a + 10)) return false;
                break;
            default:
                break;
        }
    }
    return true;
}

// Black's twin of captures_white (walk_black<Sink, true>); black's queen
// looks straight down before the two downward diagonals.
template <class Sink>
DRAKO_INLINE bool captures_black(const sbyte* pl, const Entry* cp, sbyte ep, bits::Bits enemy,
                                 bits::Bits all, Sink& s) {
    using bits::T;
    const int n = ILC;
    const bits::Bits pawn_targets = enemy | T.at(ep);
    for (int i = 0; i < n; i++) {
        const int a = cp[i][1];
        switch (cp[i][0]) {
            case BLACK_KING:
                if (const bits::Bits h = T.king[a] & enemy; h && !steps_to<8, WHITE_KING>(pl, KRO[a], ILK[a], h, i, s))
                    return false;
                break;
            case BLACK_KNIGHT:
                if (const bits::Bits h = T.knight[a] & enemy; h && !steps_to<8, WHITE_KING>(pl, SKO[a], ILS[a], h, i, s))
                    return false;
                break;
            case BLACK_BISHOP:
                if ((T.bishop[a] & enemy) &&
                    (!ray_to<8, WHITE_KING, -11>(pl, a, enemy, all, i, s) ||
                     !ray_to<8, WHITE_KING, -9>(pl, a, enemy, all, i, s) ||
                     !ray_to<8, WHITE_KING, 11>(pl, a, enemy, all, i, s) ||
                     !ray_to<8, WHITE_KING, 9>(pl, a, enemy, all, i, s)))
                    return false;
                break;
            case BLACK_ROOK:
                if ((T.rook[a] & enemy) &&
                    (!ray_to<8, WHITE_KING, -10>(pl, a, enemy, all, i, s) ||
                     !ray_to<8, WHITE_KING, 1>(pl, a, enemy, all, i, s) ||
                     !ray_to<8, WHITE_KING, -1>(pl, a, enemy, all, i, s) ||
                     !ray_to<8, WHITE_KING, 10>(pl, a, enemy, all, i, s)))
                    return false;
                break;
            case BLACK_QUEEN:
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
                break;
            case BLACK_PAWN:
                if ((T.pawn_c[a] & pawn_targets) &&
                    (!pawn_diagonal<8, WHITE_KING, 10, WHITE_PAWN>(pl, a - 9, ep, i, s) ||
                     !pawn_diagonal<8, WHITE_KING, 10, WHITE_PAWN>(pl, a - 11, ep, i, s)))
                    return false;
                if (static_cast<unsigned>(a - 21) < 8u && pl[a - 10] == 0 && !s.capture(i, a - 10)) return false;
                break;
            default:
                break;
        }
    }
    return true;
}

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

// Whether a piece of the side whose codes are OWN (8 white, 16 black) could
// capture on square k: the same reach as the generators' king test, looked at
// from k. Board and lists agree during a search, so the board alone tells.
template <int OWN>
DRAKO_INLINE bool reaches(const sbyte* pl, int k) {
    constexpr sbyte KING = OWN, PAWN = OWN + 1, KNIGHT = OWN + 2, BISHOP = OWN + 3, ROOK = OWN + 4,
                    QUEEN = OWN + 5;
    // A white pawn takes toward +9 and +11, so it stands 9 or 11 below k.
    constexpr int P1 = OWN == 8 ? -9 : 9, P2 = OWN == 8 ? -11 : 11;
    if (pl[k + P1] == PAWN || pl[k + P2] == PAWN) return true;
    for (int j = 0; j < ILS[k]; j++)
        if (pl[SKO[k][j]] == KNIGHT) return true;
    for (int j = 0; j < ILK[k]; j++)
        if (pl[KRO[k][j]] == KING) return true;
    static constexpr int DIAG[4] = {11, 9, -11, -9}, LINE[4] = {10, 1, -1, -10};
    for (int d : DIAG) {
        int t = k + d;
        while (pl[t] == 0) t += d;
        if (pl[t] == BISHOP || pl[t] == QUEEN) return true;
    }
    for (int d : LINE) {
        int t = k + d;
        while (pl[t] == 0) t += d;
        if (pl[t] == ROOK || pl[t] == QUEEN) return true;
    }
    return false;
}

// reaches<OWN> told the occupied squares (all) and those of side OWN (own):
// knights and kings are looked for only where one could stand, and each
// line goes straight to its first piece.
template <int OWN>
DRAKO_INLINE bool reaches(const sbyte* pl, bits::Bits all, bits::Bits own, int k) {
    constexpr sbyte KING = OWN, PAWN = OWN + 1, KNIGHT = OWN + 2, BISHOP = OWN + 3, ROOK = OWN + 4,
                    QUEEN = OWN + 5;
    constexpr int P1 = OWN == 8 ? -9 : 9, P2 = OWN == 8 ? -11 : 11;
    if (pl[k + P1] == PAWN || pl[k + P2] == PAWN) return true;
    if (bits::T.knight[k] & own)
        for (int j = 0; j < ILS[k]; j++)
            if (pl[SKO[k][j]] == KNIGHT) return true;
    if (bits::T.king[k] & own)
        for (int j = 0; j < ILK[k]; j++)
            if (pl[KRO[k][j]] == KING) return true;
    if (bits::T.bishop[k] & own) {
        const auto diagonal = [&](int t) { return pl[t] == BISHOP || pl[t] == QUEEN; };
        if (diagonal(bits::nearest<11>(all, k)) || diagonal(bits::nearest<9>(all, k)) ||
            diagonal(bits::nearest<-11>(all, k)) || diagonal(bits::nearest<-9>(all, k)))
            return true;
    }
    if (bits::T.rook[k] & own) {
        const auto line = [&](int t) { return pl[t] == ROOK || pl[t] == QUEEN; };
        if (line(bits::nearest<10>(all, k)) || line(bits::nearest<1>(all, k)) ||
            line(bits::nearest<-1>(all, k)) || line(bits::nearest<-10>(all, k)))
            return true;
    }
    return false;
}

}  // namespace drako::gen
