// The clock of one search: limits from the `go` command, then the soft
// limit moved by the best move's stability.
#include "search/clock.h"

#include <algorithm>
#include <chrono>

namespace drako {

long long steady_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {

// The most one move may take of what is left: half of it, or three quarters
// before the time control's last move.
long long most_to_spend(long long remaining, int movestogo) {
    return movestogo == 1 ? remaining * 3 / 4 : remaining / 2;
}

}  // namespace

// A share of what is left plus most of the increment, and never more than
// half the clock, so a run of long thoughts cannot drain it.
long long allot_time(long long remaining, long long inc, int movestogo) {
    remaining = std::max(0LL, remaining);
    const long long moves = movestogo > 0 ? std::min(movestogo, 40) : 25;
    long long t = remaining / moves + inc * 3 / 4;
    t = std::min(t, most_to_spend(remaining, movestogo));
    return std::max(t, 1LL);
}

// The next depth takes as much longer as the last one did over the one
// before (three times when the depths were too short to tell).
bool next_depth_fits(long long elapsed, long long last_us, long long prev_us, long long budget) {
    double growth = prev_us >= 1000 ? static_cast<double>(last_us) / static_cast<double>(prev_us) : 3.0;
    growth = std::clamp(growth, 1.5, 8.0);
    const double next_ms = static_cast<double>(last_us) * growth / 1000.0;
    return static_cast<double>(elapsed) + next_ms <= static_cast<double>(budget);
}

// `go movetime T` thinks T less the overhead; a clock gives the allotment as
// the soft limit and at most three times it, within half of what is left,
// as the hard one. A clock given for one side only serves both.
SearchClock::SearchClock(const SearchLimits& limits, bool white, long long overhead, TimeSource now)
    : now_(std::move(now)), start_(now_()) {
    if (limits.movetime >= 0) {
        hard_ = std::max(1LL, limits.movetime - overhead);
        soft_ = hard_;
        allotment_ = hard_;
        return;
    }
    long long mine = white ? limits.wtime : limits.btime;
    if (mine < 0) mine = white ? limits.btime : limits.wtime;
    if (mine < 0) return;
    const long long inc = white ? limits.winc : limits.binc;
    const long long available = std::max(0LL, mine - overhead);
    allotment_ = allot_time(available, inc, limits.movestogo);
    hard_ = std::max(1LL, std::min(allotment_ * 3, most_to_spend(available, limits.movestogo)));
    soft_ = std::min(allotment_, hard_);
}

// Up to twice the allotment while the best move keeps changing, a little
// over half of it once one move has stayed best for four depths.
long long SearchClock::soft() const {
    if (soft_ < 0 || soft_ == hard_) return soft_;
    double f = std::min(2.0, 1.0 + 0.6 * instability_);
    if (settled_ >= 4) f *= 0.55;
    return std::min(hard_, static_cast<long long>(static_cast<double>(soft_) * f));
}

void SearchClock::depth_done(bool best_changed) {
    instability_ = instability_ / 2 + (best_changed ? 1.0 : 0.0);
    settled_ = best_changed ? 0 : settled_ + 1;
}

bool SearchClock::soft_passed() const { return soft_ >= 0 && elapsed() >= soft(); }

}  // namespace drako
