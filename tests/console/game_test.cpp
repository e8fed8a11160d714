// One pass of the game loop with two people: the order of what is shown, and
// the take-back that restores the board alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/BIB1.h"
#include "tests/support/fixture.h"
#include "tests/support/script_backend.h"

using namespace drako;

namespace {

// What the screen showed at each wait for a key: the heading row and whether
// the evaluation line was there.
struct Seen {
    std::vector<std::string> heading;
    std::vector<bool> evaluation;
    std::vector<std::string> last_row;
};

void remember(const con::Screen& s, void* ctx) {
    Seen& seen = *static_cast<Seen*>(ctx);
    seen.heading.push_back(s.text(44, 1, 15));
    seen.evaluation.push_back(s.text(38).find("ocena:") != std::string::npos);
    std::string last;
    for (int y = 1; y <= con::HEIGHT; y++)
        if (s.text(y).find_first_not_of(' ') != std::string::npos) last = s.text(y);
    seen.last_row.push_back(last);
}

class GamePass : public ::testing::Test {
protected:
    con::ScriptBackend script;
    Seen seen;

    void SetUp() override {
        script.on_wait = remember;
        script.ctx = &seen;
        con::set_backend(&script);
        ASSERT_NO_FATAL_FAILURE(drako::testing::setup(START_POSITION));
    }
    void TearDown() override { con::set_backend(nullptr); }
};

TEST_F(GamePass, TakeBackRestoresTheBoardOnly) {
    sbyte start[100];
    std::memcpy(start, PL, sizeof start);
    script.push("e2e4 e7e5 p");
    game_pass('c', 'c');
    EXPECT_EQ(std::memcmp(start, PL, sizeof start), 0);
    // Black's double step is still recorded, and the move still counts.
    EXPECT_EQ(WYJ[2], -1);
    EXPECT_EQ(WYJ[3], 65);
    EXPECT_EQ(R, 1);
}

TEST_F(GamePass, AnyOtherKeyKeepsTheFullMove) {
    script.push("g1f3 b8c6 x");
    game_pass('c', 'c');
    EXPECT_EQ(PL[36], WHITE_KNIGHT);
    EXPECT_EQ(PL[63], BLACK_KNIGHT);
    EXPECT_EQ(PL[17], EMPTY);
    EXPECT_EQ(PL[82], EMPTY);
    EXPECT_EQ(R, 1);
    // The next pass starts from there and counts on.
    script.push("f3g1 c6b8  ");
    game_pass('c', 'c');
    EXPECT_EQ(PL[17], WHITE_KNIGHT);
    EXPECT_EQ(PL[82], BLACK_KNIGHT);
    EXPECT_EQ(R, 2);
}

TEST_F(GamePass, EvaluationLineOnlyBeforeWhitesTurn) {
    script.push("e2e4 e7e5  ");
    game_pass('c', 'c');
    int white = 0, black = 0;
    for (std::size_t i = 0; i < seen.heading.size(); i++) {
        if (seen.heading[i] == "CZLOWIEK BIALE ") {
            white++;
            EXPECT_TRUE(seen.evaluation[i]) << i;
        } else if (seen.heading[i] == "CZLOWIEK CZARNE") {
            black++;
            EXPECT_FALSE(seen.evaluation[i]) << i;
        }
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
    // The take-back prompt is the last thing shown, on the line below.
    ASSERT_FALSE(seen.last_row.empty());
    EXPECT_EQ(seen.last_row.back().substr(0, 28), " space-dalej p-powtorz ruch ");
}

}  // namespace
