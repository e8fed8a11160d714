// The strength levels: a higher level searches more nodes with less noise,
// the top level has none, and levels outside the range are clamped.
#include <gtest/gtest.h>

#include "search/strength.h"

using namespace drako;

namespace {

TEST(StrengthLevels, HigherLevelsSearchMoreWithLessNoise) {
    for (int elo = PLAY_ELO_MIN; elo + 50 <= PLAY_ELO_MAX; elo += 50) {
        const PlayStrength low = play_strength(elo), high = play_strength(elo + 50);
        EXPECT_LT(low.nodes, high.nodes) << elo;
        EXPECT_GE(low.noise, high.noise) << elo;
    }
    EXPECT_EQ(play_strength(PLAY_ELO_MAX).noise, 0);
    EXPECT_GT(play_strength(PLAY_ELO_MIN).noise, 0);
    EXPECT_GE(play_strength(PLAY_ELO_MIN).nodes, 100);
    EXPECT_EQ(play_strength(PLAY_ELO_MIN - 500).nodes, play_strength(PLAY_ELO_MIN).nodes);
    EXPECT_EQ(play_strength(PLAY_ELO_MAX + 500).nodes, play_strength(PLAY_ELO_MAX).nodes);
}

}  // namespace
