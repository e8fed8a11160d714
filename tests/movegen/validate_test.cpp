// The move check: castling conditions for both colours and membership of an
// ordinary move in the generated list.
#include <gtest/gtest.h>

#include "movegen/GEN2.h"
#include "tests/movegen/gen_fixture.h"

namespace drako {
namespace {

using namespace gentest;

// One castling attempt: the board as text, the side that moves and the answer poprawny must give,
// 1 for accepted and 0 for refused.
struct CastleCase {
    // Also becomes the test's suffix through the name generator, so it must be unique within a
    // suite and hold only letters, digits or underscores.
    const char* name;
    std::string text;
    bool white;
    const char* to;  // g1, c1, g8 or c8
    int expected;
};

// gtest finds this overload by argument lookup and prints the case name on a failure instead of
// the struct's raw bytes.
void PrintTo(const CastleCase& c, std::ostream* os) { *os << c.name; }

class Castling : public ::testing::TestWithParam<CastleCase> {};

TEST_P(Castling, KingMoveOfTwoSquares) {
    const CastleCase& c = GetParam();
    // Must run first: KROLB, KROLC and PL are globals that describe this case only once its board
    // is loaded, so a failed setup ends the test here.
    ASSERT_NO_FATAL_FAILURE(setup(c.text));
    // The first argument is the king's index in its side's piece list, not its square. The target
    // is a square number, rank times ten plus file, so g1 is 17.
    if (c.white)
        EXPECT_EQ(poprawny(KROLB, static_cast<sbyte>(sq(c.to)), PL, 'b'), c.expected);
    else
        EXPECT_EQ(poprawny(KROLC, static_cast<sbyte>(sq(c.to)), PL, 'c'), c.expected);
}

// Both kings and all four rooks at home, plus the extra pieces of each case.
std::string home(std::initializer_list<const char*> extra, const char* flags = "3 3 -1 -1") {
    std::vector<const char*> p = {"Ke1", "Wa1", "Wh1", "ke8", "wa8", "wh8"};
    std::vector<const char*> drop;
    // A leading '-' removes a home piece: "-Wh1" drops "Wh1". The whole string must match, case
    // included, and removals apply after the loop, so the order of extras does not matter.
    for (const char* e : extra) {
        if (e[0] == '-') {
            drop.push_back(e + 1);
        } else {
            p.push_back(e);
        }
    }
    // Row 0 is rank 8, as the board text starts from the top.
    std::string grid(64, '.');
    for (const char* s : p) {
        bool dropped = false;
        for (const char* d : drop) dropped |= std::string(s) == d;
        if (dropped) continue;
        const int v = sq(s + 1);
        // For h1, sq gives 18, so the cell is (8 - 1) * 8 + 8 - 1 = 63, the last one; a8 gives 81
        // and cell 0. A later piece on the same square overwrites an earlier one.
        grid[static_cast<std::size_t>((8 - v / 10) * 8 + v % 10 - 1)] = s[0];
    }
    std::string text;
    for (int r = 0; r < 8; r++) text += grid.substr(static_cast<std::size_t>(r * 8), 8) + "\n";
    // The flags are white's rights, black's rights and the two en-passant bytes. In the rights,
    // bit 1 is the king side and bit 2 the queen side, so 3 grants both.
    return text + flags + "\n";
}

// Letters are W rook, S knight, G bishop and H queen, upper case for white. Each refusal departs
// from the accepted home position in one condition; the rook cases leave the rights at 3, which
// shows that the board is checked as well as the bits.
INSTANTIATE_TEST_SUITE_P(
    White, Castling,
    ::testing::Values(
        CastleCase{"KingSideAccepted", home({}), true, "g1", 1},
        CastleCase{"QueenSideAccepted", home({}), true, "c1", 1},
        CastleCase{"KingSideE1Attacked", home({"we5", "-wh8"}), true, "g1", 0},
        CastleCase{"QueenSideE1Attacked", home({"we5", "-wh8"}), true, "c1", 0},
        CastleCase{"F1Attacked", home({"gc4"}), true, "g1", 0},
        CastleCase{"F1AttackedQueenSideStillFine", home({"gc4"}), true, "c1", 1},
        CastleCase{"G1Attacked", home({"sh3"}), true, "g1", 0},
        CastleCase{"F1Occupied", home({"Gf1"}), true, "g1", 0},
        CastleCase{"G1Occupied", home({"Sg1"}), true, "g1", 0},
        CastleCase{"G1HoldsEnemy", home({"sg1"}), true, "g1", 0},
        CastleCase{"NoRookOnH1", home({"-Wh1"}), true, "g1", 0},
        CastleCase{"QueenOnH1", home({"-Wh1", "Hh1"}), true, "g1", 0},
        CastleCase{"NoKingSideBit", home({}, "2 3 -1 -1"), true, "g1", 0},
        CastleCase{"NoQueenSideBit", home({}, "1 3 -1 -1"), true, "c1", 0},
        CastleCase{"KingSideBitAloneServesKingSide", home({}, "1 0 -1 -1"), true, "g1", 1},
        CastleCase{"D1Attacked", home({"wd5"}), true, "c1", 0},
        CastleCase{"C1Attacked", home({"gf4"}), true, "c1", 0},
        CastleCase{"OnlyB1AttackedIsAllowed", home({"wb5"}), true, "c1", 1},
        CastleCase{"B1Occupied", home({"Sb1"}), true, "c1", 0},
        CastleCase{"D1Occupied", home({"Hd1"}), true, "c1", 0},
        CastleCase{"NoRookOnA1", home({"-Wa1"}), true, "c1", 0},
        CastleCase{"RefusedWhenEnemyKingCapturable", home({"Gb5"}), true, "g1", 0}),
    [](const auto& test) { return std::string(test.param.name); });

// Black's rights are the second flag, so "3 2" takes away only its king side. In the last case the
// bishop on b4 attacks e1 through c3 and d2: with white's king open to capture, castling is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Black, Castling,
    ::testing::Values(
        CastleCase{"KingSideAccepted", home({}), false, "g8", 1},
        CastleCase{"QueenSideAccepted", home({}), false, "c8", 1},
        CastleCase{"E8Attacked", home({"We4", "-Wh1"}), false, "g8", 0},
        CastleCase{"QueenSideE8Attacked", home({"We4", "-Wh1"}), false, "c8", 0},
        CastleCase{"F8Attacked", home({"Gc5"}), false, "g8", 0},
        CastleCase{"G8Attacked", home({"Sh6"}), false, "g8", 0},
        CastleCase{"F8Occupied", home({"gf8"}), false, "g8", 0},
        CastleCase{"G8Occupied", home({"sg8"}), false, "g8", 0},
        CastleCase{"NoRookOnH8", home({"-wh8"}), false, "g8", 0},
        CastleCase{"NoKingSideBit", home({}, "3 2 -1 -1"), false, "g8", 0},
        CastleCase{"NoQueenSideBit", home({}, "3 1 -1 -1"), false, "c8", 0},
        CastleCase{"WhiteBitsDoNotServeBlack", home({}, "3 0 -1 -1"), false, "g8", 0},
        CastleCase{"D8Attacked", home({"Wd4"}), false, "c8", 0},
        CastleCase{"C8Attacked", home({"Gf5"}), false, "c8", 0},
        CastleCase{"OnlyB8AttackedIsAllowed", home({"Wb4"}), false, "c8", 1},
        CastleCase{"B8Occupied", home({"sb8"}), false, "c8", 0},
        CastleCase{"C8Occupied", home({"gc8"}), false, "c8", 0},
        CastleCase{"NoRookOnA8", home({"-wa8"}), false, "c8", 0},
        CastleCase{"RefusedWhenEnemyKingCapturable", home({"gb4"}), false, "g8", 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(MoveCheck, OrdinaryMovesMustBeGenerated) {
    ASSERT_NO_FATAL_FAILURE(setup(START_POSITION));
    // poprawny wants list indexes, so the squares are looked up first. Both pawns sit at index 11
    // here, which is why e2's index with side 'c' below means the e7 pawn, and that cannot reach
    // 45.
    const sbyte e2 = static_cast<sbyte>(index_on(BP, ILB, sq("e2")));
    const sbyte e7 = static_cast<sbyte>(index_on(CP, ILC, sq("e7")));
    EXPECT_EQ(poprawny(e2, 45, PL, 'b'), 1);
    EXPECT_EQ(poprawny(e2, 35, PL, 'b'), 1);
    // 55 is e5, three steps from e2.
    EXPECT_EQ(poprawny(e2, 55, PL, 'b'), 0);
    EXPECT_EQ(poprawny(e7, 55, PL, 'c'), 1);
    EXPECT_EQ(poprawny(e7, 45, PL, 'c'), 0);
    // A from-square with no piece of the side is given as the count.
    EXPECT_EQ(poprawny(ILB, 45, PL, 'b'), 0);
    // The side byte decides whose list the index refers to.
    EXPECT_EQ(poprawny(e2, 45, PL, 'c'), 0);
    // Castling is refused with pieces in between even though the rights are set.
    EXPECT_EQ(poprawny(KROLB, 17, PL, 'b'), 0);
    EXPECT_EQ(poprawny(KROLC, 83, PL, 'c'), 0);
}

// poprawny does not test whether an ordinary move leaves the mover's king attacked. Callers
// needing legal moves must filter afterwards, as our_legal_moves does by making the move and
// generating the replies.
TEST(MoveCheck, MoveIntoCheckIsAccepted) {
    ASSERT_NO_FATAL_FAILURE(setup(placed({"Ke1", "ka8", "wf8"})));
    // The rook on f8 attacks f1 down the open file, yet the single step is accepted.
    EXPECT_EQ(poprawny(KROLB, static_cast<sbyte>(sq("f1")), PL, 'b'), 1);
    // Two squares is a castling attempt, refused as there is no rook on h1.
    EXPECT_EQ(poprawny(KROLB, static_cast<sbyte>(sq("g1")), PL, 'b'), 0);
}

}  // namespace
}  // namespace drako
