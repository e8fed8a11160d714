// One pass of the game loop with two people: the order of what is shown, and
// the take-back that restores the board alone; the report at the end.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "console/BIB1.h"
#include "tests/support/fixture.h"
#include "tests/support/script_backend.h"
#include "search/OBLIC7.h"

using namespace drako;

namespace {

// What the screen showed at each wait for a key: the heading row and whether
// the evaluation line was there.
struct Seen {
    std::vector<std::string> heading;
    std::vector<bool> evaluation;
    std::vector<std::string> last_row;
    con::Screen last;  // the screen at the last wait
};

void remember(const con::Screen& s, void* ctx) {
    Seen& seen = *static_cast<Seen*>(ctx);
    seen.heading.push_back(s.text(44, 1, 15));
    seen.evaluation.push_back(s.text(38).find("ocena:") != std::string::npos);
    std::string last;
    for (int y = 1; y <= con::HEIGHT; y++)
        if (s.text(y).find_first_not_of(' ') != std::string::npos) last = s.text(y);
    seen.last_row.push_back(last);
    seen.last = s;
}

class GamePass : public ::testing::Test {
protected:
    con::ScriptBackend script;
    Seen seen;

    void SetUp() override {
        script.on_wait = remember;
        script.ctx = &seen;
        con::set_backend(&script);
        ASSERT_NO_FATAL_FAILURE(drako::testing::setup(START_POSITION));
        start_log('c', 'c', false);
    }
    void TearDown() override { reset_console(); }
};

TEST_F(GamePass, TakeBackRestoresTheBoardOnly) {
    sbyte start[100];
    std::memcpy(start, PL, sizeof start);
    script.push("e2e4 e7e5 p");
    game_pass('c', 'c');
    EXPECT_EQ(std::memcmp(start, PL, sizeof start), 0);
    // Black's double step is still recorded, and the move still counts.
    EXPECT_EQ(WYJ[2], -1);
    EXPECT_EQ(WYJ[3], 65);
    EXPECT_EQ(R, 1);
}

TEST_F(GamePass, AnyOtherKeyKeepsTheFullMove) {
    script.push("g1f3 b8c6 x");
    game_pass('c', 'c');
    EXPECT_EQ(PL[36], WHITE_KNIGHT);
    EXPECT_EQ(PL[63], BLACK_KNIGHT);
    EXPECT_EQ(PL[17], EMPTY);
    EXPECT_EQ(PL[82], EMPTY);
    EXPECT_EQ(R, 1);
    // The next pass starts from there and counts on.
    script.push("f3g1 c6b8  ");
    game_pass('c', 'c');
    EXPECT_EQ(PL[17], WHITE_KNIGHT);
    EXPECT_EQ(PL[82], BLACK_KNIGHT);
    EXPECT_EQ(R, 2);
}

TEST_F(GamePass, EvaluationLineOnlyBeforeWhitesTurn) {
    script.push("e2e4 e7e5  ");
    game_pass('c', 'c');
    int white = 0, black = 0;
    for (std::size_t i = 0; i < seen.heading.size(); i++) {
        if (seen.heading[i] == "CZLOWIEK BIALE ") {
            white++;
            EXPECT_TRUE(seen.evaluation[i]) << i;
        } else if (seen.heading[i] == "CZLOWIEK CZARNE") {
            black++;
            EXPECT_FALSE(seen.evaluation[i]) << i;
        }
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
    // The take-back prompt is the last thing shown, on the line below.
    ASSERT_FALSE(seen.last_row.empty());
    EXPECT_EQ(seen.last_row.back().substr(0, 28), " space-dalej p-powtorz ruch ");
}

// The middle cell of a pawn's glyph on the square of file f, rank r.
char pawn_cell(const con::Screen& s, int f, int r) { return s.at(7 * (f - 1) + 4, 5 * (8 - r) + 3).ch; }

// Black's move stands on the board when the take-back prompt asks about it.
TEST_F(GamePass, TheTakeBackPromptShowsTheBoardAfterBlacksMove) {
    script.push("e2e4 e7e5  ");
    game_pass('c', 'c');
    const con::Screen& s = seen.last;
    EXPECT_EQ(seen.last_row.back().substr(0, 28), " space-dalej p-powtorz ruch ");
    EXPECT_EQ(pawn_cell(s, 5, 7), ' ');
    EXPECT_EQ(pawn_cell(s, 5, 5), '+');
    EXPECT_EQ(pawn_cell(s, 5, 4), '+');
    EXPECT_EQ(pawn_cell(s, 5, 2), ' ');
    // Drawn as before every turn, its labels included.
    EXPECT_EQ(s.at(4, 41).ch, 'A');
    EXPECT_EQ(s.at(58, 38).ch, '1');
}

// For every mix of sides the prompt stands below the board as it is after
// black's move, labels included; a computer's statistics make way for it.
TEST_F(GamePass, TheTakeBackPromptShowsTheBoardForEveryMixOfSides) {
    const sbyte nb = NB, nc = NC;
    for (const char* sides : {"cc", "ck", "kc", "kk"}) {
        SCOPED_TRACE(sides);
        ASSERT_NO_FATAL_FAILURE(drako::testing::setup(START_POSITION));
        start_log(sides[0], sides[1], false);
        NB = NC = 2;
        TB = TC = 600;
        // A person's move and its key; a computer's blinking and statistics.
        std::string keys = sides[0] == 'c' ? "e2e4 " : "  ";
        keys += sides[1] == 'c' ? "e7e5 " : "  ";
        script.push(keys + " ");
        game_pass(sides[0], sides[1]);
        ASSERT_EQ(game_moves().size(), 2u);
        const con::Screen shown = seen.last;
        EXPECT_EQ(seen.last_row.back().substr(0, 28), " space-dalej p-powtorz ruch ");
        for (int y = 1; y <= 7; y++) EXPECT_EQ(shown.text(y).find("C Z A R N E"), std::string::npos) << y;
        con::clrscr();
        WYSWIETL(PL);
        for (int y = 1; y <= 41; y++) EXPECT_EQ(shown.text(y, 1, 58), con::screen().text(y, 1, 58)) << y;
    }
    NB = nb;
    NC = nc;
}

// Only a key pressed once the prompt is shown answers it: "x" was typed
// before, the "p" after.
TEST_F(GamePass, AKeyTypedBeforeTheTakeBackPromptDoesNotAnswerIt) {
    script.typed_ahead = true;
    sbyte start[100];
    std::memcpy(start, PL, sizeof start);
    script.push("e2e4 e7e5 x|p");
    game_pass('c', 'c');
    EXPECT_EQ(script.discards, 1);
    EXPECT_EQ(std::memcmp(start, PL, sizeof start), 0);
}

// A take-back takes its full move off the record too; the report at the end
// has the moves that stand, numbered by full move.
TEST_F(GamePass, TheReportHoldsTheMovesThatStand) {
    script.push("e2e4 e7e5 p");
    game_pass('c', 'c');
    EXPECT_TRUE(game_moves().empty());
    script.push("d2d4 d7d5  g1f3 e7e6  ");
    game_pass('c', 'c');
    game_pass('c', 'c');
    EXPECT_EQ(R, 3);
    script.push("b1c3\x1b");
    try {
        game_pass('c', 'c');
        FAIL() << "Esc did not end the game";
    } catch (const con::Exit& e) {
        EXPECT_EQ(e.status, 0);
    }
    EXPECT_EQ(script.report,
              "wsghkgsw\nppp..ppp\n....p...\n...p....\n...P....\n.....S..\nPPP.PPPP\nWSGHKG.W\n"
              "3 3 -1 -1\n1. d2d4 d7d5 2. g1f3 e7e6\ngame quit at white's move\n");
}

// A long game's moves are broken into lines of at most 80 columns, each
// starting with a full move's number; a last move of white's stands alone.
TEST(GameReport, MovesBreakBeforeEightyColumnsAtFullMoves) {
    ASSERT_NO_FATAL_FAILURE(drako::testing::setup(START_POSITION));
    start_log('c', 'c', false);
    for (int i = 0; i < 61; i++) game_moves().push_back(i % 2 ? "g8f6" : "g1f3");
    std::string text = game_report(GameEnd::Quit, false);
    std::istringstream report(text.substr(0, text.find("\n\n") + 1));
    std::vector<std::string> lines;
    for (std::string l; std::getline(report, l);) lines.push_back(l);
    ASSERT_GT(lines.size(), 11u);
    EXPECT_EQ(lines[8], "3 3 -1 -1 czarne");
    EXPECT_EQ(lines.back(), "game quit at black's move");
    std::string moves;
    for (std::size_t i = 9; i + 1 < lines.size(); i++) {
        EXPECT_LE(lines[i].size(), 80u) << lines[i];
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(lines[i][0]))) << lines[i];
        moves += (moves.empty() ? "" : " ") + lines[i];
    }
    std::string expected;
    for (int m = 1; m <= 31; m++) expected += std::to_string(m) + (m < 31 ? ". g1f3 g8f6 " : ". g1f3");
    EXPECT_EQ(moves, expected);
}

}  // namespace
