// Attack maps: every square one side attacks or defends.
#include <cstring>

#include "movegen/GEN2.h"

namespace drako {

namespace {

// Marks the cells of one slider ray. The enemy king is seen through, so a
// king stepping back along the line still counts as attacked; the first other
// piece of either colour is marked (defended or attacked), the frame is not.
template <sbyte OPP_KING>
inline void mark_ray(const sbyte* pl, sbyte* si, int t, int d) {
    while (pl[t] == EMPTY || pl[t] == OPP_KING) {
        si[t] = 1;
        t += d;
    }
    if (pl[t] & 0x18) si[t] = 1;
}

// Fills si for the side whose piece codes start at OWN (8 white, 16 black);
// FWD is that side's pawn direction. The direction order has no effect on the
// map, so both sides share this body.
template <sbyte OWN, sbyte OPP_KING, int FWD>
inline void mark_side(const sbyte* pl, sbyte* si, const Entry* list, int count) {
    std::memset(si, 0, 100);
    for (int i = 0; i < count; i++) {
        const sbyte code = list[i][0];
        const int a = list[i][1];
        switch (code - OWN) {
            case 0: {  // king
                const sbyte* k = KRO[a];
                for (int j = 0, n = ILK[a]; j < n; j++) si[k[j]] = 1;
                break;
            }
            case 1:  // pawn: both forward diagonals, never the squares in front
                if (pl[a + FWD - 1] != OFF) si[a + FWD - 1] = 1;
                if (pl[a + FWD + 1] != OFF) si[a + FWD + 1] = 1;
                break;
            case 2: {  // knight
                const sbyte* s = SKO[a];
                for (int j = 0, n = ILS[a]; j < n; j++) si[s[j]] = 1;
                break;
            }
            case 3:  // bishop
                mark_ray<OPP_KING>(pl, si, a + 11, 11);
                mark_ray<OPP_KING>(pl, si, a + 9, 9);
                mark_ray<OPP_KING>(pl, si, a - 11, -11);
                mark_ray<OPP_KING>(pl, si, a - 9, -9);
                break;
            case 4:  // rook
                mark_ray<OPP_KING>(pl, si, a + 10, 10);
                mark_ray<OPP_KING>(pl, si, a + 1, 1);
                mark_ray<OPP_KING>(pl, si, a - 1, -1);
                mark_ray<OPP_KING>(pl, si, a - 10, -10);
                break;
            case 5:  // queen
                mark_ray<OPP_KING>(pl, si, a + 11, 11);
                mark_ray<OPP_KING>(pl, si, a + 9, 9);
                mark_ray<OPP_KING>(pl, si, a + 10, 10);
                mark_ray<OPP_KING>(pl, si, a + 1, 1);
                mark_ray<OPP_KING>(pl, si, a - 1, -1);
                mark_ray<OPP_KING>(pl, si, a - 11, -11);
                mark_ray<OPP_KING>(pl, si, a - 9, -9);
                mark_ray<OPP_KING>(pl, si, a - 10, -10);
                break;
            default:  // captured entry (code 0) or not this side's piece
                break;
        }
    }
}

}  // namespace

// White's attack map; black's king does not block white's lines.
void SIATKAB(const sbyte* pl, sbyte* si, const Entry* bp) {
    mark_side<WK, BK, 10>(pl, si, bp, ILB);
}

// Black's attack map; white's king does not block black's lines.
void SIATKAC(const sbyte* pl, sbyte* si, const Entry* cp) {
    mark_side<BK, WK, -10>(pl, si, cp, ILC);
}

}  // namespace drako
