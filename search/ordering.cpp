// Root move ordering: every move scored by its own full-window search, then
// an exchange sort that never swaps equal scores.
#include "movegen/GEN2.h"
#include "search/OBLIC7.h"
#include "search/order.h"

namespace drako {

namespace {

// The ordering of the side White tells: its own generator and make-move,
// the opponent's search to score each move, and its own sort direction.
template <bool White>
int segreguj(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, Entry* ru,
             const sbyte* swyj) {
    constexpr auto make = White ? &NOWAPLB : &NOWAPLC;
    constexpr auto reply = White ? &OBLICZC : &OBLICZB;
    const int n = White ? JAKIERUCHYB(spl, sbp, ru, swyj) : JAKIERUCHYC(spl, scp, ru, swyj);
    if (n <= 0) return n;
    int wart[MAX_MOVES];
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    for (int b = 0; b < n; b++) {
        const int f = make(spl, npl, sbp, nbp, scp, ncp, swyj, nwyj, ru[b][0], ru[b][1]);
        wart[b] = reply(ply, npl, nbp, ncp, nwyj, f, -20000, 20000);
    }
    sort_by_score<White>(ru, wart, n);
    return n;
}

}  // namespace

// White's moves, best (highest score) first.
int SEGREGUJB(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, Entry* ru,
              const sbyte* swyj) {
    return segreguj<true>(ply, spl, sbp, scp, ru, swyj);
}

// Black's moves, best (lowest score) first.
int SEGREGUJC(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, Entry* ru,
              const sbyte* swyj) {
    return segreguj<false>(ply, spl, sbp, scp, ru, swyj);
}

}  // namespace drako
