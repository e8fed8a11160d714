// Small helpers for the generator tests: positions from piece placements,
// square names, and generator output as vectors.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "movegen/GEN2.h"
#include "position/INIC2.h"

namespace drako::gentest {

using Move = std::pair<int, int>;  // (list index, destination)
using Moves = std::vector<Move>;

// "e4" -> 54.
inline int sq(const char* name) { return (name[1] - '0') * 10 + (name[0] - 'a' + 1); }

// Position-file text from placements such as "Ke1" (white upper case, black
// lower case: K king, H queen, W rook, G bishop, S knight, P pawn).
inline std::string placed(std::initializer_list<const char*> pieces,
                          const char* flags = "0 0 -1 -1") {
    std::string grid(64, '.');
    for (const char* p : pieces) {
        const int s = sq(p + 1);
        const int rank = s / 10, file = s % 10;
        grid[static_cast<std::size_t>((8 - rank) * 8 + file - 1)] = p[0];
    }
    std::string text;
    for (int r = 0; r < 8; r++) text += grid.substr(static_cast<std::size_t>(r * 8), 8) + "\n";
    return text + flags + "\n";
}

// Fresh state, the position in PL/WYJ, lists rebuilt.
inline void setup(const std::string& text) {
    reset_state();
    ASSERT_EQ(parse_position(text, PL, WYJ).status, LoadStatus::Ok) << text;
    skroctablice();
}

inline Moves as_moves(const Entry* list, int n) {
    Moves m;
    for (int k = 0; k < n; k++) m.emplace_back(list[k][0], list[k][1]);
    return m;
}

// Index of the game list's entry on square s (white or black list).
inline int index_on(const Entry* list, int count, int s) {
    for (int i = 0; i < count; i++)
        if (list[i][1] == s) return i;
    return -1;
}

// Generator output of the game position; -1 kept as an empty list plus the flag.
struct Result {
    int n;
    Moves moves;
};

inline Result full(bool white) {
    Entry ru[MAX_MOVES];
    const int n = white ? JAKIERUCHYB(PL, BP, ru, WYJ) : JAKIERUCHYC(PL, CP, ru, WYJ);
    return {n, n > 0 ? as_moves(ru, n) : Moves{}};
}

inline Result captures(bool white) {
    Entry ru[MAX_CAPTURES];
    const int n = white ? TYLKOBICIAB(PL, BP, ru, WYJ) : TYLKOBICIAC(PL, CP, ru, WYJ);
    return {n, n > 0 ? as_moves(ru, n) : Moves{}};
}

}  // namespace drako::gentest
