// Root move ordering: every move scored by its own full-window search, then
// an exchange sort that never swaps equal scores.
#include "movegen/GEN2.h"
#include "position/inner_move.h"
#include "search/OBLIC7.h"
#include "search/order.h"

namespace drako {

namespace {

// The ordering of the side White tells: its own generator and make-move,
// the opponent's search to score each move, and its own sort direction.
template <bool White>
int segreguj(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, Entry* ru,
             const sbyte* swyj) {
    constexpr auto reply = White ? &OBLICZC : &OBLICZB;
    const int n = White ? JAKIERUCHYB(spl, sbp, ru, swyj) : JAKIERUCHYC(spl, scp, ru, swyj);
    if (n <= 0) return n;
    int wart[MAX_MOVES];
    // Each move is made in place on one copy of the position.
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    inner_copy(spl, sbp, scp, swyj, npl, nbp, ncp, nwyj);
    const sbyte ep = swyj[White ? 3 : 2];
    for (int b = 0; b < n; b++) {
        const sbyte x1 = ru[b][0], x2 = ru[b][1];
        const InnerMove m = White ? inner_make_b(npl, nbp, ncp, nwyj, ep, x1, x2)
                                  : inner_make_c(npl, nbp, ncp, nwyj, ep, x1, x2);
        check_inner_make(White, m, spl, sbp, scp, swyj, npl, nbp, ncp, nwyj, x1, x2);
        wart[b] = reply(ply, npl, nbp, ncp, nwyj, m.f, -20000, 20000);
        inner_unmake(spl, sbp, scp, npl, nbp, ncp, nwyj, m);
        check_inner_restored(spl, sbp, scp, swyj, npl, nbp, ncp, nwyj);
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
