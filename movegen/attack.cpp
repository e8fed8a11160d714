// Attack maps: every square one side attacks or defends.
#include <cstring>

#include "movegen/GEN2.h"
#include "movegen/bits.h"

namespace drako {

namespace {

// Marks the cells of one slider ray. The enemy king is seen through, so a
// king stepping back along the line still counts as attacked; the first other
// piece of either colour is marked (defended or attacked), the frame is not.
// A cell is passed over exactly when it holds 0 or OPP_KING, which is one
// mask test.
template <sbyte OPP_KING, int D>
inline __attribute__((always_inline)) void mark_ray(const sbyte* pl, sbyte* si, int a) {
    int t = a + D;
    sbyte c;
    while (((c = pl[t]) & ~OPP_KING) == 0) {
        si[t] = 1;
        t += D;
    }
    if (c & 0x18) si[t] = 1;
}

// Marks the first n cells named by a step-table row (n is at most 8); the
// jump into the unrolled stores saves a loop test per target.
inline __attribute__((always_inline)) void mark_steps(sbyte* si, const sbyte* row, int n) {
    switch (n) {
        case 8: si[row[7]] = 1; [[fallthrough]];
        case 7: si[row[6]] = 1; [[fallthrough]];
        case 6: si[row[5]] = 1; [[fallthrough]];
        case 5: si[row[4]] = 1; [[fallthrough]];
        case 4: si[row[3]] = 1; [[fallthrough]];
        case 3: si[row[2]] = 1; [[fallthrough]];
        case 2: si[row[1]] = 1; [[fallthrough]];
        case 1: si[row[0]] = 1; [[fallthrough]];
        default: break;
    }
}

// Clears the 100 cells with six 16-byte stores and one of 4 bytes: the
// string store a plain memset compiles to takes longer to start than the
// whole job.
inline __attribute__((always_inline)) void clear_map(sbyte* si) {
    typedef long long Block __attribute__((vector_size(16), may_alias, aligned(1)));
    const Block zero = {0, 0};
    Block* b = reinterpret_cast<Block*>(si);
    b[0] = zero;
    b[1] = zero;
    b[2] = zero;
    b[3] = zero;
    b[4] = zero;
    b[5] = zero;
    std::memset(si + 96, 0, 4);
}

// Fills si for the side whose piece codes start at OWN (8 white, 16 black);
// FWD is that side's pawn direction. The direction order has no effect on the
// map, so both sides share this body.
template <sbyte OWN, sbyte OPP_KING, int FWD>
inline void mark_side(const sbyte* pl, sbyte* si, const Entry* list, int count) {
    clear_map(si);
    for (int i = 0; i < count; i++) {
        const sbyte code = list[i][0];
        const int a = list[i][1];
        switch (code - OWN) {
            case 0:  // king
                mark_steps(si, KRO[a], ILK[a]);
                break;
            case 1:  // pawn: both forward diagonals, never the squares in front
                if (pl[a + FWD - 1] != OFF) si[a + FWD - 1] = 1;
                if (pl[a + FWD + 1] != OFF) si[a + FWD + 1] = 1;
                break;
            case 2:  // knight
                mark_steps(si, SKO[a], ILS[a]);
                break;
            case 3:  // bishop
                mark_ray<OPP_KING, 11>(pl, si, a);
                mark_ray<OPP_KING, 9>(pl, si, a);
                mark_ray<OPP_KING, -11>(pl, si, a);
                mark_ray<OPP_KING, -9>(pl, si, a);
                break;
            case 4:  // rook
                mark_ray<OPP_KING, 10>(pl, si, a);
                mark_ray<OPP_KING, 1>(pl, si, a);
                mark_ray<OPP_KING, -1>(pl, si, a);
                mark_ray<OPP_KING, -10>(pl, si, a);
                break;
            case 5:  // queen
                mark_ray<OPP_KING, 11>(pl, si, a);
                mark_ray<OPP_KING, 9>(pl, si, a);
                mark_ray<OPP_KING, 10>(pl, si, a);
                mark_ray<OPP_KING, 1>(pl, si, a);
                mark_ray<OPP_KING, -1>(pl, si, a);
                mark_ray<OPP_KING, -11>(pl, si, a);
                mark_ray<OPP_KING, -9>(pl, si, a);
                mark_ray<OPP_KING, -10>(pl, si, a);
                break;
            default:  // captured entry (code 0) or not this side's piece
                break;
        }
    }
}

// The same map as a word: blockers are the occupied squares the lines stop
// at (every piece but the enemy king).
template <sbyte OWN>
inline bits::Bits side_bits(const Entry* list, int count, bits::Bits blockers) {
    bits::Bits m = 0;
    for (int i = 0; i < count; i++) m |= bits::attacks<OWN>(list[i][0], list[i][1], blockers);
    return m;
}

}  // namespace

bits::Bits SIATKAB_BITS(const Entry* bp, bits::Bits blockers) {
    return side_bits<WHITE_KING>(bp, ILB, blockers);
}

bits::Bits SIATKAC_BITS(const Entry* cp, bits::Bits blockers) {
    return side_bits<BLACK_KING>(cp, ILC, blockers);
}

// White's attack map; black's king does not block white's lines.
void SIATKAB(const sbyte* pl, sbyte* si, const Entry* bp) {
    mark_side<WHITE_KING, BLACK_KING, 10>(pl, si, bp, ILB);
}

// Black's attack map; white's king does not block black's lines.
void SIATKAC(const sbyte* pl, sbyte* si, const Entry* cp) {
    mark_side<BLACK_KING, WHITE_KING, -10>(pl, si, cp, ILC);
}

}  // namespace drako
