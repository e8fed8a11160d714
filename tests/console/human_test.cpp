// A person's turn driven by scripted keys: typing, rejection, confirmation
// keys, castling, castling rights and the end of the game.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/BIB1.h"
#include "tests/support/fixture.h"
#include "tests/support/script_backend.h"

using namespace drako;

namespace {

const char* const kCastle =
    "w...k..w\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nW...K..W\n3 3 -1 -1\n";

class HumanTurn : public ::testing::Test {
protected:
    con::ScriptBackend script;

    void SetUp() override { con::set_backend(&script); }
    void TearDown() override { reset_console(); }

    void setup(const char* text) {
        con::set_backend(&script);  // drops a key an earlier kbhit looked at
        ASSERT_NO_FATAL_FAILURE(drako::testing::setup(text));
        start_log('c', 'c', false);
        con::clrscr();
    }

    // Runs one turn on the keys; the exit status, or -1 when the turn returned.
    int turn(bool white, const std::string& keys) {
        script.push(keys);
        try {
            if (white) ruchczlowiekbiale();
            else ruchczlowiekczarne();
        } catch (const con::Exit& e) {
            return e.status;
        }
        return -1;
    }

    // Row y of the screen without its trailing blanks.
    static std::string line(int y) {
        std::string t = con::screen().text(y);
        return t.substr(0, t.find_last_not_of(' ') + 1);
    }

    static bool on_screen(const std::string& s) {
        for (int y = 1; y <= con::HEIGHT; y++)
            if (con::screen().text(y).find(s) != std::string::npos) return true;
        return false;
    }
};

TEST_F(HumanTurn, StrayKeysIgnoredWhileTyping) {
    setup(START_POSITION);
    ASSERT_EQ(turn(true, "ex29e94 "), -1);
    EXPECT_EQ(PL[25], EMPTY);
    EXPECT_EQ(PL[45], WHITE_PAWN);
    EXPECT_EQ(WYJ[2], 35);
    EXPECT_EQ(WYJ[3], -1);
    EXPECT_EQ(line(43), "e2-e4");
    EXPECT_EQ(line(44), " esc wyjsce p-powtorz ruch t-zmiana czasu");
    // The moved pawn's list entry follows it until the next rebuild.
    EXPECT_EQ(BP[11][1], 45);
}

TEST_F(HumanTurn, EmptyOrEnemyFromSquareIsAskedAgainSilently) {
    setup(START_POSITION);
    sbyte before[100];
    std::memcpy(before, PL, sizeof before);
    // e3 is empty, e7 black's; each attempt is typed over the last one.
    ASSERT_EQ(turn(true, "e3e4e7e5"), 1);
    EXPECT_EQ(std::memcmp(before, PL, sizeof before), 0);
    EXPECT_EQ(line(43), "e7-e5");
    EXPECT_EQ(line(44), "CZLOWIEK BIALE");
    EXPECT_EQ(line(45), "");
    ASSERT_EQ(turn(true, "g1f3 "), -1);
    EXPECT_EQ(PL[36], WHITE_KNIGHT);
    EXPECT_EQ(PL[17], EMPTY);
}

TEST_F(HumanTurn, SelfCheckIsAcceptedAndTheOpponentReportsMate) {
    setup("....k...\n....w...\n........\n........\n........\n........\n....G...\n....K...\n0 0 -1 -1\n");
    ASSERT_EQ(turn(true, "e2d3 "), -1);
    EXPECT_EQ(PL[34], WHITE_BISHOP);
    skroctablice();
    con::clrscr();
    EXPECT_EQ(turn(false, " "), 0);
    EXPECT_EQ(line(44), "CZLOWIEK CZARNE");
    EXPECT_EQ(line(45), " SZACH MAT!");
    EXPECT_EQ(script.messages, "");
    // The report: the position as a position file, white's move, the result.
    EXPECT_EQ(script.report,
              "....k...\n....w...\n........\n........\n........\n...G....\n........\n....K...\n"
              "0 0 -1 -1 czarne\n1. e2d3\nSZACH MAT! black wins\n");
}

struct Castling {
    bool white;
    const char* keys;
    int king_from, king_to, rook_from, rook_to;
};

TEST_F(HumanTurn, CastlingIsWrittenOnTheBoardOnly) {
    const Castling cases[] = {
        {true, "e1g1 ", 15, 17, 18, 16},
        {true, "e1c1 ", 15, 13, 11, 14},
        {false, "e8g8 ", 85, 87, 88, 86},
        {false, "e8c8 ", 85, 83, 81, 84},
    };
    for (const Castling& c : cases) {
        SCOPED_TRACE(c.keys);
        setup(kCastle);
        // En-passant bytes that a made move would reset.
        WYJ[2] = 33;
        WYJ[3] = 66;
        Entry bp[16], cp[16];
        std::memcpy(bp, BP, sizeof bp);
        std::memcpy(cp, CP, sizeof cp);
        ASSERT_EQ(turn(c.white, c.keys), -1);
        const sbyte king = c.white ? WHITE_KING : BLACK_KING, rook = c.white ? WHITE_ROOK : BLACK_ROOK;
        EXPECT_EQ(PL[c.king_from], EMPTY);
        EXPECT_EQ(PL[c.rook_from], EMPTY);
        EXPECT_EQ(PL[c.king_to], king);
        EXPECT_EQ(PL[c.rook_to], rook);
        EXPECT_EQ(WYJ[c.white ? 0 : 1], 0);
        EXPECT_EQ(WYJ[c.white ? 1 : 0], 3);
        EXPECT_EQ(WYJ[2], 33);
        EXPECT_EQ(WYJ[3], 66);
        EXPECT_EQ(std::memcmp(bp, BP, sizeof bp), 0);
        EXPECT_EQ(std::memcmp(cp, CP, sizeof cp), 0);
    }
}

TEST_F(HumanTurn, RightsFollowKingAndCornerRooks) {
    const struct {
        bool white;
        const char* keys;
        int white_rights, black_rights;
    } cases[] = {
        {true, "a1b1 ", 1, 3}, {true, "h1g1 ", 2, 3}, {true, "e1f1 ", 0, 3},
        {true, "e1d1 ", 0, 3}, {true, "a2a3 ", 3, 3}, {false, "a8b8 ", 3, 1},
        {false, "h8f8 ", 3, 2}, {false, "e8f8 ", 3, 0}, {false, "h7h5 ", 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        setup(kCastle);
        ASSERT_EQ(turn(c.white, c.keys), -1);
        EXPECT_EQ(WYJ[0], c.white_rights);
        EXPECT_EQ(WYJ[1], c.black_rights);
    }
}

TEST_F(HumanTurn, TakingTheTypedMoveBackAsksAgain) {
    setup(START_POSITION);
    ASSERT_EQ(turn(true, "e2e4pd2d4 "), -1);
    EXPECT_EQ(PL[25], WHITE_PAWN);
    EXPECT_EQ(PL[45], EMPTY);
    EXPECT_EQ(PL[44], WHITE_PAWN);
    EXPECT_EQ(WYJ[2], 34);
    EXPECT_EQ(line(43), "d2-d4");
}

TEST_F(HumanTurn, TimeDialogueRepeatsOnNThenMoves) {
    setup(START_POSITION);
    ASSERT_EQ(turn(false, "g8f6t12\n34\nn5\n6\nt"), -1);
    EXPECT_EQ(T1, 5);
    EXPECT_EQ(T2, 6);
    EXPECT_EQ(PL[66], BLACK_KNIGHT);
    EXPECT_EQ(PL[87], EMPTY);
    EXPECT_TRUE(on_screen("czy dane poprawne t/n?"));
    EXPECT_TRUE(on_screen("T2:"));
}

// Esc is the normal way out: status 0, and the report holds the position
// without the typed move.
TEST_F(HumanTurn, EscEndsTheProgramWithoutMoving) {
    setup(START_POSITION);
    EXPECT_EQ(turn(true, "e2e4\x1b"), 0);
    EXPECT_EQ(PL[25], WHITE_PAWN);
    EXPECT_EQ(PL[45], EMPTY);
    EXPECT_EQ(script.messages, "");
    EXPECT_EQ(script.report, std::string(START_POSITION) + "game quit at white's move\n");
    setup(START_POSITION);
    ASSERT_EQ(turn(true, "e2e4 "), -1);
    skroctablice();
    EXPECT_EQ(turn(false, "e7e5\x1b"), 0);
    EXPECT_EQ(script.report,
              "wsghkgsw\npppppppp\n........\n........\n....P...\n........\nPPPP.PPP\nWSGHKGSW\n"
              "3 3 35 -1 czarne\n1. e2e4\ngame quit at black's move\n");
}

TEST_F(HumanTurn, GameOverWaitsForAKeyThenEnds) {
    const struct {
        bool white;
        const char* board;
        const char* message;
        const char* result;
    } cases[] = {
        // White's rook can take the king black left en prise.
        {true, "....k...\n........\n........\n........\n........\n........\n........\nK...W...\n0 0 -1 -1\n",
         " SZACH MAT!", "SZACH MAT! white wins\n"},
        {false, "k...W...\n........\n........\n........\n........\n........\n........\nK...w...\n0 0 -1 -1\n",
         " SZACH MAT!", "SZACH MAT! black wins\n"},
        // White's king and pawns are walled in by their own pieces and the edge.
        {true, "KP......\nPP......\n........\n........\n........\n........\n........\n.......k\n0 0 -1 -1\n",
         " PAT!", "PAT! white has no move\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        setup(c.board);
        // No key yet: the turn waits, and the script running dry says so.
        EXPECT_EQ(turn(c.white, ""), 1);
        EXPECT_EQ(line(45), c.message);
        setup(c.board);
        script.messages.clear();
        EXPECT_EQ(turn(c.white, "x"), 0);
        EXPECT_EQ(line(44), c.white ? "CZLOWIEK BIALE" : "CZLOWIEK CZARNE");
        EXPECT_EQ(line(45), c.message);
        EXPECT_EQ(script.messages, "");
        // The position as it was read (no move was made), then the result.
        std::string expected = c.board;
        if (!c.white) expected.insert(expected.size() - 1, " czarne");  // black was to move
        EXPECT_EQ(script.report, expected + c.result);
        // A key typed before the message was shown does not end the game.
        setup(c.board);
        script.typed_ahead = true;
        EXPECT_EQ(turn(c.white, "x|"), 1);
        script.typed_ahead = false;
    }
}

// Rights read from a file need not fit the board: the king is lifted from the
// square it stands on, never duplicated.
TEST_F(HumanTurn, CastlingWithTheKingOffItsHomeSquare) {
    // Rights from the file, king on d1: d1-g1 is no castling and no move;
    // the ordinary step d1-e1 then moves the king alone.
    setup("....k...\n........\n........\n........\n........\n........\n........\nW..K...W\n3 0 -1 -1\n");
    ASSERT_EQ(turn(true, "d1g1d1e1 "), -1);
    EXPECT_EQ(PL[14], EMPTY);
    EXPECT_EQ(PL[15], WHITE_KING);
    EXPECT_EQ(PL[18], WHITE_ROOK);
    EXPECT_EQ(PL[11], WHITE_ROOK);
    EXPECT_EQ(PL[16], EMPTY);
    EXPECT_EQ(WYJ[0], 0);
    // A king on f1 stepping onto g1 under a king-side right is an ordinary step.
    setup("....k...\n........\n........\n........\n........\n........\n........\nW....K.W\n1 0 -1 -1\n");
    ASSERT_EQ(turn(true, "f1g1 "), -1);
    EXPECT_EQ(PL[17], WHITE_KING);
    EXPECT_EQ(PL[18], WHITE_ROOK);
    EXPECT_EQ(PL[16], EMPTY);
}

// A plain king step onto g1 under stale rights, with no rook on h1, moves the
// king alone.
TEST_F(HumanTurn, KingStepOntoCastlingSquareWithoutRookIsPlain) {
    setup("....k...\n........\n........\n........\n........\n........\n........\n.....K..\n1 0 -1 -1\n");
    ASSERT_EQ(turn(true, "f1g1 "), -1);
    EXPECT_EQ(PL[16], EMPTY);
    EXPECT_EQ(PL[17], WHITE_KING);
    EXPECT_EQ(PL[18], EMPTY);
    EXPECT_EQ(WYJ[0], 0);
}

}  // namespace
