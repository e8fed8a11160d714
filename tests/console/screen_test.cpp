// The screen model and the console operations: the shared cursor, the two
// kinds of line end, wrap and scroll, colours, keys and number input.
#include <gtest/gtest.h>

#include <string>

#include "console/BIB1.h"
#include "tests/support/script_backend.h"

using namespace drako;

namespace {

// A script that also counts beeps.
class BeepingScript : public con::ScriptBackend {
public:
    // Starts at 0 in every test, since each test gets its own fixture and script.
    int beeps = 0;
    void beep() override { beeps++; }
};

// The screen and the backend are global, so each test starts by resetting both and ends by
// detaching the script, which is destroyed with the fixture.
class Console : public ::testing::Test {
protected:
    BeepingScript script;

    void SetUp() override {
        con::set_backend(&script);
        con::screen() = con::Screen{};
        // This comes before clrscr because clrscr fills the screen with the current colours, which
        // textmode resets.
        con::textmode(64);
        con::clrscr();
    }
    void TearDown() override { con::set_backend(nullptr); }

    // Both columns are inclusive and count from 1.
    static std::string row(int y, int from = 1, int to = con::WIDTH) { return con::screen().text(y, from, to); }
    static int cx() { return con::screen().x; }
    static int cy() { return con::screen().y; }
    static std::string blanks(int n) { return std::string(n, ' '); }
};

TEST_F(Console, ConsoleAndStandardOutputShareOneCursor) {
    con::gotoxy(5, 3);
    con::cprintf("ab");
    con::printf("cd");
    con::putch('e');
    // Five characters from column 5 end at 9, which leaves the cursor at 10. Columns 4 and 10 are
    // read as well, to show that nothing spilled over.
    EXPECT_EQ(row(3, 4, 10), " abcde ");
    EXPECT_EQ(cx(), 10);
    EXPECT_EQ(cy(), 3);
}

TEST_F(Console, GotoxyOffTheScreenLeavesTheCursor) {
    const int places[][2] = {{0, 5}, {81, 5}, {10, 0}, {10, 51}, {-1, -1}, {200, 20}};
    for (const auto& p : places) {
        // A known position is set before each bad one, so a partly applied move, such as the row
        // alone, would show.
        con::gotoxy(7, 9);
        con::gotoxy(p[0], p[1]);
        EXPECT_EQ(cx(), 7) << p[0] << "," << p[1];
        EXPECT_EQ(cy(), 9) << p[0] << "," << p[1];
    }
    con::gotoxy(80, 50);
    EXPECT_EQ(cx(), 80);
    EXPECT_EQ(cy(), 50);
}

TEST_F(Console, LineEndsOfConsoleAndStandardOutputDiffer) {
    con::gotoxy(5, 2);
    con::cprintf("a\nb");
    EXPECT_EQ(row(2, 5, 5), "a");
    // For cprintf a newline only moves down: after the 'a' in column 5 the cursor is in column 6,
    // and 'b' lands there. It takes "\r" to return to column 1.
    EXPECT_EQ(row(3, 1, 6), blanks(5) + "b");
    con::cprintf("\rc");
    EXPECT_EQ(row(3, 1, 2), "c ");
    con::gotoxy(5, 10);
    con::printf("a\nb");
    // For printf a newline also returns to column 1.
    EXPECT_EQ(row(11, 1, 2), "b ");
    EXPECT_EQ(cx(), 2);
    EXPECT_EQ(cy(), 11);
}

TEST_F(Console, BeepMakesNoMark) {
    con::gotoxy(3, 3);
    // The bell character goes to the backend and takes no column, so 'y' follows 'x' directly.
    con::cprintf("x\ay");
    EXPECT_EQ(script.beeps, 1);
    EXPECT_EQ(row(3, 3, 5), "xy ");
}

TEST_F(Console, TextWrapsAtTheRightEdge) {
    con::gotoxy(79, 1);
    con::cprintf("xyz");
    EXPECT_EQ(row(1, 79, 80), "xy");
    EXPECT_EQ(row(2, 1, 2), "z ");
    EXPECT_EQ(cx(), 2);
    EXPECT_EQ(cy(), 2);
    // Writing column 80 alone moves to the next row, even before more text.
    con::gotoxy(80, 5);
    con::putch('q');
    EXPECT_EQ(cx(), 1);
    EXPECT_EQ(cy(), 6);
    // Longer than any formatting buffer: every character still arrives.
    con::gotoxy(1, 10);
    con::printf("%s", std::string(700, 'w').c_str());
    // 700 is 8 * 80 + 60: rows 10 to 17 are full, and row 18 takes the last 60, leaving the cursor
    // in column 61.
    EXPECT_EQ(row(18), std::string(60, 'w') + blanks(20));
    EXPECT_EQ(cy(), 18);
    EXPECT_EQ(cx(), 61);
}

TEST_F(Console, TheScreenScrollsUpAtTheBottom) {
    con::gotoxy(1, 2);
    con::printf("second");
    con::gotoxy(1, 50);
    con::textattr(0x1E);
    con::cprintf("last\n");
    EXPECT_EQ(row(1, 1, 6), "second");
    EXPECT_EQ(row(49, 1, 4), "last");
    EXPECT_EQ(row(50), blanks(80));
    // The row that scrolls in takes the current colours.
    EXPECT_EQ(con::screen().at(1, 50).attr, 0x1E);
    EXPECT_EQ(cy(), 50);
    // "last" ends with the cursor in column 5, and the cprintf newline keeps that column through
    // the scroll.
    EXPECT_EQ(cx(), 5);
    // Filling the bottom right corner scrolls as well.
    con::gotoxy(80, 50);
    con::putch('!');
    // The character is written on row 50 first and then carried up to row 49 by the scroll.
    EXPECT_EQ(row(49, 80, 80), "!");
    EXPECT_EQ(cx(), 1);
    EXPECT_EQ(cy(), 50);
}

TEST_F(Console, TextmodeKeepsTheTextAndResetsTheColours) {
    con::textattr(0x4E);
    con::gotoxy(10, 10);
    con::cprintf("kept");
    con::textmode(64);
    EXPECT_EQ(row(10, 10, 13), "kept");
    // Cells already written keep their own colours; only the colour for later writing is reset.
    EXPECT_EQ(con::screen().at(10, 10).attr, 0x4E);
    EXPECT_EQ(con::screen().attr, con::INITIAL_ATTR);
}

TEST_F(Console, ClrscrFillsWithTheCurrentColoursAndHomes) {
    con::gotoxy(30, 30);
    con::cprintf("gone");
    con::textattr(0x3A);
    con::clrscr();
    EXPECT_EQ(cx(), 1);
    EXPECT_EQ(cy(), 1);
    for (int y = 1; y <= con::HEIGHT; y++)
        for (int x = 1; x <= con::WIDTH; x++) {
            ASSERT_EQ(con::screen().at(x, y).ch, ' ');
            ASSERT_EQ(con::screen().at(x, y).attr, 0x3A);
        }
}

// The low four bits hold the text colour and the high four the background: 0x12 with text colour
// 14 becomes 0x1E, and with background 3 then 0x3E.
TEST_F(Console, ColourSettersChangeTheirHalfOnly) {
    con::textattr(0x12);
    con::textcolor(14);
    EXPECT_EQ(con::screen().attr, 0x1E);
    con::textbackground(3);
    EXPECT_EQ(con::screen().attr, 0x3E);
    con::putch('c');
    con::printf("p");
    EXPECT_EQ(con::screen().at(1, 1).attr, 0x3E);
    EXPECT_EQ(con::screen().at(2, 1).attr, 0x3E);
}

TEST_F(Console, KbhitLeavesTheKeyForGetch) {
    script.push("xy");
    EXPECT_NE(con::kbhit(), 0);
    EXPECT_NE(con::kbhit(), 0);
    EXPECT_EQ(con::getch(), 'x');
    EXPECT_EQ(con::getch(), 'y');
    // With no keys left kbhit throws instead of returning 0; otherwise a loop polling for a key
    // would never end.
    EXPECT_THROW(con::kbhit(), con::Exit);
}

TEST_F(Console, GetchDoesNotEcho) {
    script.push("a");
    EXPECT_EQ(con::getch(), 'a');
    EXPECT_EQ(row(1), blanks(80));
    EXPECT_EQ(cx(), 1);
}

// Where the first line is not a valid number, a good one follows it, and the result must be the
// later value. 2147483648 is one above the largest 32-bit int, so it is refused although the
// variable is a long.
TEST_F(Console, ScanfAcceptsOnlyWholeNumbersThatFitAnInt) {
    const struct {
        const char* keys;
        long value;
    } cases[] = {
        {"42\n", 42},
        {"-7\r", -7},
        {"+8\n", 8},
        {" 9 \n", 9},
        {"2147483647\n", 2147483647L},
        {"-2147483648\n", -2147483648L},
        {"2147483648\n1\n", 1},
        {"\n\n3\n", 3},
        {"12a\n5\n", 5},
        {"-\n6\n", 6},
        {"99999999999999999999\n4\n", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        con::clrscr();
        script.push(c.keys);
        long v = -1;
        EXPECT_EQ(con::scanf("%d", &v), 1);
        EXPECT_EQ(v, c.value);
    }
}

TEST_F(Console, ScanfRetypesARejectedLineInTheSamePlace) {
    con::gotoxy(10, 5);
    con::textattr(0x1F);
    script.push("12a\n7\n");
    long v = 0;
    con::scanf("%d", &v);
    EXPECT_EQ(v, 7);
    // The 7 stands where the 1 of "12a" was, and the rest of the rejected text is gone.
    EXPECT_EQ(row(5, 9, 13), " 7   ");
    EXPECT_EQ(con::screen().at(10, 5).attr, 0x1F);
    // Enter moves to the start of the next line.
    EXPECT_EQ(cx(), 1);
    EXPECT_EQ(cy(), 6);
}

TEST_F(Console, ScanfBackspaceErasesAtTheCursor) {
    const char* const erase_keys[] = {"\b", "\x7f"};
    for (const char* bs : erase_keys) {
        con::clrscr();
        con::gotoxy(3, 3);
        // The third erase finds nothing left and must not move left of column 3. Then "42" loses
        // its 2 and gains a 3, giving 43. Both key codes for Backspace are tried.
        script.push(std::string("19") + bs + bs + bs + "42" + bs + "3\n");
        long v = 0;
        con::scanf("%d", &v);
        EXPECT_EQ(v, 43);
        EXPECT_EQ(row(3, 1, 6), "  43  ");
    }
}

TEST_F(Console, ScanfEchoSurvivesAScroll) {
    // Typed at the bottom right: the echo wraps and scrolls, and Backspace
    // still finds the characters where they went.
    con::gotoxy(79, 50);
    // The 1 and 2 fill columns 79 and 80, the screen scrolls, and the 3 lands in column 1 of the
    // new row 50. Four erases remove all three and try one more, so the 5 goes to column 79 of row
    // 49.
    script.push("123\b\b\b\b5\n");
    long v = 0;
    con::scanf("%d", &v);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(row(49, 79, 80), "5 ");
    EXPECT_EQ(row(50, 1, 3), "   ");
}

TEST_F(Console, ScanfShowsTheScreenBeforeEachKey) {
    struct Seen {
        std::string rows;
    } seen;
    script.ctx = &seen;
    // The hook is a plain function pointer, so the lambda captures nothing and reaches its state
    // through ctx.
    script.on_wait = [](const con::Screen& s, void* ctx) {
        static_cast<Seen*>(ctx)->rows += s.text(1, 1, 3) + "|";
    };
    script.push("12\n");
    long v = 0;
    con::scanf("%d", &v);
    // Three keys make three waits, and the last, before Enter, already shows both digits.
    EXPECT_EQ(seen.rows, "   |1  |12 |");
}

TEST_F(Console, AbortEndsWithStatusThreeAndTheMessage) {
    try {
        con::abort();
        FAIL() << "abort returned";
    } catch (const con::Exit& e) {
        EXPECT_EQ(e.status, 3);
    }
    EXPECT_EQ(script.messages, "Abnormal program termination\n");
}

// Nothing could ever supply a key here, so both calls throw instead of waiting forever.
TEST_F(Console, WithoutABackendWaitingForAKeyEndsTheRun) {
    con::set_backend(nullptr);
    EXPECT_THROW(con::getch(), con::Exit);
    EXPECT_THROW(con::kbhit(), con::Exit);
}

TEST_F(Console, GettimeGivesATimeOfDay) {
    // Starting from -1 shows that gettime fills every field.
    con::Time t{-1, -1, -1, -1};
    con::gettime(&t);
    EXPECT_GE(t.hour, 0);
    EXPECT_LE(t.hour, 23);
    EXPECT_GE(t.minute, 0);
    EXPECT_LE(t.minute, 59);
    EXPECT_GE(t.second, 0);
    // The upper limit is 60, not 59, because a clock may report a leap second.
    EXPECT_LE(t.second, 60);
    EXPECT_GE(t.hund, 0);
    EXPECT_LE(t.hund, 99);
}

}  // namespace
