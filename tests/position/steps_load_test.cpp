// Step tables and reading position files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "position/INIC2.h"

using namespace drako;

namespace {

// Returns the targets of square a as a vector, cut at the count n[a]. The slots after the count
// are left out, so a test neither depends on them nor checks them. It serves the king tables and
// the knight tables alike.
std::vector<int> row(const sbyte (*t)[8], const sbyte* n, int a) {
    return std::vector<int>(t[a], t[a] + n[a]);
}

// The vectors are compared in order, so a table with the right squares in another order fails.
// From 44 the king's steps run +10, +11, +1, -9, -10, -11, -1, +9. A step that leaves the board is
// dropped and the rest close up: from 15 (e1) the three downward steps go, leaving 25, 26, 16, 14,
// 24.
TEST(StepTables, KingAndKnightTargetsInFixedOrder) {
    build_step_tables();
    EXPECT_EQ(row(KRO, ILK, 15), (std::vector<int>{25, 26, 16, 14, 24}));
    EXPECT_EQ(row(KRO, ILK, 44), (std::vector<int>{54, 55, 45, 35, 34, 33, 43, 53}));
    EXPECT_EQ(row(KRO, ILK, 11), (std::vector<int>{21, 22, 12}));
    EXPECT_EQ(row(KRO, ILK, 88), (std::vector<int>{78, 77, 87}));
    // The knight's steps run +21, +12, +19, +8, -12, -21, -19, -8. From 17 (g1) the second would
    // reach 29, on the frame, so 38, 36 and 25 remain.
    EXPECT_EQ(row(SKO, ILS, 17), (std::vector<int>{38, 36, 25}));
    EXPECT_EQ(row(SKO, ILS, 12), (std::vector<int>{33, 24, 31}));
    EXPECT_EQ(row(SKO, ILS, 44), (std::vector<int>{65, 56, 63, 52, 32, 23, 25, 36}));
    EXPECT_EQ(row(SKO, ILS, 81), (std::vector<int>{62, 73}));
}

// Counts the neighbours again from rank and file alone, without the step offsets, so an error in
// the tables is not repeated in the expected numbers.
TEST(StepTables, EveryPlayableSquareGetsExactlyItsOnBoardNeighbours) {
    build_step_tables();
    for (int i = 0; i < 64; i++) {
        const int a = TAB[i], r = a / 10, f = a % 10;
        int kings = 0, knights = 0;
        // Two squares each way is as far as a knight reaches, so this window holds both pieces'
        // targets.
        for (int dr = -2; dr <= 2; dr++) {
            for (int df = -2; df <= 2; df++) {
                const bool on = r + dr >= 1 && r + dr <= 8 && f + df >= 1 && f + df <= 8;
                if (!on) continue;
                // The larger distance is 1 for the eight king steps and 0 for the square itself.
                // The product is 2 only for a one-by-two step. For a1 this gives 3 king and 2
                // knight targets.
                if (std::max(std::abs(dr), std::abs(df)) == 1) kings++;
                if (std::abs(dr * df) == 2) knights++;
            }
        }
        EXPECT_EQ(ILK[a], kings) << a;
        EXPECT_EQ(ILS[a], knights) << a;
        // Looks at the file, where a step running over the board's edge would show: from h1 to a2
        // is seven files.
        for (int k = 0; k < ILK[a]; k++) EXPECT_EQ(std::abs(KRO[a][k] % 10 - f) <= 1, true);
    }
}

// Rank 8 comes first, so the first character lands on square 81. Small letters are black. Each
// rank takes nine characters with its line break, so the squares end after 72.
const std::string kStart =
    "wsghkgsw\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nWSGHKGSW\n3 3 -1 -1\n";

// The result together with the two arrays that parse_position writes, so a test can inspect them
// without touching the game's globals.
struct Parsed {
    LoadResult result;
    sbyte pl[100];
    sbyte wyj[4];
};

Parsed parse(const std::string& text) {
    Parsed p;
    // Fill values that show whether anything was written. RejectedFilesChangeNothing expects to
    // find exactly these after a refusal.
    std::fill(p.pl, p.pl + 100, OFF);
    std::fill(p.wyj, p.wyj + 4, 7);
    p.result = parse_position(text, p.pl, p.wyj);
    return p;
}

TEST(PositionFile, StartingPositionAndFlags) {
    Parsed p = parse(kStart);
    ASSERT_EQ(p.result.status, LoadStatus::Ok);
    EXPECT_EQ(p.pl[81], BLACK_ROOK);
    EXPECT_EQ(p.pl[84], BLACK_QUEEN);
    EXPECT_EQ(p.pl[85], BLACK_KING);
    EXPECT_EQ(p.pl[15], WHITE_KING);
    EXPECT_EQ(p.pl[12], WHITE_KNIGHT);
    EXPECT_EQ(p.pl[13], WHITE_BISHOP);
    EXPECT_EQ(p.pl[27], WHITE_PAWN);
    EXPECT_EQ(p.pl[55], EMPTY);
    // Square 0 is on the frame and must still read OFF after a successful load.
    EXPECT_EQ(p.pl[0], OFF);
    EXPECT_EQ(p.wyj[0], 3);
    EXPECT_EQ(p.wyj[2], -1);
    EXPECT_EQ(p.wyj[3], -1);
}

TEST(PositionFile, LayoutVariantsReadTheSame) {
    const Parsed ref = parse(kStart);
    std::string crlf;
    for (char c : kStart) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // No line breaks at all, and 255 for -1: both leave the same signed byte.
    const std::string one_line =
        "wsghkgswpppppppp................................PPPPPPPPWSGHKGSW 3 3 255 -1";
    // Ranks broken at odd places, since squares are counted and not lines.
    const std::string ragged =
        "wsghkgswppp\npp\nppp....................\n............\nPPPPPPPPWSGHKGSW\n\n3\n3\n-1 255";
    // An unknown character, even a space, fills one empty square: the third line still makes
    // eight. The first number may carry a plus sign.
    const std::string stray = "wsghkgsw\npppppppp\n.x9 -...\n........\n........\n........\nPPPPPPPP\nWSGHKGSW\n+3 3 -1 -1";
    for (const std::string& text : {crlf, one_line, ragged, stray}) {
        const Parsed p = parse(text);
        ASSERT_EQ(p.result.status, LoadStatus::Ok) << p.result.message;
        EXPECT_TRUE(std::equal(p.pl, p.pl + 100, ref.pl)) << text;
        EXPECT_TRUE(std::equal(p.wyj, p.wyj + 4, ref.wyj)) << text;
    }
}

TEST(PositionFile, StraySpaceShiftsTheRest) {
    const Parsed p = parse(" wsghkgs\nwpppppppp\n........\n........\n........\n........\nPPPPPPPP\nWSGHKGSW\n3 3 -1 -1");
    // Only 64 characters are squares: the last W stands where a number belongs.
    EXPECT_EQ(p.result.status, LoadStatus::Invalid);
    // The text is checked as well, since Invalid alone could come from another rule, such as the
    // piece counts.
    EXPECT_NE(p.result.message.find("not an integer"), std::string::npos);
}

// A UTF-8 byte-order mark before the squares is skipped. Read as squares it
// refused the standard position (the last rook stood where a number belongs)
// and shifted a position whose rank 1 ends in three empty squares by three.
// Only a whole mark is skipped; a part of one fills squares as before.
TEST(PositionFile, ByteOrderMarkIsSkipped) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string shifted = "....k...\n........\n........\n........\n........\n........\n........\nK...W...\n0 0 -1 -1\n";
    for (const std::string& text : {kStart, shifted}) {
        const Parsed ref = parse(text);
        // The plain text has to load first. Two refused parses would both keep their fill values
        // and compare equal.
        ASSERT_EQ(ref.result.status, LoadStatus::Ok) << ref.result.message;
        const Parsed p = parse(bom + text);
        ASSERT_EQ(p.result.status, LoadStatus::Ok) << p.result.message;
        EXPECT_TRUE(std::equal(p.pl, p.pl + 100, ref.pl)) << text;
        EXPECT_TRUE(std::equal(p.wyj, p.wyj + 4, ref.wyj)) << text;
    }
    // Two bytes of a mark are two squares: the last two dots stand where the
    // first number belongs.
    const Parsed part = parse("\xEF\xBB" + shifted);
    EXPECT_EQ(part.result.status, LoadStatus::Invalid);
    // White's castling rights are the first of the four numbers, so the leftover dots are reported
    // under that name.
    EXPECT_NE(part.result.message.find("white's castling rights is not an integer"), std::string::npos);
}

// The word after the four numbers: czarne puts black to move; anything
// else, or nothing, leaves white to move. A report's moves after the numbers
// are not read as the word.
TEST(PositionFile, BlackToMoveAfterTheNumbers) {
    // Eight ranks of nine characters: the board with its last line break, to which each row adds
    // its own numbers.
    const std::string board(kStart.begin(), kStart.begin() + 72);
    // The word must match whole and in small letters: czarnee and CZARNE both leave white to move.
    const struct {
        std::string text;
        bool white;
    } cases[] = {
        {board + "3 3 -1 -1 czarne\n", false},
        {board + "3 3 -1 -1\nczarne\n1. e2e4\n", false},
        {board + "3 3 -1 -1 czarne", false},
        {board + "3 3 -1 -1\n", true},
        {board + "3 3 -1 -1", true},
        {board + "3 3 -1 -1 biale\n", true},
        {board + "3 3 -1 -1 czarnee\n", true},
        {board + "3 3 -1 -1 CZARNE\n", true},
        {board + "3 3 -1 -1\n1. e2e4 e7e5\ngame quit at white's move\n", true},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.text);
        ASSERT_EQ(p.result.status, LoadStatus::Ok) << c.text;
        EXPECT_EQ(p.result.white_to_move, c.white) << c.text;
        // The last number must come out the same whether or not a word follows it.
        EXPECT_EQ(p.wyj[3], -1) << c.text;
    }
}

TEST(PositionFile, FlagBytesKeepTheLowEightBits) {
    const std::string board(kStart.begin(), kStart.begin() + 72);
    // 259 is 256 + 3 and -253 is -256 + 3, so both keep 3. The last number does not fit in 64
    // bits, yet it must be neither refused nor cut to the largest integer, whose low byte would
    // give -1 instead of 0.
    const Parsed p = parse(board + "259 -253 255 1000000000000000000000000");
    ASSERT_EQ(p.result.status, LoadStatus::Ok);
    EXPECT_EQ(p.wyj[0], 3);
    EXPECT_EQ(p.wyj[1], 3);
    EXPECT_EQ(p.wyj[2], -1);
    EXPECT_EQ(p.wyj[3], 0);  // 10^24 is a multiple of 256
}

TEST(PositionFile, RejectedFilesChangeNothing) {
    const std::string board(kStart.begin(), kStart.begin() + 72);
    // Each row breaks one rule. The second white king replaces a pawn, so the total stays at 16
    // and only the king count is wrong.
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"wsghkgsw\npppp", "64 squares"},
        {board, "white's castling rights"},
        {board + "3 3 -1", "black's en-passant square"},
        {board + "3 x -1 -1", "not an integer"},
        {board + "3 3 -1 --1", "not an integer"},
        {board + "3 3 1.5 -1", "not an integer"},
        {"wsghkgsw\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nWSGH.GSW\n3 3 -1 -1", "white has 0 kings"},
        {"wsghkgsw\npppppppp\n........\n........\n........\n........\nPPPPKPPP\nWSGHKGSW\n3 3 -1 -1", "white has 2 kings"},
        {"wsghkgsw\npppppppp\n........\n........\n........\n....P...\nPPPPPPPP\nWSGHKGSW\n3 3 -1 -1", "white has 17 pieces"},
        {"wsghkgsw\nppppkppp\n........\n........\n........\n........\nPPPPPPPP\nWSGHKGSW\n3 3 -1 -1", "black has 2 kings"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.text);
        EXPECT_EQ(p.result.status, LoadStatus::Invalid) << c.text;
        // Only part of the message is compared, so the wording around it may change.
        EXPECT_NE(p.result.message.find(c.says), std::string::npos) << p.result.message;
        // The arrays must be written only once the whole text has been accepted, so a fault in the
        // last number still leaves every square as it was.
        EXPECT_TRUE(std::all_of(p.pl, p.pl + 100, [](sbyte v) { return v == OFF; }));
        EXPECT_TRUE(std::all_of(p.wyj, p.wyj + 4, [](sbyte v) { return v == 7; }));
    }
}

TEST(PositionFile, LoadReadsTheFileAndReportsWhatIsWrong) {
    // Empties the global board that load writes to, so the check of PL[15] after the bad file
    // means something.
    reset_state();
    const std::string dir = ::testing::TempDir();
    const std::string good = dir + "/good-plansza.txt", bad = dir + "/bad-plansza.txt";
    // The temporary stream closes at the end of its statement, so the text is on disk before load
    // opens the file.
    std::ofstream(good) << kStart;
    std::ofstream(bad) << "wsghkgsw\n";
    // A file that is not there has a status of its own, apart from one that exists but cannot be
    // used.
    EXPECT_EQ(load((dir + "/no-such-file.txt").c_str()).status, LoadStatus::Missing);
    const LoadResult r = load(bad.c_str());
    EXPECT_EQ(r.status, LoadStatus::Invalid);
    // The message carries the path, so a user can tell which file was refused.
    EXPECT_NE(r.message.find(bad), std::string::npos);
    EXPECT_EQ(PL[15], EMPTY);  // nothing half-loaded
    EXPECT_EQ(load(dir.c_str()).status, LoadStatus::Invalid);  // a directory cannot be read
    ASSERT_EQ(load(good.c_str()).status, LoadStatus::Ok);
    EXPECT_EQ(PL[15], WHITE_KING);
    EXPECT_EQ(WYJ[1], 3);
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

}  // namespace
