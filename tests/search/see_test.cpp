// The static exchange of the play mode's capture search on a table of small
// positions: free and defended victims, x-rays behind the first attacker, a
// king that may not take back into a defended square, en passant.
#include <gtest/gtest.h>

#include <string>

#include "position/FEN.h"
#include "position/square.h"
#include "search/see.h"

using namespace drako;

namespace {

int square(const std::string& name) { return square_index(name[0], name[1]); }

TEST(StaticExchange, TableOfCaptures) {
    struct Case {
        const char* fen;
        const char* move;
        int value;
    } cases[] = {
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", 100},          // free pawn
        {"4k3/8/2p5/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", 0},          // pawn for pawn
        {"4k3/8/2p5/3p4/8/8/8/3RK3 w - - 0 1", "d1d5", -400},        // rook for a defended pawn
        {"3rk3/3r4/8/3p4/8/8/3R4/3RK3 w - - 0 1", "d2d5", -400},     // x-rays: black takes last
        {"4k3/8/4p3/3b4/8/4N3/8/4K3 w - - 0 1", "e3d5", 10},         // knight for bishop
        {"4k3/3p4/8/8/8/8/8/3QK3 w - - 0 1", "d1d7", -800},          // the king defends
        {"4k3/3r4/8/8/8/8/3R4/3RK3 w - - 0 1", "d2d7", 500},         // the king may not take back
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 100},          // en passant
        {"4k3/8/8/3p4/2B1P3/8/8/4K3 b - - 0 1", "d5c4", 310},        // black takes the bishop
        {"4k3/8/8/3p4/2B1P3/8/8/4K3 b - - 0 1", "d5e4", 100},        // or the pawn, then nothing
        {"4k3/8/8/3q4/4P3/2N5/8/4K3 b - - 0 1", "d5e4", -800},       // queen takes a defended pawn
        {"3r1k2/8/8/3n4/8/8/3Q4/3RK3 w - - 0 1", "d2d5", 300 - 900 + 500}, // queen first: loses
        {"3r1k2/8/8/3n4/8/8/3R4/3QK3 w - - 0 1", "d2d5", 300 - 500 + 500}, // rook first: wins
        {"4k3/8/8/8/8/8/K7/R6r w - - 0 1", "a1h1", 500},                // along an empty rank
    };
    for (const Case& c : cases) {
        FenPosition p;
        std::string error;
        ASSERT_TRUE(parse_fen(c.fen, &p, &error)) << c.fen << ": " << error;
        const std::string m = c.move;
        const int from = square(m.substr(0, 2)), to = square(m.substr(2, 2));
        EXPECT_EQ(see(p.pl, from, to), c.value) << c.fen << " " << m;
        EXPECT_TRUE(see_at_least(p.pl, from, to, c.value)) << c.fen << " " << m;
        EXPECT_FALSE(see_at_least(p.pl, from, to, c.value + 1)) << c.fen << " " << m;
    }
}

}  // namespace
