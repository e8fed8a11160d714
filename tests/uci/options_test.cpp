// The engine's options and limits through UCI text: Hash, Clear Hash and
// MultiPV, a depth past the console search's deepest, the node limit inside
// the first depth, searchmoves, movetime, and a `go` during a search.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "uci_fixture.h"

using namespace drako;
using namespace drako::test;

namespace {

std::string first_pv_move(const std::string& info) {
    const std::size_t at = info.find(" pv ");
    if (at == std::string::npos) return "";
    const std::string rest = info.substr(at + 4);
    return rest.substr(0, rest.find(' '));
}

// An info line less its " nps X time T".
std::string without_clock(const std::string& l) {
    const std::size_t at = l.find(" nps ");
    if (at == std::string::npos) return l;
    std::size_t end = l.find(" time ", at);
    if (end == std::string::npos) return l;
    end = l.find(' ', end + 6);
    return l.substr(0, at) + (end == std::string::npos ? "" : l.substr(end));
}

// The search's own numbers, without the clock's.
std::vector<std::string> untimed(const std::vector<std::string>& lines) {
    std::vector<std::string> v;
    for (const std::string& l : lines)
        if (l.rfind("info", 0) == 0 || l.rfind("bestmove", 0) == 0)
            v.push_back(without_clock(l));
    return v;
}

// As talk(), but each search ends by itself before the next command.
std::vector<std::string> talk_in_turn(const std::vector<std::string>& commands) {
    std::ostringstream out;
    {
        UciSession s(out);
        for (const std::string& c : commands) {
            s.handle(c);
            if (c.rfind("go ", 0) == 0) s.finish();
        }
    }
    return lines_of(out.str());
}

const char* const MIDDLEGAME = "2rq1rk1/pb1nbppp/1p2pn2/2pp4/2PP4/1PN1PN2/PB1QBPPP/2R2RK1 w - - 0 12";

TEST(UciOptions, HashResizedThenSearched) {
    const auto out = talk_in_turn({"setoption name Hash value 256", "position startpos moves e2e4", "go depth 5",
                                   "setoption name Hash value 1", "go depth 5"});
    EXPECT_EQ(starting(out, "info string").size(), 0u);
    const auto best = starting(out, "bestmove ");
    ASSERT_EQ(best.size(), 2u);
    for (const std::string& b : best) EXPECT_TRUE(playable(START_FEN, {"e2e4"}, b.substr(9))) << b;
    EXPECT_EQ(starting(out, "info depth 5 ").size(), 2u);
}

TEST(UciOptions, MultiPVReportsThatManyMoves) {
    const auto out = talk({"setoption name MultiPV value 3", "position startpos moves e2e4 e7e5", "go depth 5"});
    for (int depth = 1; depth <= 5; depth++) {
        const auto info = starting(out, "info depth " + std::to_string(depth) + " multipv ");
        ASSERT_EQ(info.size(), 3u) << depth;
        std::set<std::string> firsts;
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(field(info[k], "multipv"), k + 1) << info[k];
            firsts.insert(first_pv_move(info[k]));
            if (k > 0) {
                EXPECT_LE(field(info[k], "cp"), field(info[k - 1], "cp")) << info[k];
            }
        }
        EXPECT_EQ(firsts.size(), 3u) << depth;
    }
    EXPECT_EQ(bestmove(out), first_pv_move(starting(out, "info depth 5 multipv 1 ").at(0)));
}

// At as many lines as legal moves every move is reported with its score;
// more lines than moves report each move once.
TEST(UciOptions, MultiPVOfEveryMove) {
    for (const char* n : {"20", "256"}) {
        const auto out = talk({std::string("setoption name MultiPV value ") + n, "position startpos", "go depth 3"});
        const auto info = starting(out, "info depth 3 multipv ");
        ASSERT_EQ(info.size(), 20u) << n;
        std::set<std::string> moves;
        for (const std::string& l : info) moves.insert(first_pv_move(l));
        EXPECT_EQ(moves.size(), 20u);
    }
}

TEST(UciOptions, ClearHashGivesAFreshEngine) {
    const std::string pos = std::string("position fen ") + MIDDLEGAME;
    const auto fresh = untimed(talk({pos, "go depth 6"}));
    const std::vector<std::string> before = {pos, "go depth 6"};
    std::vector<std::string> cleared = before, kept = before;
    cleared.push_back("setoption name Clear Hash");
    cleared.push_back("go depth 6");
    kept.push_back("go depth 6");
    auto tail = [&](const std::vector<std::string>& cmds) {
        const auto all = untimed(talk_in_turn(cmds));
        const auto first = std::find(all.begin(), all.end(), starting(all, "bestmove ").at(0));
        return std::vector<std::string>(first + 1, all.end());
    };
    EXPECT_EQ(tail(cleared), fresh);
    EXPECT_NE(tail(kept), fresh);  // what the first search learnt shows without it
}

// A search at another strength level starts afresh: what a level learnt
// holds its noisy scores.
TEST(UciOptions, ANewLevelForgetsTheOldOnesScores) {
    const std::string pos = std::string("position fen ") + MIDDLEGAME;
    const auto fresh = untimed(talk({pos, "go depth 6"}));
    const auto all = untimed(talk_in_turn({"setoption name UCI_LimitStrength value true",
                                           "setoption name UCI_Elo value 1400", pos, "go depth 6",
                                           "setoption name UCI_LimitStrength value false", "go depth 6"}));
    const auto first = std::find(all.begin(), all.end(), starting(all, "bestmove ").at(0));
    EXPECT_EQ(std::vector<std::string>(first + 1, all.end()), fresh);
}

// The play mode goes past the console search's deepest, 19.
TEST(UciLimits, DepthBeyondNineteen) {
    const char* const ending = "position fen 8/8/3k4/3p4/3P4/3K4/8/8 w - - 0 1";
    auto out = talk({ending, "go depth 25"});
    EXPECT_EQ(starting(out, "info depth 25 ").size(), 1u);
    EXPECT_TRUE(starting(out, "info depth 26 ").empty());
}

// Depth 1 alone costs more than ten thousand nodes here.
TEST(UciLimits, NodeLimitInsideTheFirstDepth) {
    const auto out = talk({std::string("position fen ") + MIDDLEGAME, "go nodes 10000"});
    const auto total = starting(out, "info nodes ");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(field(total[0], "nodes"), 10000);
    for (const std::string& l : starting(out, "info depth ")) EXPECT_LE(field(l, "nodes"), 10000) << l;
    const std::string m = bestmove(out);
    EXPECT_TRUE(playable(MIDDLEGAME, {}, m)) << m;
}

TEST(UciLimits, SearchmovesRestrictTheRoot) {
    for (const char* go : {"go depth 5 searchmoves a2a3 h2h3", "go movetime 100 searchmoves g1h3",
                           "go depth 3 searchmoves e2e5 b1c3"}) {
        for (const bool exact : {false, true}) {
            std::vector<std::string> cmds = {"position startpos", go};
            if (exact) cmds.insert(cmds.begin(), EXACT);
            const auto out = talk(cmds);
            const std::string m = bestmove(out);
            const std::string g = go;
            EXPECT_NE(g.find(" " + m), std::string::npos) << go << ": " << m << (exact ? " exact" : "");
            for (const std::string& l : starting(out, "info depth "))
                EXPECT_NE(g.find(" " + first_pv_move(l)), std::string::npos) << l;
        }
    }
    // None of them legal: the whole root.
    const auto out = talk({"position startpos", "go depth 3 searchmoves e2e5"});
    EXPECT_TRUE(playable(START_FEN, {}, bestmove(out)));
}

TEST(UciLimits, MovetimeIsUsed) {
    const auto out = talk({"setoption name Move Overhead value 50", "position startpos moves e2e4", "go movetime 400"});
    const auto total = starting(out, "info nodes ");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_GE(field(total[0], "time"), 350) << total[0];  // 400 less the overhead
}

TEST(UciLimits, UnknownCommandEchoedWhole) {
    const auto out = talk({"  foo bar baz", "isready"});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "info string unknown command: foo bar baz");
}

// A `go` while a search runs stops that search as `stop` does; the
// commands after it are answered at once, however long the first was given.
TEST(UciGoDuringSearch, StopsTheRunningSearchFirst) {
    for (const char* first : {"go movetime 600000", "go nodes 999999999999", "go infinite", "go depth 60"}) {
        for (const bool exact : {false, true}) {
            std::vector<std::string> cmds = {"position startpos", first, "go depth 1", "stop", "isready", "quit"};
            if (exact) cmds.insert(cmds.begin(), EXACT);
            const auto out = talk(cmds);
            const auto best = starting(out, "bestmove ");
            ASSERT_EQ(best.size(), 2u) << first;
            for (const std::string& b : best) EXPECT_TRUE(playable(START_FEN, {}, b.substr(9))) << first << b;
            EXPECT_EQ(starting(out, "readyok").size(), 1u);
            // The second search answered for itself, after the first.
            EXPECT_LT(std::find(out.begin(), out.end(), best[0]) - out.begin(),
                      std::find(out.begin(), out.end(), "readyok") - out.begin());
        }
    }
    int status = -1;
    const auto out =
        run_binary("position startpos\ngo movetime 600000\ngo depth 1\nstop\nisready\nquit\n", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(starting(out, "bestmove ").size(), 2u);
    EXPECT_EQ(starting(out, "readyok").size(), 1u);
}

}  // namespace
