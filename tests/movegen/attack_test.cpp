// Attack maps of both sides.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "movegen/GEN2.h"
#include "tests/support/fixture.h"

using namespace drako;
using namespace drako::testing;

namespace {

std::set<int> marked(const sbyte* si) {
    std::set<int> s;
    for (int i = 0; i < 100; i++) {
        EXPECT_TRUE(si[i] == 0 || si[i] == 1) << i;
        if (si[i]) s.insert(i);
    }
    return s;
}

bool frame(int sq) { return sq < 11 || sq > 88 || sq % 10 == 0 || sq % 10 == 9; }

std::set<int> range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; i++) s.insert(i);
    return s;
}

std::set<int> join(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

TEST(AttackMap, InitialPositionBothSides) {
    setup(START_POSITION);
    sbyte si[100];
    std::memset(si, 7, sizeof si);  // the map needs no preparation
    SIATKAB(PL, si, BP);
    EXPECT_EQ(marked(si), join(join(range(12, 17), range(21, 28)), range(31, 38)));
    SIATKAC(PL, si, CP);
    EXPECT_EQ(marked(si), join(join(range(82, 87), range(71, 78)), range(61, 68)));
}

TEST(AttackMap, SliderSeesThroughEnemyKingOnly) {
    // White rook e1: the file behind the black king stays attacked, while
    // its own king on h1 stops the rank. Black's mirror: rook e8, white king e4.
    setup(placed({"We1 Kh1 ke5"}));
    sbyte si[100];
    SIATKAB(PL, si, BP);
    EXPECT_EQ(marked(si), (std::set<int>{25, 35, 45, 55, 65, 75, 85, 14, 13, 12, 11, 16, 17, 18,
                                         28, 27}));
    setup(placed({"we8 ka8 Ke4"}));
    SIATKAC(PL, si, CP);
    for (int sq : {75, 65, 55, 45, 35, 25, 15}) EXPECT_EQ(si[sq], 1) << sq;
    for (int sq : {84, 83, 82, 81}) EXPECT_EQ(si[sq], 1) << sq;  // own king marked, ray stops
    EXPECT_EQ(si[80], 0);
}

TEST(AttackMap, PawnsMarkDiagonalsOnly) {
    // Edge pawns mark one diagonal; the square in front is never marked,
    // occupied diagonals are (defended or attacked).
    setup(placed({"Pa2 Ph2 Pd4 pe5 Kh8 ka8 pd6"}));
    sbyte si[100];
    SIATKAB(PL, si, BP);
    EXPECT_EQ(si[32], 1);
    EXPECT_EQ(si[37], 1);
    EXPECT_EQ(si[53], 1);
    EXPECT_EQ(si[55], 1);
    EXPECT_EQ(si[31] + si[38] + si[54] + si[30] + si[39], 0);
    SIATKAC(PL, si, CP);
    EXPECT_EQ(si[44], 1);  // e5 x d4
    EXPECT_EQ(si[46], 1);
    EXPECT_EQ(si[53], 1);  // d6
    EXPECT_EQ(si[55], 1);  // d6 defends e5
    EXPECT_EQ(si[45] + si[54], 0);
}

TEST(AttackMap, RayStopsOnOwnPieceAndFrameStaysClear) {
    setup(placed({"Wa1 Pa3 Hb8 Sh1 Kh8 kd5"}));
    sbyte si[100];
    SIATKAB(PL, si, BP);
    EXPECT_EQ(si[21], 1);
    EXPECT_EQ(si[31], 1);  // own pawn defended
    EXPECT_EQ(si[41], 0);  // nothing behind it
    for (int sq = 0; sq < 100; sq++) {
        if (frame(sq)) {
            EXPECT_EQ(si[sq], 0) << sq;
        }
    }
    // Corner pieces of black as well, and a queen reaching every edge.
    setup(placed({"ka1 sh8 hd4 wa8 Ke6"}));
    SIATKAC(PL, si, CP);
    for (int sq = 0; sq < 100; sq++) {
        if (frame(sq)) {
            EXPECT_EQ(si[sq], 0) << sq;
        }
    }
    EXPECT_EQ(si[88], 1);  // queen's long diagonal ends on its own knight
}

TEST(AttackMap, CapturedEntryMarksNothing) {
    setup(placed({"Wa1 Ke1 ke8"}));
    sbyte si[100];
    BP[0][0] = 0;  // the rook was captured on a copy: (0, 0) in place
    BP[0][1] = 0;
    PL[11] = 0;
    SIATKAB(PL, si, BP);
    EXPECT_EQ(marked(si), (std::set<int>{25, 26, 16, 14, 24}));
}

}  // namespace
