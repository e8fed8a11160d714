// How long a search thinks: the allotment on a clock, movetime less the
// overhead, the soft limit moved by the best move's stability, the hard
// limit, and no depth begun that cannot finish. A clock of the test's own
// stands in for the machine's, so nothing here is timed.
#include <gtest/gtest.h>

#include "search/clock.h"
#include "search/driver.h"

using namespace drako;

namespace {

// A clock that reads whatever the test sets.
struct FakeTime {
    long long now = 1000;
    TimeSource source() {
        return [this] { return now; };
    }
};

SearchLimits clock_of(long long wtime, long long btime, long long winc, long long binc, int movestogo = 0) {
    SearchLimits l;
    l.wtime = wtime;
    l.btime = btime;
    l.winc = winc;
    l.binc = binc;
    l.movestogo = movestogo;
    return l;
}

TEST(Clock, TimeAllotment) {
    EXPECT_EQ(allot_time(60000, 0, 0), 2400);
    EXPECT_EQ(allot_time(60000, 1000, 0), 3150);   // most of the increment
    EXPECT_EQ(allot_time(10000, 0, 2), 5000);
    EXPECT_EQ(allot_time(1000, 0, 1), 750);        // a quarter kept with one move to go
    EXPECT_EQ(allot_time(100, 5000, 0), 50);       // never more than half, whatever the increment
    EXPECT_EQ(allot_time(0, 0, 0), 1);
}

TEST(Clock, MovetimeLessTheOverhead) {
    FakeTime t;
    SearchLimits l;
    l.movetime = 1000;
    SearchClock c(l, true, 30, t.source());
    EXPECT_EQ(c.hard(), 970);
    EXPECT_EQ(c.soft(), 970);
    t.now += 969;
    EXPECT_FALSE(c.soft_passed());
    EXPECT_FALSE(c.hard_passed());
    // However settled the move, movetime is used in full.
    for (int d = 0; d < 8; d++) c.depth_done(false);
    EXPECT_FALSE(c.soft_passed());
    t.now += 1;
    EXPECT_TRUE(c.hard_passed());
    l.movetime = 10;
    EXPECT_EQ(SearchClock(l, true, 30, t.source()).hard(), 1);
}

TEST(Clock, LimitsOnAClock) {
    struct Case {
        SearchLimits limits;
        bool white;
        long long overhead, allotment, soft, hard;
    } cases[] = {
        {clock_of(60000, 1000, 0, 0), true, 30, 2398, 2398, 7194},     // (60000 - 30) / 25
        {clock_of(60000, 1000, 0, 0), false, 30, 38, 38, 114},         // black's own clock
        {clock_of(2000, 2000, 20, 20), true, 30, 93, 93, 279},
        {clock_of(200, 200, 20, 20), true, 30, 21, 21, 63},
        {clock_of(100, 100, 2000, 0), true, 30, 35, 35, 35},           // within half of what is left
        {clock_of(-1, 5000, 0, 0), true, 0, 200, 200, 600},            // one clock serves both
        {clock_of(20, 20, 0, 0), true, 30, 1, 1, 1},                   // less than the overhead
        {clock_of(10000, 10000, 0, 0, 1), true, 0, 7500, 7500, 7500},  // one move to the control
    };
    for (const Case& c : cases) {
        FakeTime t;
        const SearchClock k(c.limits, c.white, c.overhead, t.source());
        EXPECT_EQ(k.allotment(), c.allotment) << c.limits.wtime << " " << c.white;
        EXPECT_EQ(k.soft(), c.soft) << c.limits.wtime;
        EXPECT_EQ(k.hard(), c.hard) << c.limits.wtime;
    }
    FakeTime t;
    EXPECT_FALSE(SearchClock(SearchLimits{}, true, 30, t.source()).timed());
}

TEST(Clock, SoftLimitFollowsTheBestMove) {
    FakeTime t;
    SearchClock c(clock_of(60000, 60000, 0, 0), true, 0, t.source());
    EXPECT_EQ(c.soft(), 2400);
    c.depth_done(true);  // changed: 1.6 times
    EXPECT_EQ(c.soft(), 3840);
    c.depth_done(true);  // instability 1.5: 1.9 times
    EXPECT_EQ(c.soft(), 4560);
    c.depth_done(true);  // capped at twice
    EXPECT_EQ(c.soft(), 4800);
    for (int d = 0; d < 3; d++) c.depth_done(false);
    EXPECT_GT(c.soft(), 2400);  // still settling
    c.depth_done(false);        // four depths the same: the move stands out
    EXPECT_LT(c.soft(), 2400 * 6 / 10);
    t.now += c.soft() - 1;
    EXPECT_FALSE(c.soft_passed());
    t.now += 1;
    EXPECT_TRUE(c.soft_passed());
    EXPECT_FALSE(c.hard_passed());
    t.now = 1000 + c.hard();
    EXPECT_TRUE(c.hard_passed());
}

TEST(Clock, NoDepthBegunThatCannotFinish) {
    struct Case {
        long long elapsed;
        long long last_us, prev_us;
        long long budget;
        bool fits;
    } cases[] = {
        {100, 50000, 10000, 400, true},    // 100 ms in, the next takes 250 ms: 350 of 400
        {100, 50000, 10000, 300, false},   // the same does not fit in 300
        {100, 50000, 49000, 175, true},    // a slow growth counts as 1.5
        {100, 50000, 49000, 170, false},
        {100, 50000, 1000, 500, true},     // a steep one as 8 (400 ms)
        {100, 50000, 1000, 499, false},
        {10, 200, 100, 11, true},          // depths too short to tell: 3 times the last
        {300, 1000, 500, 300, false},      // no time left at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(next_depth_fits(c.elapsed, c.last_us, c.prev_us, c.budget), c.fits)
            << c.elapsed << " " << c.last_us << " " << c.prev_us << " " << c.budget;
}

}  // namespace

namespace {

// Each search clamps `go depth` and `go mate` to its own deepest.
TEST(Limits, DeepestDepth) {
    struct Case {
        int depth, mate, own, deepest;
    } cases[] = {
        {-1, -1, 19, 19}, {25, -1, 19, 19}, {25, -1, 64, 25}, {7, -1, 19, 7},
        {-1, 3, 64, 7},   {-1, 30, 19, 19}, {9, 2, 64, 5},    {1000, -1, 64, 64},
    };
    for (const Case& c : cases) {
        SearchLimits l;
        l.depth = c.depth;
        l.mate = c.mate;
        EXPECT_EQ(deepest_depth(l, c.own), c.deepest) << c.depth << " " << c.mate << " " << c.own;
    }
}

}  // namespace
