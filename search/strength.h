// Strength levels of the play mode on an Elo scale, as a GUI asks for a
// weaker opponent: a level searches a limited number of nodes a move and
// sees the position through a noisy evaluation. Both come from the level
// alone, and the noise from the position alone, so a level plays the same
// move in the same position every time.
#pragma once

namespace drako {

constexpr int PLAY_ELO_MIN = 1350;
constexpr int PLAY_ELO_MAX = 1900;

struct PlayStrength {
    long long nodes;  // nodes a move at most
    int noise;        // largest change of a position's evaluation, centipawns
};

// The settings of a level, elo clamped to PLAY_ELO_MIN..PLAY_ELO_MAX.
PlayStrength play_strength(int elo);

}  // namespace drako
