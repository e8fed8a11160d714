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

// A computer turn with nothing to play ends the game as a person's does:
// its announcement stays beside the depth line, no star, no blinking and no
// statistics; a key typed before it does not count; the next key ends the
// program normally with the position as it stood and the result.
TEST(ComputerTurn, NothingToPlayEndsTheGame) {
    const struct {
        bool white;
        const char* board;
        const char* line;
        const char* result;
    } cases[] = {
        // White can take the black king and has no castling to search.
        {true, "....k...\n....H...\n........\n........\n........\n........\n........\n....K...\n0 0 -1 -1\n",
         " BK N=4 SZACH MAT!", "SZACH MAT! white wins\n"},
        // Black's king and pawns are walled in by the edge and each other.
        {false, ".......K\n........\n........\n........\n........\n........\npp......\nkp......\n0 0 -1 -1\n",
         " CZARNE N=4 PAT!", "PAT! black has no move\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        for (const bool typed_ahead : {false, true}) {
            setup_turn(c.board);
            start_log('k', 'k', false);
            sbyte before[100];
            std::memcpy(before, PL, 100);
            Script script(typed_ahead ? "x|" : "x");
            script.backend.typed_ahead = typed_ahead;
            (c.white ? NB : NC) = 4;
            int status = -1;
            try {
                if (c.white) ruchkomputerbiale();
                else ruchkomputerczarne();
            } catch (const con::Exit& e) {
                status = e.status;
            }
            // A key typed before the announcement leaves the game waiting.
            EXPECT_EQ(status, typed_ahead ? 1 : 0);
            const con::Screen& s = script.shots.last;
            EXPECT_EQ(s.text(44, 1, static_cast<int>(std::strlen(c.line))), c.line);
            for (int row = 1; row <= con::HEIGHT; row++) {
                EXPECT_NE(s.at(76, row).ch, '*') << row;
                EXPECT_EQ(s.text(row, 60, 66), "       ") << row;
            }
            EXPECT_EQ(std::memcmp(before, PL, 100), 0);
            if (typed_ahead) continue;
            std::string expected = c.board;
            if (!c.white) expected.insert(expected.size() - 1, " czarne");
            EXPECT_EQ(script.backend.report, expected + c.result);
        }
    }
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

// More candidates than rows: rows 1 to 49 list entries 0 to 48 as usual, row
// 50 counts the others and shows the chosen move when it is one of them. The
// screen does not scroll, the board and its labels stay whole, and the one
// star is beside the move played.
TEST(ComputerTurn, ALongListStaysOnTheScreenWithItsStarBesideTheMovePlayed) {
    const struct {
        const char* board;
        sbyte depth;
        int count, p;
        const char* played;
    } cases[] = {
        // 52 candidates; the first ordered one is played.
        {".....w..\n.p.k...p\ns.p...p.\nG...Hs..\nP..PP..P\n......S.\n.P....K.\nW....W..\n0 0 -1 -1\n", 6, 52,
         2, "e4f5"},
        // 56 candidates; the one played is entry 52, past row 49.
        {".w..kg.w\npp.ghs.p\nG..p....\ns..S..p.\n.P.pP...\n.......H\nP.P..PP.\n.WG.K..W\n0 0 -1 -1\n", 3, 56,
         52, "h3d7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        setup_turn(c.board);
        start_log('c', 'c', false);
        sbyte pl[100];
        Entry bp[16];
        std::memcpy(pl, PL, sizeof pl);
        std::memcpy(bp, BP, sizeof bp);
        Script script("  ");
        TB = 600000;
        NB = c.depth;
        const long scrolls = con::screen().scrolls;
        WYSWIETL(PL);
        ruchkomputerbiale();
        const RootSearch& rs = ROOT_B;
        ASSERT_EQ(rs.count, c.count);
        ASSERT_EQ(rs.p, c.p);
        ASSERT_EQ(game_moves().size(), 1u);
        EXPECT_EQ(game_moves()[0], c.played);
        const con::Screen& s = script.shots.first;
        EXPECT_EQ(s.scrolls, scrolls);
        EXPECT_EQ(s.text(44, 1, 8), " BK N=" + std::to_string(c.depth) + " ");
        for (int k = 0; k < 8; k++) {
            EXPECT_EQ(s.at(7 * k + 4, 41).ch, 'A' + k);
            EXPECT_EQ(s.at(58, 5 * k + 3).ch, '8' - k);
        }
        auto shown = [&](int entry) {
            char text[8];
            move_text(pl, bp, rs.ru[entry][0], rs.ru[entry][1], text);
            return std::string(text) + " = " + std::to_string(rs.score[entry]);
        };
        for (int entry = 2; entry <= 48; entry++)
            EXPECT_EQ(s.text(entry + 1, 60, 59 + static_cast<int>(shown(entry).size())), shown(entry)) << entry;
        const std::string beyond = "poza ekranem: " + std::to_string(c.count + 1 - 48);
        EXPECT_EQ(s.text(50, 59 - static_cast<int>(beyond.size()), 58), beyond);
        if (c.p >= 49) EXPECT_EQ(s.text(50, 60, 59 + static_cast<int>(shown(c.p).size())), shown(c.p));
        else EXPECT_EQ(s.text(50, 60, 79), std::string(20, ' '));
        const int star = c.p >= 49 ? 50 : c.p + 1;
        for (int row = 1; row <= con::HEIGHT; row++) EXPECT_EQ(s.at(76, row).ch == '*', row == star) << row;
    }
}

// Keys typed while the computer thinks, or before its statistics are up, are
// thrown away: the blinking ends with a key pressed while it shows, and the
// statistics take theirs once they are shown ("ab" and "cd" typed before).
TEST(ComputerTurn, KeysTypedBeforeTheBlinkingOrTheStatisticsDoNotCount) {
    setup_turn(kStart);
    Script script("ab| cd|t5\r");
    script.backend.typed_ahead = true;
    TB = 600;
    NB = 3;
    ruchkomputerbiale();
    EXPECT_EQ(script.backend.discards, 2);
    EXPECT_EQ(TB, 300);
    EXPECT_EQ(script.shots.first.text(44, 1, 8), " BK N=3 ");
    EXPECT_EQ(script.shots.last.text(1, 1, 12), " B I A L E  ");
}

// A negative budget makes negative limits, shown as such.
TEST(ComputerTurn, NegativeLimitsShowTheirSign) {
    setup_turn(kStart);
    Script script("  ");
    TB = -2147483648L * 60;
    NB = 3;
    ruchkomputerbiale();
    EXPECT_EQ(script.shots.last.text(6, 1, 29), " t1:-429496728 t2:-4294967280");
    EXPECT_EQ(TB, 0);
}

}  // namespace
