// The levels: the node budget doubles every ELO_PER_DOUBLING points above
// NODES_AT_ANCHOR at ANCHOR_ELO, and below NOISE_FROM the evaluation's noise
// grows as the level falls. The numbers come from matches against
// stockfish's levels (see the README's calibration table).
#include "search/strength.h"

#include <algorithm>
#include <cmath>

namespace drako {

namespace {

constexpr int ANCHOR_ELO = 1700;
constexpr double NODES_AT_ANCHOR = 25000;
constexpr double ELO_PER_DOUBLING = 95;
constexpr int NOISE_FROM = 1765;
constexpr int NOISE_PER_POINT_DIVISOR = 5;

}  // namespace

PlayStrength play_strength(int elo) {
    elo = std::clamp(elo, PLAY_ELO_MIN, PLAY_ELO_MAX);
    const double doublings = static_cast<double>(elo - ANCHOR_ELO) / ELO_PER_DOUBLING;
    PlayStrength s;
    s.nodes = static_cast<long long>(NODES_AT_ANCHOR * std::pow(2.0, doublings));
    s.noise = std::max(0, NOISE_FROM - elo) / NOISE_PER_POINT_DIVISOR;
    return s;
}

}  // namespace drako
