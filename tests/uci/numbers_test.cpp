// With ExactConsoleSearch set, the UCI front end searches exactly as the
// console program's computer turn: from each reference position, as a FEN,
// `go depth N` after `ucinewgame` gives the console's move, node count and
// search counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/BIB1.h"
#include "tests/support/fixture.h"
#include "tests/support/script_backend.h"
#include "position/FEN.h"
#include "search/OBLIC7.h"
#include "uci/play.h"
#include "uci/session.h"

using namespace drako;

namespace {

const std::filesystem::path GOLDEN = std::filesystem::path(DRAKO_SOURCE_DIR) / "tests/golden";

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value of a "key value" line of a transcript, e.g. "chosen 4".
std::string transcript_field(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l.rfind(key + " ", 0) == 0) return l.substr(key.size() + 1);
    return "";
}

struct Turn {
    long long nodes;
    long l, l1, l2;
    int chosen_row;
    std::string board;  // the 64 squares after the move, in FEN
};

// The console program's first computer turn: start-up, one pass of the game
// loop with the computer on `side` and a person (typing `move`) on the other.
Turn console_turn(const std::string& position, bool white, const std::string& move) {
    drako::testing::setup(position);
    NB = 6;
    NC = 5;
    TB = TC = 100000L * 60;
    R = 0;
    con::ScriptBackend script(white ? "  " : move + "   ");
    con::set_backend(&script);
    NODES = 0;
    try {
        game_pass(white ? 'k' : 'c', white ? 'c' : 'k');
    } catch (const con::Exit&) {
    }
    con::set_backend(nullptr);
    const RootSearch& rs = white ? ROOT_B : ROOT_C;
    const std::string fen = position_to_fen(PL, WYJ, !white, 0, 1);
    return {NODES, L, L1, L2, rs.p + 1, fen.substr(0, fen.find(' '))};
}

struct Case {
    const char* stem;
    bool white;
};

class SameNumbers : public ::testing::TestWithParam<Case> {};

TEST_P(SameNumbers, AsTheConsoleTurn) {
    const Case c = GetParam();
    const std::string position = read_file(GOLDEN / (std::string(c.stem) + ".txt"));
    const std::string transcript =
        read_file(GOLDEN / (std::string(c.stem) + (c.white ? ".white.out" : ".black.out")));
    ASSERT_FALSE(transcript.empty());
    const std::string move = transcript_field(transcript, "move");
    const int depth = c.white ? 6 : 5;

    const Turn console = console_turn(position, c.white, move);
    EXPECT_EQ(std::to_string(console.chosen_row), transcript_field(transcript, "chosen"));
    EXPECT_EQ(std::to_string(console.l) + " " + std::to_string(console.l1) + " " +
                  std::to_string(console.l2),
              transcript_field(transcript, "stats"));

    // The same position as a FEN, white to move as the console always has it.
    FenPosition start;
    reset_state();
    search_clear();
    std::fill(start.pl, start.pl + 100, OFF);
    ASSERT_EQ(parse_position(position, start.pl, start.wyj).status, LoadStatus::Ok);
    const std::string fen = position_to_fen(start.pl, start.wyj, true, 0, 1);

    std::ostringstream out;
    {
        UciSession uci(out);
        uci.handle("setoption name ExactConsoleSearch value true");
        uci.handle("ucinewgame");
        uci.handle("position fen " + fen + (c.white ? "" : " moves " + move));
        uci.handle("go depth " + std::to_string(depth));
        uci.finish();
        EXPECT_EQ(L, console.l);
        EXPECT_EQ(L1, console.l1);
        EXPECT_EQ(L2, console.l2);
    }
    const std::string text = out.str();
    const std::string info = "info depth " + std::to_string(depth) + " ";
    const std::size_t at = text.find(info);
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t nodes_at = text.find(" nodes ", at);
    ASSERT_NE(nodes_at, std::string::npos) << text;
    ASSERT_GT(console.nodes, 0);
    EXPECT_EQ(std::stoll(text.substr(nodes_at + 7)), console.nodes) << text;
    const std::size_t best_at = text.find("bestmove ");
    ASSERT_NE(best_at, std::string::npos) << text;
    const std::string best = text.substr(best_at + 9, text.find('\n', best_at) - best_at - 9);

    // The move it names leads to the console's board.
    GameRecord game;
    std::string error;
    ASSERT_TRUE(uci_set_fen(fen.c_str(), &game, &error)) << error;
    if (!c.white) {
        ASSERT_TRUE(uci_apply_move(move, &game, &error)) << error;
    }
    ASSERT_TRUE(uci_apply_move(best, &game, &error)) << error;
    const std::string after = position_to_fen(PL, WYJ, game.white, 0, 1);
    EXPECT_EQ(after.substr(0, after.find(' ')), console.board) << best;
}

INSTANTIATE_TEST_SUITE_P(Reference, SameNumbers,
                         ::testing::Values(Case{"start", true}, Case{"pos1", true},
                                           Case{"pos2", true}, Case{"pos3", true},
                                           Case{"pos4", true}, Case{"pos5", true},
                                           Case{"pos6", true}, Case{"start", false},
                                           Case{"pos1", false}, Case{"pos2", false},
                                           Case{"pos3", false}, Case{"pos4", false},
                                           Case{"pos5", false}, Case{"pos6", false}),
                         [](const auto& test) {
                             return std::string(test.param.stem) +
                                    (test.param.white ? "_white" : "_black");
                         });

}  // namespace
