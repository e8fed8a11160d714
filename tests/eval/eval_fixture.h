// Small positions for the evaluation tests: pieces placed by name on an
// otherwise empty board, then the lists rebuilt.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/OCENAPOZ.h"
#include "position/INIC2.h"

namespace drako::testing {

// Position-file text with the given pieces, each a letter of the position
// file (upper case white) and a square, e.g. "Kg1", "pe7".
inline std::string position_text(const std::vector<std::string>& pieces) {
    std::string rows[8];
    for (auto& r : rows) r = "........";
    for (const auto& p : pieces) {
        const int file = p[1] - 'a';
        const int rank = p[2] - '1';
        rows[7 - rank][file] = p[0];
    }
    std::string text;
    for (const auto& r : rows) text += r + "\n";
    return text + "0 0 -1 -1\n";
}

inline void setup_text(const std::string& text) {
    reset_state();
    ASSERT_EQ(parse_position(text, PL, WYJ).status, LoadStatus::Ok);
    skroctablice();
}

inline void setup(const std::vector<std::string>& pieces) { setup_text(position_text(pieces)); }

}  // namespace drako::testing
