// The computer turn's logic: time limits from the budget, the root search
// between two clock readings, the choice, the next depth and the spent budget,
// and the child made for the write-back. Its screen is the observer's.
#include "search/OBLIC7.h"

namespace drako {

sbyte NB = 6;
RootSearch ROOT_B, ROOT_C;
sbyte NC = 5;

TimeLimits time_limits(long budget) {
    long s;
    if (R <= 40) s = budget / 50;
    else if (R <= 60) s = budget / 60;
    else if (R <= 80) s = budget / 70;
    else s = budget / 80;
    const long t1 = s / 6 + 1;
    return {t1, 10 * t1};
}

namespace {

// Depth beyond what the killer tables serve is never searched.
sbyte capped(int n) {
    if (R < 30 && n > 8) n = 8;
    if (n > MAX_PLY) n = MAX_PLY;
    return static_cast<sbyte>(n);
}

}  // namespace

// White's next depth: a ply less after t2 seconds or more, a ply more below
// t1. Black's twin compares differently at both limits (more than t2, t1 or
// less), so the two are not mirrors and stay written out side by side.
sbyte next_depth_b(sbyte n, long t, const TimeLimits& lim) {
    int d = n;
    if (t >= lim.t2) d--;
    if (t < lim.t1) d++;
    return capped(d);
}

// Black's next depth: a ply less after more than t2 seconds, a ply more at
// t1 or less.
sbyte next_depth_c(sbyte n, long t, const TimeLimits& lim) {
    int d = n;
    if (t > lim.t2) d--;
    if (t <= lim.t1) d++;
    return capped(d);
}

void spend(long* budget, sbyte* n, long t) {
    *budget -= t;
    if (*budget < 0) {
        *n = 6;
        *budget = 0;
    }
}

namespace {

// A side's turn up to the blinking, on its own budget, depth and root: the
// depth line is shown after the first clock reading, the mark after the
// second.
template <bool White>
void think(ComputerMove& m, TurnObserver& obs) {
    constexpr auto search = White ? &root_search_b : &root_search_c;
    constexpr auto next_depth = White ? &next_depth_b : &next_depth_c;
    constexpr auto child = White ? &root_child_b : &root_child_c;
    long& budget = White ? TB : TC;
    sbyte& n = White ? NB : NC;
    RootSearch& rs = White ? ROOT_B : ROOT_C;
    m.lim = time_limits(budget);
    obs.clock();
    obs.depth(n);
    search(n, rs, &obs);
    m.t = obs.clock();
    obs.chosen(rs.p);
    m.t /= 100;
    n = next_depth(n, m.t, m.lim);
    spend(&budget, &n, m.t);
    child(rs, rs.p, m.npl, m.nbp, m.ncp, m.nwyj);
}

}  // namespace

// White's computer move on TB, NB and ROOT_B.
void think_b(ComputerMove& m, TurnObserver& obs) { think<true>(m, obs); }

// Black's computer move on TC, NC and ROOT_C.
void think_c(ComputerMove& m, TurnObserver& obs) { think<false>(m, obs); }

}  // namespace drako
