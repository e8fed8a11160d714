// Root move ordering: every move scored by its own full-window search, then
// an exchange sort that never swaps equal scores.
#include "movegen/GEN2.h"
#include "search/OBLIC7.h"
#include "search/order.h"

namespace drako {

int SEGREGUJB(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, Entry* ru,
              const sbyte* swyj) {
    const int n = JAKIERUCHYB(spl, sbp, ru, swyj);
    if (n <= 0) return n;
    int wart[MAX_MOVES];
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    for (int b = 0; b < n; b++) {
        const int f = NOWAPLB(spl, npl, sbp, nbp, scp, ncp, swyj, nwyj, ru[b][0], ru[b][1]);
        wart[b] = OBLICZC(ply, npl, nbp, ncp, nwyj, f, -20000, 20000);
    }
    sort_by_score<true>(ru, wart, n);
    return n;
}

int SEGREGUJC(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, Entry* ru,
              const sbyte* swyj) {
    const int n = JAKIERUCHYC(spl, scp, ru, swyj);
    if (n <= 0) return n;
    int wart[MAX_MOVES];
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    for (int b = 0; b < n; b++) {
        const int f = NOWAPLC(spl, npl, sbp, nbp, scp, ncp, swyj, nwyj, ru[b][0], ru[b][1]);
        wart[b] = OBLICZB(ply, npl, nbp, ncp, nwyj, f, -20000, 20000);
    }
    sort_by_score<false>(ru, wart, n);
    return n;
}

}  // namespace drako
