// The limits of a `go` command read from its words.
#pragma once

#include <string>

#include "search/limits.h"

namespace drako {

// Reads the arguments of a `go` line (the word "go" already taken off).
// Unknown words and words without a number are passed over; numbers are
// kept within sane bounds, a negative time as 0. Each search clamps the
// depth to its own deepest.
SearchLimits parse_go(const std::string& args);

}  // namespace drako
