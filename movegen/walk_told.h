// The full move walk told where the enemy stands: the same moves in the
// same order as walk.h's, with the pawns' diagonals looked at only where
// they could list something.
#pragma once

#include "movegen/bits.h"
#include "movegen/walk.h"
#include "position/INIC2.h"

namespace drako::gen {

// A pawn of the full walk told the squares its diagonals could list: the
// enemy's, the en-passant square. Diagonals toward the a-file first (seen
// from white), then the step, then the double step; FWD is the side's step.
template <int ENEMY, int EKING, int FWD, int EPAWN, class Sink>
DRAKO_INLINE bool pawn_told(const sbyte* pl, int a, sbyte ep, bits::Bits diagonals, int i, Sink& s) {
    constexpr int FIRST = FWD > 0 ? FWD - 1 : FWD + 1, SECOND = FWD > 0 ? FWD + 1 : FWD - 1,
                  HOME = FWD > 0 ? 20 : 70;
    if (diagonals && (!pawn_diagonal<ENEMY, EKING, -FWD, EPAWN>(pl, a + FIRST, ep, i, s) ||
                      !pawn_diagonal<ENEMY, EKING, -FWD, EPAWN>(pl, a + SECOND, ep, i, s)))
        return false;
    if (pl[a + FWD] == 0) {
        s.quiet(i, a + FWD);
        if (static_cast<unsigned>(a - HOME) < 10u && pl[a + 2 * FWD] == 0) s.quiet(i, a + 2 * FWD);
    }
    return true;
}

// walk_white told the enemy's squares (enemy): a pawn looks at its
// diagonals only when one holds an enemy piece or the en-passant square.
// The same moves in the same order.
template <class Sink>
DRAKO_INLINE bool walk_white_told(const sbyte* pl, const Entry* bp, const sbyte* wyj, bits::Bits enemy, Sink& s) {
    const int n = ILB;
    const sbyte ep = wyj[3];
    const bits::Bits targets = enemy | bits::T.at(ep);
    for (int i = 0; i < n; i++) {
        const int a = bp[i][1];
        const sbyte code = bp[i][0];
        // Most entries are pawns: they are told apart before the other kinds.
        if (code == WHITE_PAWN) {
            if (!pawn_told<16, BLACK_KING, 10, BLACK_PAWN>(pl, a, ep, bits::T.pawn_b[a] & targets, i, s)) return false;
            continue;
        }
        switch (code) {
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
            default:
                break;
        }
    }
    return true;
}

// Black's twin of walk_white_told.
template <class Sink>
DRAKO_INLINE bool walk_black_told(const sbyte* pl, const Entry* cp, const sbyte* wyj, bits::Bits enemy, Sink& s) {
    const int n = ILC;
    const sbyte ep = wyj[2];
    const bits::Bits targets = enemy | bits::T.at(ep);
    for (int i = 0; i < n; i++) {
        const int a = cp[i][1];
        const sbyte code = cp[i][0];
        // Most entries are pawns: they are told apart before the other kinds.
        if (code == BLACK_PAWN) {
            if (!pawn_told<8, WHITE_KING, -10, WHITE_PAWN>(pl, a, ep, bits::T.pawn_c[a] & targets, i, s)) return false;
            continue;
        }
        switch (code) {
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
                if (!ray<8, WHITE_KING, -11>(pl, a, i, s) || !ray<8, WHITE_KING, -9>(pl, a, i, s) ||
                    !ray<8, WHITE_KING, -10>(pl, a, i, s) || !ray<8, WHITE_KING, 1>(pl, a, i, s) ||
                    !ray<8, WHITE_KING, -1>(pl, a, i, s) || !ray<8, WHITE_KING, 11>(pl, a, i, s) ||
                    !ray<8, WHITE_KING, 9>(pl, a, i, s) || !ray<8, WHITE_KING, 10>(pl, a, i, s))
                    return false;
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace drako::gen
