// How long a search thinks: the limits one `go` gives turned into a soft
// limit (no new depth after it) and a hard one (never passed), and the soft
// limit moved by how settled the best move is.
#pragma once

#include <functional>

#include "search/limits.h"

namespace drako {

// Milliseconds from any fixed start; tests give a clock of their own.
using TimeSource = std::function<long long()>;

// The steady clock of the machine, in milliseconds.
long long steady_ms();

// The thinking time for a move, in ms, on a clock of `remaining` ms with
// increment `inc` and `movestogo` moves to the next control (0: unknown).
long long allot_time(long long remaining, long long inc, int movestogo);

// Whether another depth may begin `elapsed` ms into a search that must end
// by `budget` ms, the last two depths having taken last_us and prev_us
// microseconds: only one expected to finish in the time left is begun.
bool next_depth_fits(long long elapsed, long long last_us, long long prev_us, long long budget);

class SearchClock {
public:
    // Starts the clock for the side to move.
    SearchClock(const SearchLimits& limits, bool white, long long overhead, TimeSource now = steady_ms);

    long long elapsed() const { return now_() - start_; }
    bool timed() const { return hard_ >= 0; }
    // The share of the clock meant for this move; -1 without a clock.
    long long allotment() const { return allotment_; }
    // The soft limit as it stands (-1: none) and the hard limit (-1: none).
    long long soft() const;
    long long hard() const { return hard_; }

    // After each finished depth: whether its best move differs from the
    // previous depth's. A change extends the soft limit, a move that stays
    // best depth after depth cuts it.
    void depth_done(bool best_changed);
    // Whether no new depth should begin.
    bool soft_passed() const;
    // Whether the hard limit has come: the search stops at once.
    bool hard_passed() const { return hard_ >= 0 && elapsed() >= hard_; }

private:
    TimeSource now_;
    long long start_;
    long long allotment_ = -1, soft_ = -1, hard_ = -1;
    double instability_ = 0;  // recent changes of the best move, halved each depth
    int settled_ = 0;         // depths in a row that kept the best move
};

}  // namespace drako
