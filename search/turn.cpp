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

sbyte next_depth_b(sbyte n, long t, const TimeLimits& lim) {
    int d = n;
    if (t >= lim.t2) d--;
    if (t < lim.t1) d++;
    return capped(d);
}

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

// White's turn up to the blinking: the depth line is shown after the first
// clock reading, the mark after the second.
void think_b(ComputerMove& m, TurnObserver& obs) {
    m.lim = time_limits(TB);
    obs.clock();
    obs.depth(NB);
    RootSearch& rs = ROOT_B;
    root_search_b(NB, rs, &obs);
    m.t = obs.clock();
    obs.chosen(rs.p);
    m.t /= 100;
    NB = next_depth_b(NB, m.t, m.lim);
    spend(&TB, &NB, m.t);
    root_child_b(rs, rs.p, m.npl, m.nbp, m.ncp, m.nwyj);
}

void think_c(ComputerMove& m, TurnObserver& obs) {
    m.lim = time_limits(TC);
    obs.clock();
    obs.depth(NC);
    RootSearch& rs = ROOT_C;
    root_search_c(NC, rs, &obs);
    m.t = obs.clock();
    obs.chosen(rs.p);
    m.t /= 100;
    NC = next_depth_c(NC, m.t, m.lim);
    spend(&TC, &NC, m.t);
    root_child_c(rs, rs.p, m.npl, m.nbp, m.ncp, m.nwyj);
}

}  // namespace drako
