// A FEN whose side not to move stands in check is refused, by the attack
// test the search uses. Each kind of piece gives check, and is blocked or
// out of reach, from the edges and corners, where a knight's jump or a
// king's step leaves the board.
#include <gtest/gtest.h>

#include <string>

#include "position/FEN.h"
#include "position/INIC2.h"
#include "position/reach.h"

namespace drako {
namespace {

struct Case {
    const char* fen;
    bool check;  // the side not to move is in check
};

TEST(FenCheck, TheSideNotToMoveMayNotStandInCheck) {
    const Case cases[] = {
        {"k7/8/1N6/8/8/8/8/7K w - - 0 1", true},    // knight b6 to a8
        {"k7/8/2N5/8/8/8/8/7K w - - 0 1", false},   // c6 is no jump from a8
        {"7k/5N2/8/8/8/8/8/K7 w - - 0 1", true},    // f7 to h8
        {"8/8/8/8/8/8/2n4k/K7 b - - 0 1", true},    // c2 to a1
        {"8/8/8/8/8/8/1n5k/K7 b - - 0 1", false},   // b2 is no jump from a1
        {"8/8/8/8/8/7k/1p6/K7 b - - 0 1", true},    // black's pawn b2 takes a1
        {"8/8/8/8/8/1p5k/8/K7 b - - 0 1", false},   // b3 takes a2 and c2
        {"k7/1P6/8/8/8/8/8/7K w - - 0 1", true},    // white's pawn b7 takes a8
        {"k7/8/8/8/8/8/8/R6K w - - 0 1", true},     // a rook up the a-file
        {"k7/p7/8/8/8/8/8/R6K w - - 0 1", false},   // blocked by black's pawn
        {"k7/8/8/8/8/8/8/K6B w - - 0 1", true},     // a bishop along the long diagonal
        {"k7/1n6/8/8/8/8/8/K6B w - - 0 1", false},  // blocked on b7
        {"k5Q1/8/8/8/8/8/8/K7 w - - 0 1", true},    // a queen along rank 8
        {"k7/8/8/8/8/8/8/K5Q1 w - - 0 1", false},   // g1 is on no line of a8
        {"k7/1K6/8/8/8/8/8/8 w - - 0 1", true},     // the kings side by side
        {"k7/8/1K6/8/8/8/8/8 w - - 0 1", false},
    };
    for (const Case& c : cases) {
        FenPosition p;
        std::string error;
        EXPECT_EQ(parse_fen(c.fen, &p, &error), !c.check) << c.fen << ": " << error;
        if (c.check) {
            EXPECT_EQ(error, "the side not to move is in check") << c.fen;
        }
    }
}

// The test reads the board alone: step tables are not needed, and jumps
// from the corners that leave the 100 cells meet the frame.
TEST(FenCheck, ReachFromEveryCornerReadsTheBoardAlone) {
    sbyte pl[100];
    for (int s = 0; s < 100; s++) pl[s] = (s / 10 >= 1 && s / 10 <= 8 && s % 10 >= 1 && s % 10 <= 8) ? sbyte{EMPTY} : OFF;
    for (int k : {11, 18, 81, 88}) {
        EXPECT_FALSE(reaches<WHITE_KING>(pl, k)) << k;
        EXPECT_FALSE(reaches<BLACK_KING>(pl, k)) << k;
    }
    pl[73] = BLACK_KNIGHT;  // c7 jumps to a8 and to b5, d5, e6, e8, a6
    EXPECT_TRUE(reaches<BLACK_KING>(pl, 81));
    EXPECT_FALSE(reaches<WHITE_KING>(pl, 81));
    EXPECT_FALSE(reaches<BLACK_KING>(pl, 88));
}

}  // namespace
}  // namespace drako
