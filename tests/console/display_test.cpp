// The board display on the in-memory screen: glyphs, colours, labels, the
// cursor left for the evaluation line, and the screen around the board.
#include <gtest/gtest.h>

#include <string>

#include "console/BIB1.h"
#include "console/terminal.h"
#include "tests/support/fixture.h"
#include "tests/support/script_backend.h"

using namespace drako;

namespace {

class Display : public ::testing::Test {
protected:
    con::ScriptBackend script;

    void SetUp() override {
        con::set_backend(&script);
        con::screen() = con::Screen{};
    }
    void TearDown() override { con::set_backend(nullptr); }

    static void board(const char* text) {
        ASSERT_NO_FATAL_FAILURE(drako::testing::setup(text, 0));  // the board alone, no rebuild
    }
    // Column and row of the top-left cell of a square.
    static int left(int square) { return 7 * (square % 10 - 1) + 1; }
    static int top(int square) { return 5 * (8 - square / 10) + 1; }
    // The block of a square, '+' for a set cell and '.' for a blank.
    static std::string block(int square) {
        std::string out;
        for (int r = 0; r < 5; r++) {
            for (int c = 0; c < 7; c++) {
                const char ch = con::screen().at(left(square) + c, top(square) + r).ch;
                out += ch == '+' ? '+' : ch == ' ' ? '.' : '?';
            }
            out += '/';
        }
        return out;
    }
};

const char* const kKings = "....k...\n........\n........\n........\n........\n........\n........\n....K...\n0 0 -1 -1\n";

TEST_F(Display, WhiteKingOnE1) {
    board(kKings);
    WYSWIETL(PL);
    const con::Screen& s = con::screen();
    EXPECT_EQ(s.text(36, 29, 35), "   ++  ");
    EXPECT_EQ(s.text(37, 29, 35), " ++++++");
    for (int x = 32; x <= 33; x++) EXPECT_EQ(s.at(x, 36).attr, 65) << x;
    for (int x = 30; x <= 35; x++) EXPECT_EQ(s.at(x, 37).attr, 65) << x;
    for (int y = 36; y <= 40; y++)
        for (int x = 29; x <= 35; x++)
            if (s.at(x, y).ch == ' ') {
                EXPECT_EQ((s.at(x, y).attr >> 4) & 7, 2) << x << "," << y;
            }
}

// Every glyph in both colours, compared with its picture; blank cells take
// the square's colour whatever piece stands on it.
TEST_F(Display, StartingPositionGlyphsAndColours) {
    board(START_POSITION);
    WYSWIETL(PL);
    struct Glyph {
        int square;
        const char* picture;
    };
    const Glyph glyphs[] = {
        {15, "...++../.++++++/...++../...++../..++++./"},  // king
        {25, "......./...+.../..+++../..+++../......./"},  // pawn
        {12, "..+++../.+++++./.++..+./.+++.../..++.../"},  // knight
        {13, "...+.../..+++../...+.../..+++../.+++++./"},  // bishop
        {11, "......./.+.+.+./.+++++./.+++++./.+++++./"},  // rook
        {14, ".+.+.+./..+++../...+.../..+++../.+++++./"},  // queen
        {44, "......./......./......./......./......./"},  // empty
    };
    for (const auto& g : glyphs) {
        EXPECT_EQ(block(g.square), g.picture) << g.square;
        const int black = g.square + (g.square / 10 == 1 ? 70 : 50);
        if (g.square != 44) {
            EXPECT_EQ(block(black), g.picture) << black;
        }
    }
    for (int rank = 1; rank <= 8; rank++) {
        for (int file = 1; file <= 8; file++) {
            const int sq = 10 * rank + file;
            const int background = (file + rank) % 2 == 0 ? 2 : 3;
            for (int r = 0; r < 5; r++) {
                for (int c = 0; c < 7; c++) {
                    const con::Cell& cell = con::screen().at(left(sq) + c, top(sq) + r);
                    if (cell.ch == '+') {
                        EXPECT_EQ(cell.attr, rank <= 2 ? 65 : 71) << sq;
                    } else {
                        EXPECT_EQ((cell.attr >> 4) & 7, background) << sq;
                    }
                }
            }
        }
    }
}

TEST_F(Display, CornerColours) {
    board(kKings);
    WYSWIETL(PL);
    const con::Screen& s = con::screen();
    EXPECT_EQ((s.at(1, 36).attr >> 4) & 7, 2);   // a1
    EXPECT_EQ((s.at(50, 1).attr >> 4) & 7, 2);   // h8
    EXPECT_EQ((s.at(50, 36).attr >> 4) & 7, 3);  // h1
    EXPECT_EQ((s.at(1, 1).attr >> 4) & 7, 3);    // a8
}

TEST_F(Display, LabelsAndCursor) {
    board(kKings);
    WYSWIETL(PL);
    const con::Screen& s = con::screen();
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(s.at(7 * k + 4, 41).ch, 'A' + k);
        EXPECT_EQ(s.at(7 * k + 4, 41).attr, 14);
        EXPECT_EQ(s.at(58, 5 * k + 3).ch, '8' - k);
        EXPECT_EQ(s.at(58, 5 * k + 3).attr, 14);
    }
    EXPECT_EQ(s.x, 59);
    EXPECT_EQ(s.y, 38);
    EXPECT_EQ(s.attr, 14);
}

// Text around the board survives, and a second drawing changes nothing.
TEST_F(Display, LeavesTheRestOfTheScreenAndIsIdempotent) {
    board(START_POSITION);
    con::Screen& s = con::screen();
    for (auto& row : s.cell)
        for (auto& c : row) c = con::Cell{'x', 0x1E};
    WYSWIETL(PL);
    for (int y = 1; y <= con::HEIGHT; y++) {
        for (int x = 1; x <= con::WIDTH; x++) {
            const bool on_board = x <= 56 && y <= 40;
            const bool label = (y == 41 && x % 7 == 4 && x <= 53) || (x == 58 && y % 5 == 3 && y <= 38);
            const con::Cell& c = s.at(x, y);
            if (on_board) {
                EXPECT_TRUE(c.ch == '+' || c.ch == ' ') << x << "," << y;
            } else if (!label) {
                EXPECT_EQ(c.ch, 'x') << x << "," << y;
                EXPECT_EQ(c.attr, 0x1E) << x << "," << y;
            }
        }
    }
    const con::Screen first = s;
    WYSWIETL(PL);
    for (int y = 1; y <= con::HEIGHT; y++)
        for (int x = 1; x <= con::WIDTH; x++) {
            EXPECT_EQ(s.at(x, y).ch, first.at(x, y).ch) << x << "," << y;
            EXPECT_EQ(s.at(x, y).attr, first.at(x, y).attr) << x << "," << y;
        }
}

// Without colours the board still reads: the light squares' blanks (cyan)
// are reverse video and the dark ones (green) plain; white's pieces (blue on
// red) are reverse and black's (grey on red) plain; text on black stays as
// it was, bright colours bold. The attributes are the ones the board draws.
TEST(MonoDisplay, SquaresAndSidesDiffer) {
    const struct {
        int attr;
        char ch;
        bool reverse, bold;
    } cases[] = {
        {0x37, ' ', true, false},   // a light square's blank beside a black piece
        {0x31, ' ', true, false},   // and beside a white one
        {0x27, ' ', false, false},  // a dark square's blanks
        {0x21, ' ', false, false},
        {65, '+', true, false},     // white's piece
        {71, '+', false, false},    // black's piece
        {0x0E, 'A', false, true},   // the yellow labels
        {0x07, 'x', false, false},  // grey text
        {0x0F, 'x', false, true},
        {0x70, ' ', true, false},   // a grey background
    };
    for (const auto& c : cases) {
        const con::MonoLook look = con::mono_look(static_cast<std::uint8_t>(c.attr), c.ch);
        EXPECT_EQ(look.reverse, c.reverse) << c.attr << " '" << c.ch << "'";
        EXPECT_EQ(look.bold, c.bold) << c.attr << " '" << c.ch << "'";
    }
}

}  // namespace
