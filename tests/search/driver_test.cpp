// The drivers called directly, with a clock of the test's own: the hard
// limit ends the play mode inside a depth, a stop asked before the search
// still lets the first depth finish, and the console's search deepens from
// depth 2 and looks at the node limit between depths.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "eval/OCENAPOZ.h"
#include "position/FEN.h"
#include "search/driver.h"
#include "tests/support/fixture.h"

using namespace drako;
using drako::testing::game_from_fen;

namespace {

struct Recorder : SearchObserver {
    std::vector<DepthReport> depths;
    long long nodes = -1, ms = -1;
    void depth_done(const DepthReport& r) override { depths.push_back(r); }
    void searched(long long n, long long t) override {
        nodes = n;
        ms = t;
    }
};

const char* const MIDDLEGAME = "2rq1rk1/pb1nbppp/1p2pn2/2pp4/2PP4/1PN1PN2/PB1QBPPP/2R2RK1 w - - 0 12";

// Every look at the clock costs a millisecond: 40 ms are some forty looks,
// one every PLAY_TIME_CHECK nodes.
TEST(PlayDriver, HardLimitEndsTheSearchInsideADepth) {
    const GameRecord g = game_from_fen(MIDDLEGAME);
    PlaySearcher searcher(1);
    StopControl stop;
    stop.reset();
    Recorder rec;
    long long now = 0;
    SearchLimits limits;
    limits.movetime = 40;
    SearchOptions options;
    options.overhead = 0;
    const SearchResult r = run_play_search(searcher, g, limits, options, stop, rec, [&now] { return now++; });
    EXPECT_TRUE(r.found);
    EXPECT_GE(rec.ms, 40);
    EXPECT_LE(rec.nodes, 41LL * PLAY_TIME_CHECK);
    EXPECT_GT(rec.nodes, 0);
}

TEST(PlayDriver, StopAskedFirstStillGivesTheFirstDepth) {
    const GameRecord g = game_from_fen(MIDDLEGAME);
    PlaySearcher searcher(1);
    StopControl stop;
    stop.reset();
    stop.request();
    Recorder rec;
    SearchLimits limits;
    limits.depth = 10;
    const SearchResult r = run_play_search(searcher, g, limits, SearchOptions{}, stop, rec);
    ASSERT_EQ(rec.depths.size(), 1u);
    EXPECT_EQ(rec.depths[0].depth, 1);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.best.to, rec.depths[0].pv.at(0).to);
}

TEST(ExactDriver, DeepensFromTwoAndLooksAtNodesBetweenDepths) {
    game_from_fen(MIDDLEGAME);
    StopControl stop;
    stop.reset();
    Recorder rec;
    SearchLimits limits;
    limits.nodes = 1;
    const SearchResult r = run_exact_search(true, limits, SearchOptions{}, stop, rec);
    ASSERT_EQ(rec.depths.size(), 1u);
    EXPECT_EQ(rec.depths[0].depth, 2);
    EXPECT_GT(rec.depths[0].nodes, 1);  // the depth was finished
    EXPECT_TRUE(r.found);
}

}  // namespace
