// The computer turn around its search: what it shows, the keys it takes,
// the clock and budget, and the write-back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/BIB1.h"
#include "tests/support/script_backend.h"
#include "tests/support/turn_fixture.h"
#include "eval/OCENAPOZ.h"
#include "search/OBLIC7.h"

using namespace drako;
using drako::testing::setup_turn;

namespace {

const std::string kStart =
    "wsghkgsw\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nWSGHKGSW\n3 3 -1 -1\n";

struct Shots {
    con::Screen first;  // what the blinking shows
    con::Screen last;   // the statistics screen
    int waits = 0;
};

void shoot(const con::Screen& s, void* ctx) {
    auto* shots = static_cast<Shots*>(ctx);
    if (shots->waits++ == 0) shots->first = s;
    shots->last = s;
}

struct Script {
    con::ScriptBackend backend;
    Shots shots;
    explicit Script(const std::string& keys) : backend(keys) {
        backend.on_wait = shoot;
        backend.ctx = &shots;
        con::set_backend(&backend);
    }
    ~Script() { con::set_backend(nullptr); }
};

TEST(ComputerTurn, NothingToPlayLeavesThePositionAlone) {
    // White can take the black king: the ordering announces mate, and with no
    // castling right there is nothing to search or to play.
    setup_turn("....k...\n....H...\n........\n........\n........\n........\n........\n....K...\n0 0 -1 -1");
    sbyte before[100];
    std::memcpy(before, PL, 100);
    Script script("  ");
    NB = 4;
    ruchkomputerbiale();
    EXPECT_EQ(script.shots.first.text(44, 1, 18), " BK N=4 SZACH MAT!");
    for (int row = 1; row <= con::HEIGHT; row++) {
        EXPECT_NE(script.shots.first.at(76, row).ch, '*') << row;
        EXPECT_EQ(script.shots.first.text(row, 60, 66), "       ") << row;
    }
    EXPECT_EQ(std::memcmp(before, PL, 100), 0);
    EXPECT_EQ(script.shots.last.text(1, 1, 12), " B I A L E  ");
}

TEST(ComputerTurn, OverdrawnBudgetResetsDepthAndBudget) {
    setup_turn(kStart);
    Script script("  ");
    script.backend.clock_hund = 0;
    script.backend.clock_step = 3500;  // the search takes 35 seconds
    TB = 10;
    NB = 3;
    ruchkomputerbiale();
    EXPECT_EQ(TB, 0);
    EXPECT_EQ(NB, 6);
    const con::Screen& s = script.shots.last;
    EXPECT_EQ(s.text(1, 1, 12), " B I A L E  ");
    // "\n" goes down without returning, so the heading's row ends a blank one.
    EXPECT_EQ(s.text(2), std::string(80, ' '));
    EXPECT_EQ(s.text(3, 1, 11), " czas : 35 ");
    EXPECT_EQ(s.text(4, 1, 7), " stan 0");
    EXPECT_EQ(s.text(5, 1, 18), " czas do namyslu 0");
    EXPECT_EQ(s.text(6, 1, 11), " t1:1 t2:10");
    EXPECT_EQ(s.text(7, 1, 15), " t-zmiana czasu");
}

TEST(ComputerTurn, KeyTReplacesTheBudgetAndBlackStatisticsReadDifferently) {
    setup_turn(kStart);
    Script script("  ");
    TC = 600;
    NC = 3;
    ruchkomputerczarne();
    const con::Screen& s = script.shots.last;
    EXPECT_EQ(s.text(1, 1, 14), " C Z A R N E  ");
    // One line that starts where the heading left the cursor.
    EXPECT_EQ(s.text(2, 1, 13), std::string(13, ' '));
    EXPECT_EQ(s.text(2, 14, 22), "czas : 0 ");
    EXPECT_NE(s.text(2).find(" stan : 0 L1 : "), std::string::npos);
    EXPECT_EQ(s.text(3, 1, 20), " czas do namyslu 600");
    EXPECT_EQ(NC, 4);  // a fast search deepens the next one

    setup_turn(kStart);
    Script again(" t5\r");
    TB = 600;
    NB = 3;
    ruchkomputerbiale();
    EXPECT_EQ(TB, 300);
}

}  // namespace
