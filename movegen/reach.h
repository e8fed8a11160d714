// The attack test on occupancy words: reaches<OWN> of the board, told where
// the pieces stand.
#pragma once

#include "movegen/bits.h"
#include "position/INIC2.h"
#include "position/reach.h"

namespace drako::gen {

using drako::reaches;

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
