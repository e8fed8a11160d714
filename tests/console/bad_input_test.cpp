// Position files whose flags make no sense are still played: the computer
// plays both sides through the game loop from castling bytes with stray bits
// and en-passant bytes naming frame, occupied or off-board squares, and the
// board stays sound; the largest budget is spent without overflow. The
// sanitized game ends at an unsound position.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "console/BIB1.h"
#include "tests/support/fixture.h"
#include "tests/support/script_backend.h"
#include "search/OBLIC7.h"

using namespace drako;
using drako::testing::setup;
using drako::testing::sound;

namespace {

class OddFlags : public ::testing::Test {
protected:
    con::ScriptBackend script;

    void SetUp() override { con::set_backend(&script); }
    void TearDown() override { con::set_backend(nullptr); }

    // Reads the file as start-up does and plays full moves with the computer
    // on both sides at depth 3; every search takes 500 seconds on the
    // script's clock, which keeps the depth where it is.
    void play(const char* text, int passes, long white_budget = 60000) {
        con::set_backend(&script);
        ASSERT_NO_FATAL_FAILURE(setup(text));
        script.clock_hund = 0;
        script.clock_step = 50000;
        NB = NC = 3;
        TB = white_budget;
        TC = 60000;
        sbyte start[100];
        std::memcpy(start, PL, sizeof start);
        for (int i = 0; i < passes; i++) {
            script.push("     ");  // blink and statistics twice, then the take-back prompt
            game_pass('k', 'k');
            EXPECT_TRUE(sound(Stage::Played)) << "after full move " << i + 1;
        }
        EXPECT_NE(std::memcmp(start, PL, sizeof start), 0) << "nothing was played";
        EXPECT_EQ(R, passes);
    }
};

TEST_F(OddFlags, ComputerPlaysFromFlagsThatMakeNoSense) {
    const char* files[] = {
        // All bits of the castling bytes; en passant on square 0 and past the board.
        "w...k..w\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nW...K..W\n255 7 0 127\n",
        // Rights without rooks and with the king off its square.
        "w..k...w\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nW..K...W\n-3 7 -1 -1\n",
        // En passant on the frame squares right beside the pawns' captures.
        "....k...\n........\n........\n.......P\np.......\n........\n........\n....K...\n-3 -3 30 69\n",
        // En passant on occupied squares with an enemy pawn behind each.
        "....k...\n........\n...s....\n...pP...\n...pP...\n....S...\n........\n....K...\n0 0 35 64\n",
    };
    for (const char* f : files) {
        SCOPED_TRACE(f);
        play(f, 3);
        if (HasFatalFailure()) return;
    }
}

TEST_F(OddFlags, TheLargestBudgetIsSpentWithoutOverflow) {
    play("wsghkgsw\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nWSGHKGSW\n3 3 -1 -1\n", 1,
         static_cast<long>(INT_MAX) * 60);
    EXPECT_EQ(TB, static_cast<long>(INT_MAX) * 60 - 500);
    EXPECT_EQ(NB, 4);  // 500 seconds is fast for such a budget
}

// The sanitized game checks the position after every turn and ends
// abnormally at the first fault, saying what it found. A second white king,
// which no position file can bring, survives the rebuild and a person's move.
TEST(PositionCheck, UnsoundPositionEndsTheSanitizedGame) {
#if DRAKO_CHECK_POSITIONS
    con::ScriptBackend script("e2e4 ");
    con::set_backend(&script);
    ASSERT_NO_FATAL_FAILURE(setup(drako::testing::placed({"Ke1 Pe2 ke8"})));
    PL[31] = WHITE_KING;
    int status = -1;
    try {
        game_pass('c', 'c');
    } catch (const con::Exit& e) {
        status = e.status;
    }
    con::set_backend(nullptr);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(script.messages, "drakomiltun: unsound position after white's turn: 2 white kings\n");
    EXPECT_EQ(PL[45], WHITE_PAWN) << "the move was made before the check";
#else
    GTEST_SKIP() << "the game checks its positions in the sanitized build only";
#endif
}

}  // namespace
