// Piece-list rebuild, piece values, material sum and making moves on copies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "position/INIC2.h"
#include "tests/support/fixture.h"

using namespace drako;
using drako::testing::setup;

namespace {

const std::string kStart =
    "wsghkgsw\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nWSGHKGSW\n3 3 -1 -1\n";

std::vector<int> arr(const sbyte* a, int n) { return std::vector<int>(a, a + n); }

TEST(Rebuild, InitialPositionListsAndIndexArrays) {
    setup(kStart);
    const int squares[16] = {12, 13, 16, 17, 11, 14, 18, 21, 22, 23, 24, 25, 26, 27, 28, 15};
    const int codes[16] = {WHITE_KNIGHT, WHITE_BISHOP, WHITE_BISHOP, WHITE_KNIGHT, WHITE_ROOK, WHITE_QUEEN, WHITE_ROOK, WHITE_PAWN, WHITE_PAWN, WHITE_PAWN, WHITE_PAWN, WHITE_PAWN, WHITE_PAWN, WHITE_PAWN, WHITE_PAWN, WHITE_KING};
    ASSERT_EQ(ILB, 16);
    ASSERT_EQ(ILC, 16);
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(BP[i][0], codes[i]) << i;
        EXPECT_EQ(BP[i][1], squares[i]) << i;
        EXPECT_EQ(CP[i][0], codes[i] + 8) << i;
        EXPECT_EQ(CP[i][1], squares[i] + (i >= 7 && i < 15 ? 50 : 70)) << i;
    }
    EXPECT_EQ(KROLB, 15);
    EXPECT_EQ(KROLC, 15);
    EXPECT_EQ(arr(SKOCB, ILESB), (std::vector<int>{0, 3}));
    EXPECT_EQ(arr(GONIB, ILEGB), (std::vector<int>{1, 2}));
    EXPECT_EQ(arr(WIEZB, ILEWB), (std::vector<int>{4, 6}));
    EXPECT_EQ(arr(HETMB, ILEHB), (std::vector<int>{5}));
    EXPECT_EQ(arr(PIONB, ILEPB), (std::vector<int>{7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(arr(SKOCC, ILESC), (std::vector<int>{0, 3}));
    EXPECT_EQ(ILEPC, 8);
    EXPECT_EQ(WART[WHITE_PAWN], 100);
    EXPECT_EQ(WART[WHITE_KNIGHT], 300);
    EXPECT_EQ(WART[WHITE_BISHOP], 310);
    EXPECT_EQ(WART[WHITE_ROOK], 500);
    EXPECT_EQ(WART[WHITE_QUEEN], 900);
    EXPECT_EQ(WART[BLACK_QUEEN], -900);
    EXPECT_EQ(WART[BLACK_KING], -10000);
    EXPECT_EQ(WART[0], 0);
    EXPECT_EQ(OCENAMAT(PL), 0);
}

TEST(Rebuild, UnusedEntriesAndFrame) {
    setup("....k...\n........\n........\n........\n........\n........\n........\n....K..H\n0 0 -1 -1");
    EXPECT_EQ(ILB, 2);
    EXPECT_EQ(BP[0][0], WHITE_QUEEN);  // queens and rooks come before the king
    EXPECT_EQ(KROLB, 1);
    EXPECT_EQ(BP[2][0], -3);  // 253 as a signed byte
    EXPECT_EQ(CP[1][1], -3);
    for (int s : {0, 9, 10, 19, 90, 99}) EXPECT_EQ(PL[s], OFF);
}

TEST(Rebuild, ManyQueensAllListedInOrder) {
    setup("k.......\n........\n........\n........\n........\n........\nHHHHHHHH\nHHHHHHHK\n0 0 -1 -1");
    ASSERT_EQ(ILEHB, 15);
    for (int i = 0; i < 15; i++) EXPECT_EQ(HETMB[i], i);
    EXPECT_EQ(KROLB, 15);
}

TEST(Rebuild, ValuesScaleWithTheBalanceOfThePreviousValues) {
    // White a knight ahead: m = 300 gives b = -3, then m = 294 gives b = -2, then it stays.
    setup("wsghkgsw\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nWSGHKGSW\n3 3 -1 -1");
    PL[82] = EMPTY;
    EXPECT_EQ(OCENAMAT(PL), 300);
    const int expected[] = {294, 296, 296, 296};
    for (int knight : expected) {
        skroctablice();
        EXPECT_EQ(WART[WHITE_KNIGHT], knight);
        EXPECT_EQ(WART[BLACK_KNIGHT], -knight);
    }
    EXPECT_EQ(WART[WHITE_PAWN], 98);
    EXPECT_EQ(WART[WHITE_QUEEN], 890);
}

TEST(Rebuild, ScalingTruncatesTowardZero) {
    for (const auto& [m, b] : std::vector<std::pair<int, int>>{{250, -2}, {-250, 2}, {99, 0}, {-99, 0}}) {
        setup("....k...\n........\n........\n........\n........\n........\n........\n....K...\n0 0 -1 -1");
        WART[WHITE_KING] = 10000 + m;  // a balance of m with the previous values
        skroctablice();
        EXPECT_EQ(WART[WHITE_PAWN], 100 + b) << m;
        EXPECT_EQ(WART[BLACK_ROOK], -500 - 3 * b) << m;
    }
}

TEST(Rebuild, CaptureGainsFollowEveryChangeOfTheValues) {
    // Each gain is the value taken less its distance discount, for every
    // code and factor, after clearing the values and after each rebuild.
    auto expect_gains = [](const char* when) {
        for (int f = 0; f < GAIN_ROWS; f++)
            for (int code = 0; code < 22; code++)
                ASSERT_EQ(CAPTURE_GAIN[f][code], -WART[code] + (WART[code] >> 7) * f) << when << " " << f << " " << code;
    };
    setup(kStart);
    PL[82] = EMPTY;  // white a knight ahead: each rebuild changes the values
    for (int i = 0; i < 3; i++) {
        skroctablice();
        expect_gains("rebuild");
    }
    EXPECT_EQ(CAPTURE_GAIN[3][BLACK_QUEEN], 890 - 21);
    clear_piece_values();
    expect_gains("cleared");
    EXPECT_EQ(CAPTURE_GAIN[3][BLACK_QUEEN], 0);
}

// A position for the make-move cases: white to move unless stated.
const std::string kMoves =
    "....kw..\n"
    "....P...\n"
    "........\n"
    "...pP...\n"
    "........\n"
    "..s.....\n"
    "....P..p\n"
    "....K.S.\n"
    "3 3 -1 64";

struct Made {
    sbyte pl[100];
    Entry bp[16], cp[16];
    sbyte wyj[4];
    int result;
};

int index_at(const Entry* list, int count, int sq) {
    for (int i = 0; i < count; i++)
        if (list[i][1] == sq) return i;
    return -1;
}

Made make(bool white, int from, int to) {
    Made m;
    std::memset(&m, 0x55, sizeof m);
    sbyte pl0[100];
    Entry bp0[16], cp0[16];
    sbyte wyj0[4];
    std::memcpy(pl0, PL, 100);
    std::memcpy(bp0, BP, sizeof BP);
    std::memcpy(cp0, CP, sizeof CP);
    std::memcpy(wyj0, WYJ, 4);
    const sbyte x1 = static_cast<sbyte>(index_at(white ? BP : CP, white ? ILB : ILC, from));
    m.result = white ? NOWAPLB(PL, m.pl, BP, m.bp, CP, m.cp, WYJ, m.wyj, x1, static_cast<sbyte>(to))
                     : NOWAPLC(PL, m.pl, BP, m.bp, CP, m.cp, WYJ, m.wyj, x1, static_cast<sbyte>(to));
    EXPECT_EQ(std::memcmp(pl0, PL, 100), 0);  // the source is never touched
    EXPECT_EQ(std::memcmp(bp0, BP, sizeof BP), 0);
    EXPECT_EQ(std::memcmp(cp0, CP, sizeof CP), 0);
    EXPECT_EQ(std::memcmp(wyj0, WYJ, 4), 0);
    return m;
}

TEST(MakeMove, ResultsAndFlags) {
    setup(kMoves);
    const int b = WART[WHITE_PAWN] - 100;  // value offset of this position
    const struct {
        bool white;
        int from, to;
        int result;
        int wyj2, wyj3;
    } cases[] = {
        {true, 25, 45, 0, 35, -1},              // double step leaves e3
        {true, 25, 35, 0, -1, -1},              // single step leaves nothing
        {true, 55, 64, 100, -1, -1},            // en passant on d6
        {true, 17, 36, 0, -1, -1},              // quiet knight move
        {true, 75, 86, 800 + 500 + 3 * b, -1, -1},  // promotion capturing the rook on f8
        {true, 15, 14, 0, -1, -1},              // quiet king move keeps the castling bytes
        {false, 28, 17, -800 - WART[WHITE_KNIGHT], -1, -1},   // capture with promotion on g1
        {false, 33, 25, -(100 + b), -1, -1},    // knight takes the pawn on e2
        {false, 54, 44, 0, -1, -1},             // single black step
    };
    for (const auto& c : cases) {
        const Made m = make(c.white, c.from, c.to);
        EXPECT_EQ(m.result, c.result) << c.from << "-" << c.to;
        EXPECT_EQ(m.wyj[0], 3);
        EXPECT_EQ(m.wyj[1], 3);
        EXPECT_EQ(m.wyj[2], c.wyj2) << c.from << "-" << c.to;
        EXPECT_EQ(m.wyj[3], c.wyj3) << c.from << "-" << c.to;
        EXPECT_EQ(m.pl[c.from], EMPTY);
    }
}

TEST(MakeMove, EnPassantRemovesThePawnAndItsEntry) {
    setup(kMoves);
    const int victim = index_at(CP, ILC, 54);
    const Made m = make(true, 55, 64);
    EXPECT_EQ(m.pl[64], WHITE_PAWN);
    EXPECT_EQ(m.pl[54], EMPTY);
    EXPECT_EQ(m.cp[victim][0], 0);
    EXPECT_EQ(m.cp[victim][1], 0);
    // A knight on the en-passant square makes an ordinary move.
    setup("....k...\n........\n........\n...p....\n....S...\n........\n........\n....K...\n0 0 -1 64");
    const Made n = make(true, 45, 64);
    EXPECT_EQ(n.result, 0);
    EXPECT_EQ(n.pl[54], BLACK_PAWN);
}

TEST(MakeMove, PromotionChangesTheEntryInPlace) {
    setup("....k...\n..P.....\n........\n........\n........\n........\n........\n....K...\n0 0 -1 -1");
    const int idx = index_at(BP, ILB, 73);
    const Made m = make(true, 73, 83);
    EXPECT_EQ(m.result, 800);
    EXPECT_EQ(m.pl[83], WHITE_QUEEN);
    EXPECT_EQ(m.bp[idx][0], WHITE_QUEEN);
    EXPECT_EQ(m.bp[idx][1], 83);
    // Black's double step names the passed square in its own byte.
    setup(kStart);
    const Made d = make(false, 74, 54);
    EXPECT_EQ(d.wyj[3], 64);
    EXPECT_EQ(d.wyj[2], -1);
}

TEST(MakeMove, FileMadeEnPassantByteTakesOnlyARealPawn) {
    // The byte names e6 with the black king, not a pawn, behind it: the pawn's
    // step onto the empty square must not take the king.
    setup("........\n........\n........\n...Pk...\n........\n........\n........\n....K...\n0 0 -1 65");
    const Made m = make(true, 54, 65);
    EXPECT_EQ(m.result, 0);
    EXPECT_EQ(m.pl[55], BLACK_KING);
    EXPECT_EQ(m.cp[KROLC][0], BLACK_KING);
    // The byte names an occupied square: an ordinary capture, the pawn behind stays.
    setup("....k...\n........\n....s...\n...Pp...\n........\n........\n........\n....K...\n0 0 -1 65");
    const int knight = index_at(CP, ILC, 65);
    const Made n = make(true, 54, 65);
    EXPECT_EQ(n.result, -WART[BLACK_KNIGHT]);
    EXPECT_EQ(n.pl[55], BLACK_PAWN);
    EXPECT_EQ(n.cp[knight][0], 0);
}

}  // namespace
