// Square names: "e2" for the framed-board index 25 (rank * 10 + file, a = 1).
#pragma once

#include <string>

namespace drako {

// The name of a square of the framed board, file letter then rank digit.
inline std::string square_name(int sq) {
    return {static_cast<char>('a' + sq % 10 - 1), static_cast<char>('0' + sq / 10)};
}

// The framed-board index of a two-character name; the caller checks that it
// is a file a-h and a rank 1-8.
constexpr int square_index(char file, char rank) { return 10 * (rank - '0') + (file - 'a' + 1); }

}  // namespace drako
