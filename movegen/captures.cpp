// The capture generator of the search horizon: captures (en passant included)
// and pawn steps onto the last rank, nothing quiet.
#include "movegen/GEN2.h"
#include "movegen/rules.h"

namespace drako {

namespace {

using gen::CapturesOnly;
using gen::pawn_diagonal;
using gen::ray;
using gen::steps;

}  // namespace

// White's captures and steps to rank 8 into ru in list order; the count, or -1
// when the black king could be taken.
int TYLKOBICIAB(const sbyte* pl, const Entry* bp, Entry* ru, const sbyte* wyj) {
    CapturesOnly s{ru};
    const int n = ILB;
    const sbyte ep = wyj[3];
    for (int i = 0; i < n; i++) {
        const int a = bp[i][1];
        switch (bp[i][0]) {
            case WK:
                if (!steps<16, BK>(pl, KRO[a], ILK[a], i, s)) return -1;
                break;
            case WN:
                if (!steps<16, BK>(pl, SKO[a], ILS[a], i, s)) return -1;
                break;
            case WB:
                if (!ray<16, BK, 11>(pl, a, i, s) || !ray<16, BK, 9>(pl, a, i, s) ||
                    !ray<16, BK, -11>(pl, a, i, s) || !ray<16, BK, -9>(pl, a, i, s))
                    return -1;
                break;
            case WR:
                if (!ray<16, BK, 10>(pl, a, i, s) || !ray<16, BK, 1>(pl, a, i, s) ||
                    !ray<16, BK, -1>(pl, a, i, s) || !ray<16, BK, -10>(pl, a, i, s))
                    return -1;
                break;
            case WQ:
                if (!ray<16, BK, 11>(pl, a, i, s) || !ray<16, BK, 9>(pl, a, i, s) ||
                    !ray<16, BK, 10>(pl, a, i, s) || !ray<16, BK, 1>(pl, a, i, s) ||
                    !ray<16, BK, -1>(pl, a, i, s) || !ray<16, BK, -11>(pl, a, i, s) ||
                    !ray<16, BK, -9>(pl, a, i, s) || !ray<16, BK, -10>(pl, a, i, s))
                    return -1;
                break;
            case WP:
                if (!pawn_diagonal<16, BK, -10, BPAWN>(pl, a + 9, ep, i, s) ||
                    !pawn_diagonal<16, BK, -10, BPAWN>(pl, a + 11, ep, i, s))
                    return -1;
                if (a / 10 == 7 && pl[a + 10] == 0) gen::put(s.out, i, a + 10);
                break;
            default:
                break;
        }
    }
    return static_cast<int>(s.out - ru);
}

// Black's twin of TYLKOBICIAB. Its queen looks straight down before the two
// downward diagonals, unlike black's queen in the full generator; the horizon
// may stop at the first capture that reaches its bound, so the order counts.
int TYLKOBICIAC(const sbyte* pl, const Entry* cp, Entry* ru, const sbyte* wyj) {
    CapturesOnly s{ru};
    const int n = ILC;
    const sbyte ep = wyj[2];
    for (int i = 0; i < n; i++) {
        const int a = cp[i][1];
        switch (cp[i][0]) {
            case BK:
                if (!steps<8, WK>(pl, KRO[a], ILK[a], i, s)) return -1;
                break;
            case BN:
                if (!steps<8, WK>(pl, SKO[a], ILS[a], i, s)) return -1;
                break;
            case BB:
                if (!ray<8, WK, -11>(pl, a, i, s) || !ray<8, WK, -9>(pl, a, i, s) ||
                    !ray<8, WK, 11>(pl, a, i, s) || !ray<8, WK, 9>(pl, a, i, s))
                    return -1;
                break;
            case BR:
                if (!ray<8, WK, -10>(pl, a, i, s) || !ray<8, WK, 1>(pl, a, i, s) ||
                    !ray<8, WK, -1>(pl, a, i, s) || !ray<8, WK, 10>(pl, a, i, s))
                    return -1;
                break;
            case BQ:
                if (!ray<8, WK, -10>(pl, a, i, s) || !ray<8, WK, -11>(pl, a, i, s) ||
                    !ray<8, WK, -9>(pl, a, i, s) || !ray<8, WK, 1>(pl, a, i, s) ||
                    !ray<8, WK, -1>(pl, a, i, s) || !ray<8, WK, 11>(pl, a, i, s) ||
                    !ray<8, WK, 9>(pl, a, i, s) || !ray<8, WK, 10>(pl, a, i, s))
                    return -1;
                break;
            case BPAWN:
                if (!pawn_diagonal<8, WK, 10, WP>(pl, a - 9, ep, i, s) ||
                    !pawn_diagonal<8, WK, 10, WP>(pl, a - 11, ep, i, s))
                    return -1;
                if (a / 10 == 2 && pl[a - 10] == 0) gen::put(s.out, i, a - 10);
                break;
            default:
                break;
        }
    }
    return static_cast<int>(s.out - ru);
}

}  // namespace drako
