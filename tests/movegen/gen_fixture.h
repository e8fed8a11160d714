// Small helpers for the generator tests: the shared positions, and generator
// output as vectors.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "movegen/GEN2.h"
#include "position/INIC2.h"
#include "tests/support/fixture.h"

namespace drako::gentest {

using Move = std::pair<int, int>;  // (list index, destination)
using Moves = std::vector<Move>;

using testing::placed;
using testing::setup;
using testing::sq;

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

// A move onto an enemy piece, or a pawn's diagonal move (which can only be
// onto the en-passant square).
inline bool is_capture(const Entry* list, bool white, const Move& m) {
    if (PL[m.second] & (white ? 16 : 8)) return true;
    const int from = list[m.first][1];
    return list[m.first][0] == (white ? WHITE_PAWN : BLACK_PAWN) && (m.second - from) % 10 != 0 &&
           m.second == (white ? WYJ[3] : WYJ[2]);
}

inline std::string show(const Moves& m) {
    std::ostringstream os;
    for (const Move& x : m) os << " (" << x.first << "," << x.second << ")";
    return os.str();
}

// Empty when the inner-ply generator's two lists are the game position's full
// list split into captures and quiet moves, each in full-list order, and the
// capture counter grew from its entry value by the number of captures.
inline std::string split_fault(bool white) {
    const Result f = full(white);
    Entry ru[MAX_MOVES], bi[MAX_MOVES];
    int ilb = 5;
    const int n = white ? SUPERRUCHYB(PL, BP, ru, bi, WYJ, &ilb)
                        : SUPERRUCHYC(PL, CP, ru, bi, WYJ, &ilb);
    if ((n == -1) != (f.n == -1)) return "king capture seen by one generator only";
    if (n == -1) return "";
    if (ilb < 5) return "capture counter went down";
    Moves quiet, caps;
    for (const Move& m : f.moves) (is_capture(white ? BP : CP, white, m) ? caps : quiet).push_back(m);
    if (as_moves(ru, n) != quiet) return "quiet:" + show(as_moves(ru, n)) + " expected" + show(quiet);
    if (as_moves(bi, ilb - 5) != caps)
        return "captures:" + show(as_moves(bi, ilb - 5)) + " expected" + show(caps);
    return "";
}

// Empty when the capture generator lists exactly the full list's captures and
// pawn steps onto the last rank in full-list order; black's queen alone looks
// straight down first, so its entries are compared as a set.
inline std::string capture_fault(bool white) {
    const Entry* list = white ? BP : CP;
    const Result f = full(white), t = captures(white);
    if ((t.n == -1) != (f.n == -1)) return "king capture seen by one generator only";
    if (t.n == -1) return "";
    Moves forcing, queen_f, queen_t, rest_t;
    for (const Move& m : f.moves) {
        const bool pawn = list[m.first][0] == (white ? WHITE_PAWN : BLACK_PAWN);
        const bool last_rank = white ? m.second >= 81 : m.second <= 18;
        if (!is_capture(list, white, m) && !(pawn && last_rank)) continue;
        (!white && list[m.first][0] == BLACK_QUEEN ? queen_f : forcing).push_back(m);
    }
    for (const Move& m : t.moves) (!white && list[m.first][0] == BLACK_QUEEN ? queen_t : rest_t).push_back(m);
    if (rest_t != forcing) return "got" + show(rest_t) + " expected" + show(forcing);
    std::sort(queen_f.begin(), queen_f.end());
    std::sort(queen_t.begin(), queen_t.end());
    if (queen_t != queen_f) return "queen got" + show(queen_t) + " expected" + show(queen_f);
    return "";
}

// A few hand-made positions (en passant, promotion, castling rights) and
// every reference and benchmark position file.
inline std::vector<std::string> sample_positions() {
    std::vector<std::string> out = {
        START_POSITION,
        placed({"Ke1", "Wa1", "Wh1", "Pe5", "pd5", "Hd1", "ke8", "hd8", "wa8", "sc6", "Pb7"},
               "3 3 -1 64"),
        placed({"Kg1", "Pd4", "Pe2", "pe4", "ph4", "Pg2", "kg8", "Gf3", "sb2"}, "0 0 34 -1"),
    };
    for (std::string& text : testing::position_files()) out.push_back(std::move(text));
    return out;
}

}  // namespace drako::gentest
