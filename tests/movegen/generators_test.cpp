// Order and content of the full, capture and inner-ply generators.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "movegen/GEN2.h"
#include "movegen/walk_told.h"
#include "position/INIC2.h"
#include "tests/movegen/gen_fixture.h"

namespace drako {
namespace {

using namespace gentest;

// Entry 0 is the b-knight, 3 the g-knight and 7 to 14 the pawns from file a to h. The other pieces
// are shut in, so 4 knight moves and 16 pawn moves make 20.
TEST(FullGenerator, StartPositionInOrderForBothSides) {
    ASSERT_NO_FATAL_FAILURE(setup(START_POSITION));
    // Knights follow their jump tables (b1: c3, d2, a3; g1: h3, f3, e2), then
    // each pawn gives its step before its double step.
    Moves white = {{0, 33}, {0, 31}, {3, 38}, {3, 36}};
    Moves black = {{0, 61}, {0, 63}, {3, 66}, {3, 68}};
    for (int p = 0; p < 8; p++) {
        white.insert(white.end(), {{7 + p, 31 + p}, {7 + p, 41 + p}});
        black.insert(black.end(), {{7 + p, 61 + p}, {7 + p, 51 + p}});
    }
    const Result w = full(true), b = full(false);
    EXPECT_EQ(w.n, 20);
    EXPECT_EQ(w.moves, white);
    EXPECT_EQ(b.n, 20);
    EXPECT_EQ(b.moves, black);
}

TEST(FullGenerator, RayListsNearestFirstAndItsCaptureLast) {
    ASSERT_NO_FATAL_FAILURE(setup(placed({"Wa1", "Ke1", "pa8", "kh6"})));
    // Rook index 0, king index 1.
    const Moves expected = {{0, 21}, {0, 31}, {0, 41}, {0, 51}, {0, 61}, {0, 71}, {0, 81},
                            {0, 12}, {0, 13}, {0, 14},
                            {1, 25}, {1, 26}, {1, 16}, {1, 14}, {1, 24}};
    const Result r = full(true);
    EXPECT_EQ(r.n, 15);
    EXPECT_EQ(r.moves, expected);
}

TEST(FullGenerator, BlackRookAndBishopFollowTheirOwnDirectionOrder) {
    ASSERT_NO_FATAL_FAILURE(setup(placed({"gd5", "we4", "Pc4", "kh8", "Ka1"})));
    // Bishop d5 (index 0): -11, -9, +11, +9; rook e4 (index 1): -10, +1, -1, +10.
    const Moves expected = {{0, 43}, {0, 65}, {0, 76}, {0, 87}, {0, 63}, {0, 72}, {0, 81},
                            {1, 35}, {1, 25}, {1, 15}, {1, 46}, {1, 47}, {1, 48}, {1, 44},
                            {1, 43}, {1, 55}, {1, 65}, {1, 75}, {1, 85}};
    const Result r = full(false);
    // The slice below needs at least 19 entries; a shorter list would be read past its end. The
    // king's moves come after them and are not compared.
    ASSERT_GE(r.n, 19);
    EXPECT_EQ(Moves(r.moves.begin(), r.moves.begin() + 19), expected);
}

// Each position has white (or black) able to take the enemy king only after
// other moves were already written.
struct KingCase {
    const char* name;
    std::string text;
    bool white;
};

void PrintTo(const KingCase& c, std::ostream* os) { *os << c.name; }

class KingInReach : public ::testing::TestWithParam<KingCase> {};

TEST_P(KingInReach, EveryGeneratorStopsWithMinusOne) {
    const KingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(setup(c.text));
    Entry ru[MAX_MOVES], bi[MAX_MOVES];
    ru[0][1] = 99;  // no generator writes 99: shows that moves came before the king
    const int n = c.white ? JAKIERUCHYB(PL, BP, ru, WYJ) : JAKIERUCHYC(PL, CP, ru, WYJ);
    // -1 is a signal and not a count. Moves written before the king was met stay in the buffer, as
    // the next check shows, and the fixture's Result drops them.
    EXPECT_EQ(n, -1);
    EXPECT_NE(ru[0][1], 99);
    EXPECT_EQ(captures(c.white).n, -1);
    int ilb = 0;
    const int m = c.white ? SUPERRUCHYB(PL, BP, ru, bi, WYJ, &ilb)
                          : SUPERRUCHYC(PL, CP, ru, bi, WYJ, &ilb);
    EXPECT_EQ(m, -1);
}

// The black bishop on b4 (42) writes a3 (31) on its -11 ray, then its -9 ray runs over c3 and d2
// to the king on e1 (15). The pawns reach the king by a diagonal: d7 to e8 is 74 + 11 = 85, d2 to
// e1 is 24 - 9 = 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, KingInReach,
    ::testing::Values(
        KingCase{"QueenRayAfterKnightMoves", placed({"Sb1", "Hd1", "Kh1", "kd8"}), true},
        KingCase{"KnightJump", placed({"Gb7", "Sf6", "Kh1", "ke8"}), true},
        KingCase{"PawnDiagonal", placed({"Sa1", "Pd7", "Kh1", "ke8"}), true},
        KingCase{"KingsSideBySide", placed({"Wa1", "Ke4", "ke5"}), true},
        KingCase{"BlackBishopSecondRay", placed({"gb4", "Ke1", "ke8"}), false},
        KingCase{"BlackPawn", placed({"sh8", "pd2", "Ke1", "ka8"}), false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FullGenerator, CapturedEntriesAreSkippedAndLaterIndexesKept) {
    ASSERT_NO_FATAL_FAILURE(setup(START_POSITION));
    const Moves before_w = full(true).moves, before_b = full(false).moves;
    // Entry 0 is each side's b-knight; zero it as a capture in the search does
    // (the board square stays occupied, as by the capturing piece).
    Entry bp[16], cp[16];
    // The lists are copied cell by cell, 16 entries of two cells, so that zeroing an entry leaves
    // the game's own BP and CP as they were.
    std::copy(&BP[0][0], &BP[0][0] + 32, &bp[0][0]);
    std::copy(&CP[0][0], &CP[0][0] + 32, &cp[0][0]);
    bp[0][0] = bp[0][1] = cp[0][0] = cp[0][1] = 0;
    for (bool white : {true, false}) {
        Entry ru[MAX_MOVES];
        const int n = white ? JAKIERUCHYB(PL, bp, ru, WYJ) : JAKIERUCHYC(PL, cp, ru, WYJ);
        Moves expected;
        // Later entries keep their numbers, the g-knight 3 and the pawns 7 to 14. A move names its
        // piece by the place in the list, so closing the gap would make later moves point at the
        // wrong piece. Of 20 moves 18 remain.
        for (const Move& m : white ? before_w : before_b)
            if (m.first != 0) expected.push_back(m);
        EXPECT_EQ(as_moves(ru, n), expected) << (white ? "white" : "black");
    }
}

TEST(FullGenerator, ListsMovesIntoCheckAndNeverCastles) {
    ASSERT_NO_FATAL_FAILURE(setup(placed({"Ke1", "Wh1", "Wa1", "ke8", "we7"}, "3 3 -1 -1")));
    const Moves m = full(true).moves;
    // The rooks on h1 and a1 can reach g1 and c1 themselves, so the checks need the king's entry
    // and not just the target square. Both paths are empty, so no piece in between explains the
    // missing castling moves.
    const int king = KROLB;
    EXPECT_NE(std::find(m.begin(), m.end(), Move{king, sq("e2")}), m.end());  // onto the rook's file
    EXPECT_EQ(std::find(m.begin(), m.end(), Move{king, sq("g1")}), m.end());
    EXPECT_EQ(std::find(m.begin(), m.end(), Move{king, sq("c1")}), m.end());
}

// The moves of one pawn in a position; the placements hold kings on a1 and h8.
struct PawnCase {
    const char* name;
    std::string text;
    const char* pawn;
    std::vector<const char*> targets;
};

void PrintTo(const PawnCase& c, std::ostream* os) { *os << c.name; }

class PawnRules : public ::testing::TestWithParam<PawnCase> {};

TEST_P(PawnRules, MovesOfThePawnInOrder) {
    const PawnCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(setup(c.text));
    const int s = sq(c.pawn);
    const bool white = PL[s] == WHITE_PAWN;
    const int idx = white ? index_on(BP, ILB, s) : index_on(CP, ILC, s);
    // index_on gives -1 when no entry stands on the square. A case with no targets would then pass
    // without having looked at any pawn.
    ASSERT_GE(idx, 0);
    Moves expected;
    for (const char* t : c.targets) expected.emplace_back(idx, sq(t));
    Moves got;
    for (const Move& m : full(white).moves)
        if (m.first == idx) got.push_back(m);
    EXPECT_EQ(got, expected);
}

// The inner-ply generator looks at a pawn's diagonals only where a piece or
// the en-passant square could be taken: the same split in every pawn case.
TEST_P(PawnRules, InnerSplitIsTheFullListSplit) {
    const PawnCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(setup(c.text));
    const bool white = PL[sq(c.pawn)] == WHITE_PAWN;
    // The string is empty when the quiet and capture lists both match the full list in order, or
    // when both generators report a king capture. Otherwise it tells what differed.
    EXPECT_EQ(split_fault(white), "");
}

// White takes by +9, then +11, then steps: d4 (44) gives 53, 55, 54. Black starts with -9: d5 (54)
// gives 45, 43, 44. The third number in the text is black's en passant target and the fourth
// white's, so e5 (55) reaches 64 by +9. The byte alone is not enough: a5 (51) + 9 hits 60, which
// is frame, an empty d5 leaves no pawn to take, and an own knight on d6 blocks the capture.
INSTANTIATE_TEST_SUITE_P(
    Cases, PawnRules,
    ::testing::Values(
        PawnCase{"BlockedInFront", placed({"Ka1", "kh8", "Pe2", "pe3"}), "e2", {}},
        PawnCase{"BlockedTwoAhead", placed({"Ka1", "kh8", "Pe2", "se4"}), "e2", {"e3"}},
        PawnCase{"DoubleStepAfterStep", placed({"Ka1", "kh8", "Pe2"}), "e2", {"e3", "e4"}},
        PawnCase{"NoDoubleStepOffHomeRank", placed({"Ka1", "kh8", "Pe3"}), "e3", {"e4"}},
        PawnCase{"CapturesTowardAFileFirst", placed({"Ka1", "kh8", "Pd4", "pc5", "pe5"}),
                 "d4", {"c5", "e5", "d5"}},
        PawnCase{"EnPassantOnTheByte", placed({"Ka1", "kh8", "Pe5", "pd5"}, "0 0 -1 64"),
                 "e5", {"d6", "e6"}},
        PawnCase{"NoEnPassantWithoutTheByte", placed({"Ka1", "kh8", "Pe5", "pd5"}), "e5",
                 {"e6"}},
        PawnCase{"EnPassantByteOnFrame", placed({"Ka1", "kh8", "Pa5"}, "0 0 -1 60"), "a5",
                 {"a6"}},
        PawnCase{"EnPassantByteWithoutPawnBehind", placed({"Ka1", "kh8", "Pe5"}, "0 0 -1 64"),
                 "e5", {"e6"}},
        PawnCase{"EnPassantByteOnOwnPiece", placed({"Ka1", "kh8", "Pe5", "pd5", "Sd6"},
                                                   "0 0 -1 64"),
                 "e5", {"e6"}},
        PawnCase{"PromotionStepListed", placed({"Ka1", "kh8", "Pe7", "wd8"}), "e7",
                 {"d8", "e8"}},
        PawnCase{"BlackCapturesTowardHFileFirst", placed({"Ka1", "kh8", "pd5", "Pc4", "Pe4"}),
                 "d5", {"e4", "c4", "d4"}},
        PawnCase{"BlackDoubleStep", placed({"Ka1", "kh8", "pd7"}), "d7", {"d6", "d5"}},
        PawnCase{"BlackBlockedInFront", placed({"Ka1", "kh8", "pd7", "Sd6"}), "d7", {}},
        PawnCase{"BlackBlockedTwoAhead", placed({"Ka1", "kh8", "pd7", "pd5"}), "d7", {"d6"}},
        PawnCase{"BlackNoDoubleStepOffHomeRank", placed({"Ka1", "kh8", "pd6"}), "d6", {"d5"}},
        PawnCase{"BlackEnPassant", placed({"Ka1", "kh8", "pd4", "Pe4"}, "0 0 35 -1"), "d4",
                 {"e3", "d3"}},
        PawnCase{"BlackReadsOnlyItsOwnByte", placed({"Ka1", "kh8", "pd4", "Pe4"}, "0 0 -1 35"),
                 "d4", {"d3"}},
        PawnCase{"BlackPromotionStep", placed({"Ka8", "kh8", "pc2"}), "c2", {"c1"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CaptureGenerator, StartPositionHasNone) {
    ASSERT_NO_FATAL_FAILURE(setup(START_POSITION));
    EXPECT_EQ(captures(true).n, 0);
    EXPECT_EQ(captures(false).n, 0);
}

struct CaptureCase {
    const char* name;
    std::string text;
    bool white;
    // Given by squares, because entry numbers depend on the order of the piece list; the test
    // looks them up.
    std::vector<std::pair<const char*, const char*>> moves;  // (from, to)
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class CaptureRules : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureRules, WholeListInOrder) {
    const CaptureCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(setup(c.text));
    Moves expected;
    for (const auto& [from, to] : c.moves) {
        const int idx = c.white ? index_on(BP, ILB, sq(from)) : index_on(CP, ILC, sq(from));
        ASSERT_GE(idx, 0) << from;
        expected.emplace_back(idx, sq(to));
    }
    const Result r = captures(c.white);
    // Result holds no moves for 0 and for -1 alike, so in the cases that expect nothing only this
    // check tells an empty list from a king capture.
    EXPECT_EQ(r.n, static_cast<int>(expected.size()));
    EXPECT_EQ(r.moves, expected);
}

// A rank 7 pawn gives its captures and then its step: e7 (75) to 84, 86, 85. A slider passes over
// empty squares without listing them: d1 (14) writes only d7 (74) and h1 (18). Both queens stand
// on d5 (54) with the same targets around them; black's list starts with d3 (34) and white's ends
// with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureRules,
    ::testing::Values(
        CaptureCase{"RankSevenPawnCapturesThenSteps",
                    placed({"Ka1", "kh6", "Pe7", "sd8", "gf8"}), true,
                    {{"e7", "d8"}, {"e7", "f8"}, {"e7", "e8"}}},
        CaptureCase{"RankSixAndRankTwoPawnsGiveNothing", placed({"Ka1", "kh8", "Pe6", "Pc2"}),
                    true, {}},
        CaptureCase{"BlockedRankSevenPawnOnlyCaptures",
                    placed({"Ka1", "kh6", "Pe7", "se8", "sd8", "sf8"}), true,
                    {{"e7", "d8"}, {"e7", "f8"}}},
        CaptureCase{"EnPassantToThePassedSquare",
                    placed({"Ka1", "kh8", "Pe5", "pd5"}, "0 0 -1 64"), true, {{"e5", "d6"}}},
        CaptureCase{"OwnPieceShieldsTheEnemyBehind", placed({"Wa1", "Pa2", "pa3", "Kh1", "kh8"}),
                    true, {}},
        CaptureCase{"SlidersSkipEmptySquares",
                    placed({"Ka1", "Wd1", "pd7", "sh1", "kh8"}), true,
                    {{"d1", "d7"}, {"d1", "h1"}}},
        CaptureCase{"KingAndKnightCaptureOnly",
                    placed({"Ke1", "Sg1", "pf3", "pe2", "ka8"}), true,
                    {{"g1", "f3"}, {"g1", "e2"}, {"e1", "e2"}}},
        CaptureCase{"BlackPawnOnRankTwo", placed({"Ka8", "kh8", "pc2", "Sb1", "Sd1"}), false,
                    {{"c2", "d1"}, {"c2", "b1"}, {"c2", "c1"}}},
        CaptureCase{"BlackQueenLooksDownFirst",
                    placed({"hd5", "Sd3", "Sc4", "Se4", "Se5", "Sc5", "Se6", "Sc6", "Sd6",
                            "kh8", "Ka1"}),
                    false,
                    {{"d5", "d3"}, {"d5", "c4"}, {"d5", "e4"}, {"d5", "e5"}, {"d5", "c5"},
                     {"d5", "e6"}, {"d5", "c6"}, {"d5", "d6"}}},
        CaptureCase{"WhiteQueenKeepsTheFullOrder",
                    placed({"Hd5", "sd3", "sc4", "se4", "se5", "sc5", "se6", "sc6", "sd6",
                            "kh8", "Ka1"}),
                    true,
                    {{"d5", "e6"}, {"d5", "c6"}, {"d5", "d6"}, {"d5", "e5"}, {"d5", "c5"},
                     {"d5", "c4"}, {"d5", "e4"}, {"d5", "d3"}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FullGenerator, BlackQueenGoesDiagonalsBeforeStraightDown) {
    ASSERT_NO_FATAL_FAILURE(setup(placed({"hd5", "Sd4", "Sc4", "Se4", "Se5", "Sc5", "Se6", "Sc6",
                                          "Sd6", "kh8", "Ka1"})));
    // Here the downward square d4 (44) comes third, after c4 (43) and e4 (45), while the capture
    // generator takes that ray first. This is why capture_fault sorts the black queen's moves
    // before comparing them.
    const Moves expected = {{0, 43}, {0, 45}, {0, 44}, {0, 55}, {0, 53}, {0, 65}, {0, 63}, {0, 64}};
    Moves queen;
    for (const Move& m : full(false).moves)
        if (m.first == 0) queen.push_back(m);
    EXPECT_EQ(queen, expected);
}

// ---- the inner-ply split and the capture list against the full list ----

TEST(InnerGenerator, SplitMergesBackToTheFullList) {
    const auto positions = sample_positions();
    // Three positions are built in, so 10 needs at least seven position files. Without this, a run
    // that found no files would pass with hardly anything checked.
    ASSERT_GE(positions.size(), 10u);
    for (const std::string& text : positions) {
        ASSERT_NO_FATAL_FAILURE(setup(text));
        for (bool white : {true, false}) EXPECT_EQ(split_fault(white), "") << text;
    }
}

// The inner-ply generator's end-aligned rows hold every square's king and
// knight targets in the step tables' order.
TEST(InnerGenerator, StepRowsAreTheStepTablesAlignedToTheirEnd) {
    ASSERT_NO_FATAL_FAILURE(setup(START_POSITION));
    for (int a = 11; a <= 88; a++) {
        if (a % 10 == 0 || a % 10 == 9) continue;
        const auto& r = gen::STEP_ROWS;
        ASSERT_EQ(r.kings[a], ILK[a]) << a;
        ASSERT_EQ(r.knights[a], ILS[a]) << a;
        // Targets fill the last slots of a row of 8: a king on a1 has 3, in slots 5 to 7, and a
        // knight there has 2, in slots 6 and 7. The slots before them are not compared.
        for (int j = 0; j < ILK[a]; j++) EXPECT_EQ(r.king[a][8 - ILK[a] + j], KRO[a][j]) << a << " " << j;
        for (int j = 0; j < ILS[a]; j++) EXPECT_EQ(r.knight[a][8 - ILS[a] + j], SKO[a][j]) << a << " " << j;
    }
}

TEST(CaptureGenerator, IsTheForcingPartOfTheFullList) {
    for (const std::string& text : sample_positions()) {
        ASSERT_NO_FATAL_FAILURE(setup(text));
        // Order counts here except for black's queen, whose moves are compared as a set; the
        // BlackQueenLooksDownFirst case holds her order. Pawn steps onto the last rank belong to
        // this list although they take nothing.
        for (bool white : {true, false}) EXPECT_EQ(capture_fault(white), "") << text;
    }
}

TEST(InnerGenerator, StartPositionAllQuietAndCounterUntouched) {
    ASSERT_NO_FATAL_FAILURE(setup(START_POSITION));
    Entry ru[MAX_MOVES], bi[MAX_MOVES];
    // The generator adds to the counter instead of setting it, so a start value of 3 shows that a
    // position without captures leaves it alone. The return value counts only quiet moves.
    int ilb = 3;
    EXPECT_EQ(SUPERRUCHYB(PL, BP, ru, bi, WYJ, &ilb), 20);
    EXPECT_EQ(ilb, 3);
    EXPECT_EQ(as_moves(ru, 20), full(true).moves);
}

TEST(InnerGenerator, EnPassantAndPromotionCaptureGoToTheCaptureList) {
    ASSERT_NO_FATAL_FAILURE(
        setup(placed({"Ka1", "kh8", "Pe5", "pd5", "Pb7", "sa8"}, "0 0 -1 64")));
    Entry ru[MAX_MOVES], bi[MAX_MOVES];
    int ilb = 0;
    const int n = SUPERRUCHYB(PL, BP, ru, bi, WYJ, &ilb);
    const int b7 = index_on(BP, ILB, sq("b7")), e5 = index_on(BP, ILB, sq("e5"));
    const Moves caps = as_moves(bi, ilb), quiet = as_moves(ru, n);
    // b7 (72) takes a8 (81) and e5 (55) takes d6 (64), both by +9; d6 is empty, yet the move
    // counts as a capture. The plain step to b8 goes to the quiet list here, while the capture
    // generator lists such steps itself.
    EXPECT_EQ(caps, (Moves{{b7, sq("a8")}, {e5, sq("d6")}}));
    EXPECT_NE(std::find(quiet.begin(), quiet.end(), Move{b7, sq("b8")}), quiet.end());
    EXPECT_NE(std::find(quiet.begin(), quiet.end(), Move{e5, sq("e6")}), quiet.end());
}

TEST(InnerGenerator, KnightOntoTheEnPassantSquareIsQuiet) {
    ASSERT_NO_FATAL_FAILURE(setup(placed({"Ka1", "kh8", "Sc4", "pd5"}, "0 0 -1 64")));
    Entry ru[MAX_MOVES], bi[MAX_MOVES];
    int ilb = 0;
    const int n = SUPERRUCHYB(PL, BP, ru, bi, WYJ, &ilb);
    // c4 (43) + 21 is d6 (64), the en passant square, but only a pawn can take there. For the
    // knight the square is simply empty, so the counter stays 0.
    EXPECT_EQ(ilb, 0);
    const Moves quiet = as_moves(ru, n);
    EXPECT_NE(std::find(quiet.begin(), quiet.end(), Move{0, sq("d6")}), quiet.end());
}

}  // namespace
}  // namespace drako
