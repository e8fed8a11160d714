// Game phase of each side from the board and the move counter.
#include "eval/OCENAPOZ.h"
#include "tests/support/fixture.h"

using namespace drako;
using namespace drako::testing;

namespace {

// One position and move counter, with the phase expected of each side: 0, 1 or 2.
struct PhaseCase {
    const char* name;
    std::vector<std::string> pieces;  // empty: the starting position
    int r;
    int stanb, stanc;
};

TEST(Phase, Cases) {
    // White's knights and bishops have all left rank 1 while Black's stand on rank 8, so at
    // counter 0 the two sides must get different phases, 1 and 0.
    const std::vector<std::string> minors_developed = {
        "Ke1", "Hd1", "Wa1", "Wh1", "Sc3", "Sf3", "Gc4", "Gf4", "Pa2", "Ph2",
        "ke8", "hd8", "wa8", "wh8", "sb8", "sg8", "gc8", "gf8", "pa7", "ph7"};
    // A minor on the opponent's back rank must not pass for an undeveloped one: Sb8 and sb1 still
    // give phase 1.
    const std::vector<std::string> wrong_back_ranks = {
        "Ke1", "Hd1", "Wa1", "Wh1", "Sb8", "Sc3", "Gc4", "Gf4",
        "ke8", "hd8", "wa8", "wh8", "sb1", "sc6", "gc5", "gf5"};
    // Seven pieces other than pawns, kings included.
    const std::vector<std::string> seven = {"Ke1", "Wa1", "Gc1", "Pa2", "ke8", "hd8", "wa8", "sb8", "pa7"};
    // Eight is the largest count here that gives phase 2. The ninth piece brings back 0 at counter
    // 0 and 1 at counter 16.
    std::vector<std::string> eight = seven;
    eight.push_back("Sg1");
    std::vector<std::string> nine = eight;
    nine.push_back("sg8");

    const PhaseCase cases[] = {
        {"start", {}, 0, 0, 0},
        {"start at move 15", {}, 15, 0, 0},
        {"start at move 16", {}, 16, 1, 1},
        {"white developed, black not", minors_developed, 0, 1, 0},
        {"white developed at move 16", minors_developed, 16, 1, 1},
        {"minors on the enemy back rank", wrong_back_ranks, 0, 1, 1},
        {"seven pieces", seven, 0, 2, 2},
        {"seven pieces late", seven, 30, 2, 2},
        {"eight pieces", eight, 0, 2, 2},
        {"nine pieces", nine, 0, 0, 0},
        {"nine pieces late", nine, 16, 1, 1},
    };
    for (const auto& c : cases) {
        if (c.pieces.empty())
            setup(START_POSITION);
        else
            setup(placed(c.pieces));
        R = c.r;
        // 7 is no expected phase, so a side that wstawstan leaves unset fails.
        STANB = STANC = 7;
        wstawstan();
        EXPECT_EQ(STANB, c.stanb) << c.name;
        EXPECT_EQ(STANC, c.stanc) << c.name;
    }
}

}  // namespace
