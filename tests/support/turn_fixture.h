// A position made as the game loop leaves it before white's turn: start-up's
// first rebuild, then the game phase and the rebuild of the pass. Apart from
// fixture.h because the phase belongs to the evaluation.
#pragma once

#include <string>

#include "eval/OCENAPOZ.h"
#include "tests/support/fixture.h"

namespace drako::testing {

inline void setup_turn(const std::string& text) {
    setup(text);
    if (::testing::Test::HasFatalFailure()) return;
    wstawstan();
    skroctablice();
}

}  // namespace drako::testing
