// The UCI conversation: handshake, searches of every kind ending in a legal
// bestmove, stop and isready heard during a search, and bad lines survived.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "position/FEN.h"
#include "search/strength.h"
#include "uci_fixture.h"
#include "uci/play.h"
#include "uci/go.h"
#include "uci/session.h"

using namespace drako;
using namespace drako::test;

namespace {

// talk() stops feeding commands once handle() returns false, so the second isready is never handed
// over after quit and only one readyok can appear.
TEST(UciSession, Handshake) {
    const auto out = talk({"uci", "isready", "quit", "isready"});
    const std::vector<std::string> options = {
        "option name Hash type spin default 16 min 1 max 1024",
        "option name Clear Hash type button",
        "option name MultiPV type spin default 1 min 1 max 256",
        "option name Move Overhead type spin default 30 min 0 max 5000",
        "option name ExactConsoleSearch type check default false",
        "option name UCI_LimitStrength type check default false",
        "option name UCI_Elo type spin default " + std::to_string(PLAY_ELO_MAX) + " min " +
            std::to_string(PLAY_ELO_MIN) + " max " + std::to_string(PLAY_ELO_MAX),
    };
    // Four lines surround the options (id name, id author, uciok, readyok), so seven options make
    // 11 lines. This is an ASSERT because the indexing below relies on the size.
    ASSERT_EQ(out.size(), 4 + options.size());
    EXPECT_EQ(out[0], "id name drakomiltun");
    EXPECT_EQ(out[1].rfind("id author ", 0), 0u);
    for (std::size_t i = 0; i < options.size(); i++) EXPECT_EQ(out[2 + i], options[i]);
    EXPECT_EQ(out[2 + options.size()], "uciok");
    EXPECT_EQ(out.back(), "readyok");  // nothing after quit
}

TEST(UciSession, FixedDepthReportsOnceAndMoves) {
    const auto out = talk({EXACT, "position startpos moves e2e4", "go depth 4"});
    // A fixed depth in this mode reports just once, at the end, so info[0] is the final result and
    // its pv can be held against bestmove.
    const auto info = starting(out, "info ");
    ASSERT_EQ(info.size(), 1u);
    unsigned long long nodes = 0, nps = 0, ms = 0;
    int depth = 0, cp = 0;
    char pv[8] = {};
    // Six conversions are counted, so a "score mate" line would stop after the depth and fail
    // here. The %7s leaves room in pv[8] for the terminator and reads only the first move of the
    // line.
    ASSERT_EQ(std::sscanf(info[0].c_str(), "info depth %d score cp %d nodes %llu nps %llu time %llu pv %7s",
                          &depth, &cp, &nodes, &nps, &ms, pv),
              6)
        << info[0];
    EXPECT_EQ(depth, 4);
    EXPECT_GT(nodes, 0u);
    EXPECT_EQ(bestmove(out), pv);
    // playable() resets and rewrites the engine's global position, so it may run only after talk()
    // has ended its session.
    EXPECT_TRUE(playable(START_FEN, {"e2e4"}, pv)) << pv;
}

TEST(UciSession, EverySearchKindEndsWithALegalMove) {
    const std::string fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
    const char* const gos[] = {
        "go movetime 30", "go wtime 200 btime 200", "go wtime 3000 winc 50 btime 3000 binc 50 movestogo 5",
        "go nodes 20000", "go depth 3 movetime 5000", "go mate 1", "go infinite searchmoves e2e4 d2d4",
        "go btime 100",
    };
    // White is to move in this position, so "go btime 100" gives a clock for the side not moving;
    // that search must still end with a move.
    for (const bool exact : {false, true}) {
        for (const char* go : gos) {
            std::vector<std::string> cmds = {"ucinewgame", "position fen " + fen, go};
            // The option goes in front of the other commands so that it is already set when go
            // starts the search.
            if (exact) cmds.insert(cmds.begin(), EXACT);
            if (std::strstr(go, "infinite")) cmds.push_back("stop");
            const auto out = talk(cmds);
            const std::string m = bestmove(out);
            // bestmove() returns an empty string when no such line was sent, and an empty move is
            // refused, so a missing answer fails here too.
            EXPECT_TRUE(playable(fen, {}, m)) << go << ": " << m;
            const auto info = starting(out, "info depth ");
            ASSERT_FALSE(info.empty()) << go;
            // The console's deepening starts at 2, the play mode's at 1.
            EXPECT_EQ(info.front().rfind(exact ? "info depth 2 " : "info depth 1 ", 0), 0u) << go;
        }
    }
}

TEST(UciSession, HeardDuringASearch) {
    // Two readyok lines are expected: one asked for while the endless search runs, one after stop.
    const auto out = talk({"position startpos", "go infinite", "isready", "stop", "isready"});
    ASSERT_EQ(starting(out, "readyok").size(), 2u);
    const std::string m = bestmove(out);
    EXPECT_TRUE(playable(START_FEN, {}, m)) << m;
}

TEST(UciSession, NewSearchAfterStopAndQuitDuringSearch) {
    const auto out = talk({"go infinite", "stop", "position startpos moves d2d4", "go depth 3",
                           "go infinite", "quit"});
    // Each of the three searches owes one bestmove, including the one cut off by quit. best[1]
    // belongs to the depth 3 search after d2d4, where black moves, so a white move left over from
    // the first search would be refused. substr(9) drops "bestmove ".
    const auto best = starting(out, "bestmove ");
    ASSERT_EQ(best.size(), 3u);
    EXPECT_TRUE(playable(START_FEN, {"d2d4"}, best[1].substr(9)));
}

TEST(UciSession, NoLegalMove) {
    // Mate and stalemate: black has nothing to play.
    for (const char* fen : {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", "k7/8/1Q6/8/8/8/8/7K b - - 0 1"}) {
        for (const char* go : {"go depth 4", "go movetime 20"}) {
            const auto out = talk({std::string("position fen ") + fen, go});
            // The text is compared directly because uci_apply_move refuses "0000", so playable()
            // could not confirm it.
            EXPECT_EQ(bestmove(out), "0000") << fen << " " << go;
        }
    }
}

TEST(UciSession, FindsAndNamesAMate) {
    struct Case {
        const char* fen;
        const char* move;
    } cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8"},
        {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", "a8a1"},
    };
    // The second case mirrors the first for black. Scores are given from the mover's view, so both
    // must read mate 1, not mate -1.
    for (const Case& c : cases) {
        const auto out = talk({EXACT, std::string("position fen ") + c.fen, "go depth 4"});
        const auto info = starting(out, "info depth 4 ");
        ASSERT_EQ(info.size(), 1u) << c.fen;
        // The space after the 1 keeps a longer mate such as "mate 10" from matching.
        EXPECT_NE(info[0].find(" score mate 1 "), std::string::npos) << info[0];
        EXPECT_EQ(bestmove(out), c.move);
    }
}

TEST(UciSession, BadLinesAreSurvived) {
    const auto out = talk({
        "",
        "   ",
        "hello world",
        "position",
        "position fen",
        "position fen 8/8/8 w - - 0 1",
        "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 extra",
        "position startpos moves e2e4 e7e5 e1e3 d2d4",
        "setoption name Hash value 16",
        "go depth banana",
        "isready\r",
    });
    EXPECT_EQ(starting(out, "readyok").size(), 1u);
    EXPECT_GE(starting(out, "info string ").size(), 6u);
    // The last good position stands: the moves before the illegal one.
    // "go depth banana" searches without a limit, until finish() stops it.
    const std::string m = bestmove(out);
    // The illegal e1e3 ends the move list, so d2d4 behind it is not played and white is still to
    // move. Had it been played, the answer would be a black move and be refused here.
    EXPECT_TRUE(playable(START_FEN, {"e2e4", "e7e5"}, m)) << m;
}

TEST(UciSession, NewGameClearsKillers) {
    std::ostringstream out;
    UciSession s(out);
    s.handle(EXACT);
    s.handle("position startpos");
    s.handle("go depth 5");
    // The search must be over before the killer tables are read, since it writes to them.
    s.finish();
    bool any = false;
    for (const auto& row : KILB)
        for (const auto& e : row) any = any || e[1] != 0;
    // Without an entry filled by the search, the checks after ucinewgame would pass on tables that
    // were empty all along.
    ASSERT_TRUE(any);
    s.handle("ucinewgame");
    for (const auto& row : KILB)
        for (const auto& e : row) EXPECT_EQ(e[1], 0);
    for (const auto& row : KILC)
        for (const auto& e : row) EXPECT_EQ(e[1], 0);
}

TEST(UciProgram, AnswersUntilEndOfInput) {
    int status = -1;
    auto out = run_binary("uci\nisready\nposition startpos moves e2e4\ngo depth 3\n", &status);
    // The status comes from pclose, so 0 means a normal exit with code 0; it is -1 when the
    // program could not be started.
    EXPECT_EQ(status, 0);
    ASSERT_GE(out.size(), 5u);
    EXPECT_EQ(out[0], "id name drakomiltun");
    const auto ok = std::find(out.begin(), out.end(), "uciok");
    ASSERT_NE(ok, out.end());
    // Both iterators are checked before the dereference below, as uciok could be absent or the
    // last line.
    ASSERT_NE(ok + 1, out.end());
    EXPECT_EQ(*(ok + 1), "readyok");
    EXPECT_TRUE(playable(START_FEN, {"e2e4"}, bestmove(out)));
    // An endless search ends with the input; quit ends at once.
    out = run_binary("go infinite\n", &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(playable(START_FEN, {}, bestmove(out)));
    out = run_binary("go infinite\nquit\nisready\n", &status);
    EXPECT_EQ(status, 0);
    // run_binary() reads until the program closes its output, so a search that ignored quit would
    // hang the test instead of failing it.
    EXPECT_TRUE(starting(out, "readyok").empty());
}

TEST(UciGo, Arguments) {
    SearchLimits p = parse_go(" wtime 1000 btime -5 winc 10 binc 20 movestogo 7 depth 99 nodes 5 ponder");
    EXPECT_EQ(p.wtime, 1000);
    // A negative clock is raised to 0, while a depth that is not a number, as below, leaves the
    // field at -1.
    EXPECT_EQ(p.btime, 0);
    EXPECT_EQ(p.winc, 10);
    EXPECT_EQ(p.binc, 20);
    EXPECT_EQ(p.movestogo, 7);
    EXPECT_EQ(p.depth, 99);  // each search clamps to its own deepest
    EXPECT_EQ(p.nodes, 5);
    EXPECT_TRUE(p.ponder);
    EXPECT_FALSE(p.infinite);
    p = parse_go("searchmoves e2e4 e7e8q movetime 300 depth x infinite");
    EXPECT_EQ(p.movetime, 300);
    EXPECT_EQ(p.depth, -1);
    EXPECT_TRUE(p.infinite);
    // The list of moves ends at movetime, the first word that is not a move, and parsing goes on
    // from there.
    ASSERT_EQ(p.searchmoves.size(), 2u);
    // Squares are rank times ten plus file, with a as 1: e2 is 25, e4 is 45 and e8 is 85.
    EXPECT_EQ(p.searchmoves[0].from, 25);
    EXPECT_EQ(p.searchmoves[0].to, 45);
    EXPECT_EQ(p.searchmoves[1].to, 85);
}

}  // namespace
