// The levels: the node budget doubles every ELO_PER_DOUBLING points, and
// below NOISE_FROM the evaluation's noise grows as the level falls.
#include "search/strength.h"

#include <algorithm>
#include <cmath>

namespace drako {

namespace {

constexpr double NODES_AT_MAX = 60000;
constexpr double ELO_PER_DOUBLING = 80;
constexpr int NOISE_FROM = 1750;
constexpr int NOISE_PER_POINT_DIVISOR = 3;

}  // namespace

PlayStrength play_strength(int elo) {
    elo = std::clamp(elo, PLAY_ELO_MIN, PLAY_ELO_MAX);
    const double doublings = static_cast<double>(elo - PLAY_ELO_MAX) / ELO_PER_DOUBLING;
    PlayStrength s;
    s.nodes = static_cast<long long>(NODES_AT_MAX * std::pow(2.0, doublings));
    s.noise = std::max(0, NOISE_FROM - elo) / NOISE_PER_POINT_DIVISOR;
    return s;
}

}  // namespace drako
