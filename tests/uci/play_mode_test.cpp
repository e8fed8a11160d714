// The play mode, UCI's default search: stalemate and repetition are draws,
// mates are counted and end the search, GUI moves that expose the king and
// refused positions are answered, node limits hold within the depth, and a
// search stops for the end of input, `position` and `ucinewgame`.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "movegen/GEN2.h"
#include "search/play_search.h"
#include "search/strength.h"
#include "uci_fixture.h"
#include "uci/play.h"

using namespace drako;
using namespace drako::test;

namespace {

// Whether the side to move after `moves` from `fen` is mated.
bool mated_after(const std::string& fen, const std::vector<std::string>& moves) {
    GameRecord game;
    if (!replay(fen, moves, &game)) return false;
    const bool white = game.white;
    Entry ru[MAX_MOVES];
    // The side that just moved could take the king: it is in check.
    const bool check = white ? JAKIERUCHYC(PL, CP, ru, WYJ) == -1 : JAKIERUCHYB(PL, BP, ru, WYJ) == -1;
    PlaySearcher searcher(1);
    return check && searcher.begin(game) == 0;
}

// A queen that could stalemate the king in the corner mates it instead, at
// every depth, for either colour.
TEST(PlayMode, StalemateIsNoWin) {
    for (const char* fen : {"k7/8/1K6/8/8/8/8/2Q5 w - - 0 1", "2q5/8/8/8/8/1k6/8/K7 b - - 0 1"}) {
        for (int depth = 1; depth <= 5; depth++) {
            const auto out = talk({std::string("position fen ") + fen, "go depth " + std::to_string(depth)});
            const std::string m = bestmove(out);
            EXPECT_TRUE(mated_after(fen, {m})) << fen << " depth " << depth << ": " << m;
            const auto info = starting(out, "info depth ");
            ASSERT_FALSE(info.empty());
            EXPECT_NE(info.back().find(" score mate 1 "), std::string::npos) << info.back();
        }
    }
}

// White, a queen and two rooks down, checks for ever: the search line repeats
// and scores 0, where the material says far less.
const char* const PERPETUAL = "8/6pk/8/8/8/4K3/1rr5/1q1Q4 w - - 0 1";

TEST(PlayMode, RepetitionInTheSearchLineIsADraw) {
    const auto out = talk({std::string("position fen ") + PERPETUAL, "go depth 8"});
    const auto info = starting(out, "info depth ");
    ASSERT_FALSE(info.empty());
    EXPECT_NE(info.back().find(" score cp 0 "), std::string::npos) << info.back();
    EXPECT_LT(field(info.front(), "cp"), -900) << info.front();  // one ply sees only material
    EXPECT_EQ(bestmove(out), "d1h5");
}

// After the checks were given once in the game, the first check again repeats
// the game's position: even a search of one ply, which cannot see a
// repetition in its own line, scores it 0. The console's search does not.
TEST(PlayMode, RepetitionOfTheGameIsADraw) {
    const std::string pos = std::string("position fen ") + PERPETUAL + " moves d1h5 h7g8 h5e8 g8h7";
    auto out = talk({pos, "go depth 1"});
    const std::string info = starting(out, "info depth 1 ").at(0);
    EXPECT_NE(info.find(" score cp 0 "), std::string::npos) << info;
    EXPECT_EQ(bestmove(out), "e8h5");
    out = talk({EXACT, pos, "go depth 2"});
    EXPECT_LT(field(starting(out, "info depth 2 ").at(0), "cp"), -900);
}

TEST(PlayMode, MatesAreCountedAndEndTheSearch) {
    struct Case {
        const char* fen;
        const char* score;
    } cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "mate 1"},
        {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", "mate 1"},
        {"k7/8/2K5/8/8/8/8/1R6 w - - 0 1", "mate 2"},   // Kc7 Ka7 Ra1
        {"k7/2K4p/8/8/8/8/8/1R6 b - - 0 1", "mate -1"},  // every move allows Rb1-a1
    };
    for (const Case& c : cases) {
        const auto out = talk({std::string("position fen ") + c.fen, "go depth 12"});
        const auto info = starting(out, "info depth ");
        ASSERT_FALSE(info.empty()) << c.fen;
        EXPECT_NE(info.back().find(std::string(" score ") + c.score + " "), std::string::npos) << info.back();
        // Proven within the depth searched: no deeper depth is begun.
        EXPECT_LT(field(info.back(), "depth"), 6) << info.back();
        const std::size_t pv = info.back().find(" pv ");
        ASSERT_NE(pv, std::string::npos);
        std::vector<std::string> line;
        for (std::size_t at = pv + 4; at < info.back().size(); at = info.back().find(' ', at) + 1) {
            line.push_back(info.back().substr(at, info.back().find(' ', at) - at));
            if (info.back().find(' ', at) == std::string::npos) break;
        }
        if (c.score[5] != '-') {
            EXPECT_TRUE(mated_after(c.fen, line)) << info.back();
        }
    }
}

TEST(PlayMode, PrincipalVariationOfSeveralMoves) {
    const auto out = talk({"position startpos", "go depth 6"});
    const auto info = starting(out, "info depth 6 ");
    ASSERT_EQ(info.size(), 1u);
    const std::string pv = info[0].substr(info[0].find(" pv ") + 4);
    const auto n = std::count(pv.begin(), pv.end(), ' ') + 1;
    EXPECT_GE(n, 4) << info[0];
    EXPECT_EQ(pv.substr(0, pv.find(' ')), bestmove(out));
}

// Moves that leave the mover's king attacked: the king walking into an
// attack, a pinned piece leaving its line, and a move that ignores a check.
TEST(PlayMode, MoveExposingTheKingIsRefused) {
    struct Case {
        std::vector<std::string> moves;
        const char* refused;
        std::vector<std::string> kept;
    } cases[] = {
        {{"e2e4", "f7f6", "d1h5", "a7a6", "h5e8"}, "a7a6", {"e2e4", "f7f6", "d1h5"}},
        {{"e2e4", "e7e5", "d2d4", "f8b4", "c2c3", "d7d6", "c3c4"}, "c3c4",
         {"e2e4", "e7e5", "d2d4", "f8b4", "c2c3", "d7d6"}},
        {{"d2d4", "e7e5", "e1d2", "f8b4", "d2c3"}, "d2c3", {"d2d4", "e7e5", "e1d2", "f8b4"}},
        {{"e2e4", "d7d6", "f1b5", "g8f6"}, "g8f6", {"e2e4", "d7d6", "f1b5"}},
    };
    for (const Case& c : cases) {
        std::string pos = "position startpos moves";
        for (const std::string& m : c.moves) pos += " " + m;
        const auto out = talk({pos, "go depth 3"});
        const auto said = starting(out, "info string ");
        ASSERT_EQ(said.size(), 1u) << pos;
        EXPECT_NE(said[0].find(std::string("illegal move: ") + c.refused + " leaves its king attacked"),
                  std::string::npos)
            << said[0];
        EXPECT_TRUE(playable(START_FEN, c.kept, bestmove(out))) << pos << ": " << bestmove(out);
    }
}

TEST(PlayMode, RefusedPositionAnswersNoMove) {
    for (const bool exact : {false, true}) {
        std::vector<std::string> cmds = {"position startpos moves e2e4", "position fen 8/8/8 w - - 0 1",
                                         "go depth 3", "position fen rnbqkbnr w KQkq - 0 1", "go movetime 50",
                                         "position startpos moves e2e4", "go depth 2"};
        if (exact) cmds.insert(cmds.begin(), EXACT);
        const auto out = talk(cmds);
        const auto best = starting(out, "bestmove ");
        ASSERT_EQ(best.size(), 3u);
        EXPECT_EQ(best[0], "bestmove 0000");
        EXPECT_EQ(best[1], "bestmove 0000");
        EXPECT_TRUE(playable(START_FEN, {"e2e4"}, best[2].substr(9))) << best[2];
        EXPECT_EQ(starting(out, "info string no position to search").size(), 2u);
    }
}

// The node limit holds within a depth: the last report is near N, not a
// whole depth past it.
TEST(PlayMode, NodeLimitHoldsWithinTheDepth) {
    for (const long long n : {3000LL, 40000LL, 400000LL}) {
        const auto out = talk({"position startpos moves e2e4 e7e5 g1f3 b8c6", "go nodes " + std::to_string(n)});
        // The last report, after the search, counts every node.
        const auto info = starting(out, "info nodes ");
        ASSERT_EQ(info.size(), 1u);
        long long most = 0;
        for (const std::string& l : info) most = std::max(most, field(l, "nodes"));
        for (const std::string& l : starting(out, "info depth ")) EXPECT_LE(field(l, "nodes"), n + n / 10) << l;
        EXPECT_LE(most, n + n / 10) << info.back();
        EXPECT_GE(most, n - n / 10) << info.back();
        EXPECT_TRUE(playable(START_FEN, {"e2e4", "e7e5", "g1f3", "b8c6"}, bestmove(out)));
    }
}

// The capture search is bounded: a middlegame full of exchanges costs
// hundreds of nodes at depth 1, not the tens of thousands of a capture
// search that tries every exchange.
TEST(PlayMode, CaptureSearchIsBounded) {
    const auto out =
        talk({"position fen 2rq1rk1/pb1nbppp/1p2pn2/2pp4/2PP4/1PN1PN2/PB1QBPPP/2R2RK1 w - - 0 12", "go depth 1"});
    const auto info = starting(out, "info depth 1 ");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_LE(field(info[0], "nodes"), 500) << info[0];
}

// A limited level keeps to its node budget, plays a legal move, the same one
// every time, and another one than full strength in these positions.
TEST(PlayMode, LimitedStrengthPlaysItsLevel) {
    const std::string limit = "setoption name UCI_LimitStrength value true";
    const std::string elo = "setoption name UCI_Elo value " + std::to_string(PLAY_ELO_MIN);
    for (const char* fen : {"2rq1rk1/pb1nbppp/1p2pn2/2pp4/2PP4/1PN1PN2/PB1QBPPP/2R2RK1 w - - 0 12",
                            "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
                            "r4rk1/1pp2ppp/p1n5/3qN3/3P2Q1/2P5/PP3PPP/R4RK1 w - - 0 1"}) {
        const std::string pos = std::string("position fen ") + fen;
        const std::string full = bestmove(talk({pos, "go depth 7"}));
        const auto weak = talk({limit, elo, pos, "go depth 7"});
        const std::string move = bestmove(weak);
        EXPECT_TRUE(playable(fen, {}, move)) << fen << ": " << move;
        EXPECT_NE(move, full) << fen;
        EXPECT_EQ(bestmove(talk({limit, elo, pos, "go depth 7"})), move) << fen;
        const auto total = starting(weak, "info nodes ");
        ASSERT_EQ(total.size(), 1u);
        EXPECT_LE(field(total[0], "nodes"), play_strength(PLAY_ELO_MIN).nodes) << total[0];
        // Without the limit the level's rating is not used.
        EXPECT_EQ(bestmove(talk({elo, pos, "go depth 7"})), full) << fen;
    }
}

TEST(PlayMode, StrengthOptionsAreChecked) {
    const std::string range = std::to_string(PLAY_ELO_MIN) + " to " + std::to_string(PLAY_ELO_MAX);
    const auto out = talk({"setoption name UCI_LimitStrength value maybe",
                           "setoption name UCI_Elo value " + std::to_string(PLAY_ELO_MIN - 1),
                           "setoption name UCI_Elo value " + std::to_string(PLAY_ELO_MAX + 1),
                           "setoption name UCI_Elo value strong", "setoption name uci_elo value 1500",
                           "setoption name UCI_LimitStrength value TRUE"});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], "info string UCI_LimitStrength takes true or false");
    for (int i = 1; i <= 3; i++) EXPECT_EQ(out[static_cast<std::size_t>(i)], "info string UCI_Elo takes a number from " + range);
}

TEST(PlayMode, UnknownCommandEchoIsShort) {
    const auto out = talk({std::string(100000, 'x'), "isready"});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "info string unknown command: " + std::string(80, 'x'));
}

TEST(PlayMode, OptionIsListedAndChecked) {
    const auto out = talk({"setoption name ExactConsoleSearch value maybe", "setoption name Contempt value 16",
                           "setoption name ExactConsoleSearch value false", "setoption name hash value 0",
                           "setoption name Hash value 16"});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], "info string ExactConsoleSearch takes true or false");
    EXPECT_EQ(out[1], "info string no option Contempt");
    EXPECT_EQ(out[2], "info string Hash takes a number from 1 to 1024");
}

// Searches that would run for hours end with the input, with their move,
// in either search; the program then exits.
TEST(PlayMode, EndOfInputStopsTheSearch) {
    for (const char* go : {"go depth 19", "go movetime 1000000000", "go mate 20", "go infinite"}) {
        for (const bool exact : {false, true}) {
            int status = -1;
            const std::string script = std::string(exact ? EXACT : "isready") +
                                       "\nposition startpos moves e2e4\n" + go + "\n";
            const auto out = run_binary(script, &status);
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(playable(START_FEN, {"e2e4"}, bestmove(out))) << go;
        }
    }
}

// `position` and `ucinewgame` stop a running search as `stop` does: its move
// is given, and the next search is of the new position.
TEST(PlayMode, NewPositionStopsTheSearch) {
    for (const char* next : {"position startpos moves d2d4", "ucinewgame"}) {
        const auto out = talk({"position startpos moves e2e4", "go movetime 1000000000", next, "go depth 2"});
        const auto best = starting(out, "bestmove ");
        ASSERT_EQ(best.size(), 2u);
        EXPECT_TRUE(playable(START_FEN, {"e2e4"}, best[0].substr(9))) << best[0];
        const std::vector<std::string> now =
            std::string(next) == "ucinewgame" ? std::vector<std::string>{} : std::vector<std::string>{"d2d4"};
        EXPECT_TRUE(playable(START_FEN, now, best[1].substr(9))) << best[1];
    }
}

// With ExactConsoleSearch the console's search answers, stalemate and all:
// the option changes the search, not only the report.
TEST(PlayMode, ExactOptionGivesTheConsoleSearch) {
    const auto out = talk({EXACT, "position fen k7/8/1K6/8/8/8/8/2Q5 w - - 0 1", "go depth 5"});
    EXPECT_EQ(starting(out, "info depth ").size(), 1u);
    EXPECT_FALSE(mated_after("k7/8/1K6/8/8/8/8/2Q5 w - - 0 1", {bestmove(out)})) << bestmove(out);
}

}  // namespace
