// The short move notation: always seven characters at the cursor.
#include <gtest/gtest.h>

#include <string>

#include "console/BIB1.h"
#include "tests/support/fixture.h"
#include "tests/support/script_backend.h"

using namespace drako;

namespace {

struct NotationCase {
    const char* position;
    bool white;
    int from;  // square of the moving piece
    // Destination square, or -1 for short castling and -2 for long.
    int x2;
    const char* expected;
};

// The display functions take an index into the piece list, not a square. The result is -1 when no
// piece stands on the square, and the test asserts against that before using it.
int index_of(const Entry* list, int count, int square) {
    for (int i = 0; i < count; i++)
        if (list[i][1] == square) return i;
    return -1;
}

TEST(Notation, Moves) {
    const char* const bishop_takes =
        "....k...\n.....p..\n........\n........\n..G.....\n........\n........\n....K...\n0 0 -1 -1\n";
    const char* const queen_takes =
        "...hk...\n........\n........\n........\n........\n........\n...P....\n....K...\n0 0 -1 -1\n";
    // The last number, 64, is the en-passant square d6. It is empty, so the expected text has a
    // blank where other captures have a colon.
    const char* const en_passant =
        "....k...\n........\n........\n...pP...\n........\n........\n........\n....K...\n0 0 -1 64\n";
    const char* const rook_takes =
        "w...k...\n........\n........\n........\n........\n........\n........\nW...K...\n0 0 -1 -1\n";
    // Squares are rank times ten plus file: c4 is 43 and f7 is 76. A pawn has a blank in place of
    // its letter.
    const NotationCase cases[] = {
        {START_POSITION, true, 17, 36, "S g1 f3"},
        {START_POSITION, true, 25, 45, "  e2 e4"},
        {START_POSITION, false, 72, 52, "  b7 b5"},
        {bishop_takes, true, 43, 76, "G c4:f7"},
        {queen_takes, false, 84, 24, "H d8:d2"},
        {en_passant, true, 55, 64, "  e5 d6"},
        {rook_takes, true, 11, 81, "W a1:a8"},
        {rook_takes, false, 81, 11, "W a8:a1"},
        {rook_takes, false, 85, 86, "K e8 f8"},
        {START_POSITION, true, 15, -1, "   0-0 "},
        {START_POSITION, true, 15, -2, "  0-0-0"},
        {START_POSITION, false, 85, -1, "   0-0 "},
        {START_POSITION, false, 85, -2, "  0-0-0"},
    };
    con::ScriptBackend script;
    con::set_backend(&script);
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(drako::testing::setup(c.position));
        // A fresh screen keeps the text of the previous case from passing for this one's.
        con::screen() = con::Screen{};
        con::gotoxy(60, 10);
        const int x1 = index_of(c.white ? BP : CP, c.white ? ILB : ILC, c.from);
        ASSERT_GE(x1, 0) << c.expected;
        if (c.white)
            wyswietlruchb(PL, BP, static_cast<sbyte>(x1), static_cast<sbyte>(c.x2));
        else
            wyswietlruchc(PL, CP, static_cast<sbyte>(x1), static_cast<sbyte>(c.x2));
        EXPECT_EQ(con::screen().text(10, 60, 66), c.expected);
        // The column proves that seven characters were written: 60 + 7 = 67. The text alone could
        // not show a missing final blank, as in "   0-0 ", because the screen is blank there
        // anyway.
        EXPECT_EQ(con::screen().x, 67) << c.expected;
        EXPECT_EQ(con::screen().y, 10) << c.expected;
    }
    con::set_backend(nullptr);
}

}  // namespace
