// Positions for the tests: position-file text from piece placements or from
// eight ranks, the reference and benchmark position files, a fresh game
// position made from such text, and the check of a sound position as a
// GoogleTest assertion.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "eval/OCENAPOZ.h"
#include "position/FEN.h"
#include "position/INIC2.h"
#include "position/game.h"
#include "position/square.h"
#include "search/OBLIC7.h"

namespace drako::testing {

// The flags of a position without castling rights or en-passant squares.
inline const std::string NO_FLAGS = "0 0 -1 -1";

// "e4" -> 54.
inline int sq(const char* name) { return square_index(name[0], name[1]); }

// Position-file text with the given pieces on an otherwise empty board, each
// a letter of the position file and a square: "Ke1", "pe7" (upper case white;
// K king, H queen, W rook, G bishop, S knight, P pawn). An item may hold
// several placements separated by blanks: {"Ke1 Hd1 kh8"}.
inline std::string placed(const std::vector<std::string>& pieces, const std::string& flags = NO_FLAGS) {
    std::string rows[8];
    for (auto& r : rows) r = "........";
    for (const auto& item : pieces) {
        std::istringstream in(item);
        std::string p;
        while (in >> p) {
            if (p.size() != 3 || p[1] < 'a' || p[1] > 'h' || p[2] < '1' || p[2] > '8')
                throw std::invalid_argument("not a placement: " + p);
            rows['8' - p[2]][static_cast<std::size_t>(p[1] - 'a')] = p[0];
        }
    }
    std::string text;
    for (const auto& r : rows) text += r + "\n";
    return text + flags + "\n";
}

// Position-file text from eight ranks of eight letters, rank 8 first.
inline std::string ranks(const std::string& r8, const std::string& r7, const std::string& r6,
                         const std::string& r5, const std::string& r4, const std::string& r3,
                         const std::string& r2, const std::string& r1, const std::string& flags = NO_FLAGS) {
    return r8 + "\n" + r7 + "\n" + r6 + "\n" + r5 + "\n" + r4 + "\n" + r3 + "\n" + r2 + "\n" + r1 + "\n" +
           flags + "\n";
}

// The text of every reference and benchmark position file, in name order.
inline std::vector<std::string> position_files() {
    std::vector<std::string> out;
    namespace fs = std::filesystem;
    for (const char* dir : {"tests/golden", "bench/positions"}) {
        const fs::path p = fs::path(DRAKO_SOURCE_DIR) / dir;
        if (!fs::exists(p)) continue;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(p))
            if (e.path().extension() == ".txt") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f);
            std::stringstream ss;
            ss << in.rdbuf();
            out.push_back(ss.str());
        }
    }
    return out;
}

// Fresh process state, the position read into PL and WYJ, and the lists
// rebuilt; more rebuilds let the piece values follow the material balance.
inline void setup(const std::string& text, int rebuilds = 1) {
    reset_state();
    search_clear();
    const LoadResult r = parse_position(text, PL, WYJ);
    ASSERT_EQ(r.status, LoadStatus::Ok) << r.message << "\n" << text;
    for (int i = 0; i < rebuilds; i++) skroctablice();
}

// The game position of a FEN, prepared as for a turn (lists rebuilt, the
// phase set); its record has no past.
inline GameRecord game_from_fen(const char* fen) {
    reset_state();
    search_clear();
    FenPosition p;
    std::string error;
    EXPECT_TRUE(parse_fen(fen, &p, &error)) << fen << ": " << error;
    std::memcpy(PL, p.pl, sizeof PL);
    std::memcpy(WYJ, p.wyj, sizeof WYJ);
    skroctablice();
    wstawstan();
    skroctablice();
    GameRecord g;
    start_record(g, p.white_to_move, p.halfmove);
    return g;
}

// Success when the game position is sound at that stage, else what is wrong.
inline ::testing::AssertionResult sound(Stage stage) {
    if (const char* fault = position_fault(stage)) return ::testing::AssertionFailure() << fault;
    return ::testing::AssertionSuccess();
}

// A position as the search holds it: board, lists and flags.
struct SearchPosition {
    sbyte pl[100];
    Entry bp[16], cp[16];
    sbyte wyj[4];
};

// The game position as set up, copied out of the game state.
inline SearchPosition game_position() {
    SearchPosition p;
    std::memcpy(p.pl, PL, 100);
    std::memcpy(p.bp, BP, sizeof BP);
    std::memcpy(p.cp, CP, sizeof CP);
    std::memcpy(p.wyj, WYJ, 4);
    return p;
}

}  // namespace drako::testing
