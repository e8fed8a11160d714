// The piece-square tables: frame, black mirrors and their exceptions, the
// shared tables, and checksums of the listed values.
#include <gtest/gtest.h>

#include "eval/OCENAPOZ.h"

using namespace drako;

namespace {

struct Named {
    const char* name;
    const sbyte* t;
};

// Only the frame test reads this list, over cells 0 to 99, so a table missing here has its frame
// unchecked by that test.
const Named kAll[] = {
    {"BPDEB", BPDEB},   {"CPDEB", CPDEB},   {"SDEB", SDEB},     {"GBDEB", GBDEB},   {"GCDEB", GCDEB},
    {"WBDEB", WBDEB},   {"WCDEB", WCDEB},   {"KBDEB", KBDEB},   {"KCDEB", KCDEB},   {"HBDEB", HBDEB},
    {"HCDEB", HCDEB},   {"SSROD", SSROD},   {"GSROD", GSROD},   {"KBSROD", KBSROD}, {"KCSROD", KCSROD},
    {"WBSROD", WBSROD}, {"WCSROD", WCSROD}, {"PBSROD", PBSROD}, {"PCSROD", PCSROD}, {"HBSROD", HBSROD},
    {"HCSROD", HCSROD}, {"KKONC", KKONC},   {"PBKONC", PBKONC}, {"PCKONC", PCKONC}, {"HKONC", HKONC},
    {"WKONC", WKONC},
};

// Squares are numbered rank times 10 plus file, both 1 to 8, so a1 is 11 and h8 is 88. The other
// cells are frame: between h1 (18) and a2 (21) lie 19 and 20.
bool frame(int s) { return s % 10 == 0 || s % 10 == 9 || s < 10 || s > 89; }
// Flips the rank and keeps the file: g1 (17) gives 10 * (9 - 1) + 7 = 87, g8. Applying it twice
// gives the square back.
int mirror(int s) { return 10 * (9 - s / 10) + s % 10; }

TEST(Tables, FrameIsZero) {
    for (const auto& n : kAll)
        for (int s = 0; s < 100; s++)
            if (frame(s)) {
                EXPECT_EQ(n.t[s], 0) << n.name << " " << s;
            }
}

TEST(Tables, BlackTablesMirrorWhiteExceptStatedCells) {
    struct Pair {
        const char* name;
        const sbyte* black;
        const sbyte* white;
        // Squares in black's own numbering; the white cell each one departs from is mirror(e).
        std::vector<int> exceptions;
    };
    const Pair pairs[] = {
        {"CPDEB", CPDEB, BPDEB, {}},   {"GCDEB", GCDEB, GBDEB, {}},   {"WCDEB", WCDEB, WBDEB, {}},
        {"KCDEB", KCDEB, KBDEB, {}},   {"HCDEB", HCDEB, HBDEB, {34, 35}}, {"KCSROD", KCSROD, KBSROD, {73}},
        {"WCSROD", WCSROD, WBSROD, {}}, {"PCSROD", PCSROD, PBSROD, {}}, {"HCSROD", HCSROD, HBSROD, {}},
        {"PCKONC", PCKONC, PBKONC, {}},
    };
    for (const auto& p : pairs) {
        for (int s = 11; s <= 88; s++) {
            if (frame(s)) continue;
            bool exception = false;
            for (int e : p.exceptions) exception |= e == s;
            if (exception) {
                // One value serves all the listed cells: HCDEB at d3 and e3 and KCSROD at c7. An
                // exception with another value would need its own number in Pair.
                EXPECT_EQ(p.black[s], -6) << p.name << " " << s;
            } else {
                EXPECT_EQ(p.black[s], p.white[mirror(s)]) << p.name << " " << s;
            }
        }
    }
    // White's cells opposite d3 and c7 hold -4, so these exceptions are real differences from the
    // mirror rule.
    EXPECT_EQ(HBDEB[mirror(34)], -4);
    EXPECT_EQ(KBSROD[mirror(73)], -4);
}

TEST(Tables, ReadFromBlacksSide) {
    const int kcdeb_rank8[8] = {2, 3, 3, -5, 0, -5, 4, 2};
    const int hcdeb_rank3[8] = {-1, -3, -4, -6, -6, -4, -3, -1};
    for (int f = 1; f <= 8; f++) {
        EXPECT_EQ(KCDEB[80 + f], kcdeb_rank8[f - 1]) << f;
        EXPECT_EQ(KCDEB[10 + f], -60) << f;
        EXPECT_EQ(HCDEB[30 + f], hcdeb_rank3[f - 1]) << f;
    }
    EXPECT_EQ(KBDEB[17], 4);   // white king g1
    EXPECT_EQ(KCDEB[87], 4);   // black king g8
    EXPECT_EQ(KCSROD[73], -6);  // black king c7
    EXPECT_EQ(KBSROD[23], -4);  // white king c2
    EXPECT_EQ(SSROD[55], 5);
    EXPECT_EQ(SSROD[45], 5);
}

TEST(Tables, SharedTablesSymmetricExceptQueenEndgame) {
    const Named shared[] = {{"SDEB", SDEB}, {"SSROD", SSROD}, {"GSROD", GSROD},
                            {"KKONC", KKONC}, {"WKONC", WKONC}, {"HKONC", HKONC}};
    // Each pair is met from both ends, g1 at s = 17 and g8 at s = 87, so the queen endgame table
    // has to skip both squares.
    for (const auto& n : shared)
        for (int s = 11; s <= 88; s++)
            if (!frame(s) && !(n.t == HKONC && (s == 17 || s == 87))) {
                EXPECT_EQ(n.t[s], n.t[mirror(s)]) << n.name << " " << s;
            }
    EXPECT_EQ(HKONC[17], -2);  // g1
    EXPECT_EQ(HKONC[87], -4);  // g8
    EXPECT_EQ(HKONC[12], -4);  // b1
}

// Sum of the values and sum of square x value of each white and shared
// table, worked out from the table listings; a misplaced or mistyped value
// changes at least one of them.
TEST(Tables, Checksums) {
    struct Sum {
        const char* name;
        const sbyte* t;
        int sum, weighted;
    };
    // The square weight catches a shift that leaves the plain sum alone: moving a 4 from 17 to 18
    // adds 4. Values balanced around the board's centre give 49.5 times their sum, as SDEB does
    // with -88 * 49.5 = -4356. HKONC's g1 is 2 above g8, which turns a balanced -20 and -990 into
    // -18 and -990 + 2 * 17 = -956.
    const Sum sums[] = {
        {"BPDEB", BPDEB, 119, 8471},          {"SDEB", SDEB, -88, -4356},
        {"GBDEB", GBDEB, -36, -1902},         {"WBDEB", WBDEB, -36, -1222},
        {"KBDEB", KBDEB, -1738, -115688},     {"HBDEB", HBDEB, -120, -5940},
        {"KBSROD", KBSROD, -1944, -126228},   {"PBSROD", PBSROD, 340, 22610},
        {"SSROD", SSROD, -80, -3960},         {"GSROD", GSROD, -36, -1782},
        {"WBSROD", WBSROD, 46, 4307},         {"HBSROD", HBSROD, -2, 1903},
        {"KKONC", KKONC, -60, -2970},         {"PBKONC", PBKONC, 640, 39280},
        {"WKONC", WKONC, -24, -1188},         {"HKONC", HKONC, -18, -956},
    };
    for (const auto& c : sums) {
        int sum = 0, weighted = 0;
        for (int s = 0; s < 100; s++) {
            sum += c.t[s];
            weighted += s * c.t[s];
        }
        EXPECT_EQ(sum, c.sum) << c.name;
        EXPECT_EQ(weighted, c.weighted) << c.name;
    }
}

}  // namespace
