// The play mode's searcher called directly: a stalemate and a repetition
// score 0, mates are counted to the move, a forced move is the only root
// move, the root can be restricted, every root move can be scored, and the
// transposition table keeps and forgets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "eval/OCENAPOZ.h"
#include "position/FEN.h"
#include "position/game.h"
#include "search/OBLIC7.h"
#include "search/play_search.h"
#include "search/tt.h"
#include "tests/support/fixture.h"

using namespace drako;
using drako::testing::game_from_fen;

namespace {

Key key_of(const char* fen) {
    FenPosition p;
    std::string error;
    EXPECT_TRUE(parse_fen(fen, &p, &error)) << fen << ": " << error;
    return position_key(p.pl, p.wyj, p.white_to_move);
}

PlayLine search_to(PlaySearcher& s, int depth) {
    PlayLine line;
    for (int d = 1; d <= depth; d++) EXPECT_TRUE(s.depth(d, &line));
    return line;
}

bool is(const PlayMove& m, const char* from, const char* to) {
    return m.from == square_index(from[0], from[1]) && m.to == square_index(to[0], to[1]);
}

// Every root move scored: Qb6 leaves black's king in the corner with no
// move and no check, a draw; no other move scores 0.
TEST(PlaySearcher, StalemateScoresZero) {
    const GameRecord g = game_from_fen("k7/8/8/1Q6/8/8/8/1K6 w - - 0 1");
    PlaySearcher s(1);
    const int n = s.begin(g);
    ASSERT_GT(n, 20);
    s.set_multipv(n);
    search_to(s, 2);
    int found = 0;
    for (int k = 0; k < n; k++) {
        const PlayLine l = s.line(k);
        ASSERT_GT(l.length, 0) << k;
        if (is(l.moves[0], "b5", "b6")) {
            EXPECT_EQ(l.score, 0);
            found++;
        } else {
            EXPECT_NE(l.score, 0) << k;  // kept the queen, or gave it away
        }
    }
    EXPECT_EQ(found, 1);
    EXPECT_GT(s.line(0).score, 500);
}

// White, a queen and two rooks down, has checked twice already in the game:
// Qe8-h5 repeats the position after Qd1-h5 and is a draw, seen at depth 1.
TEST(PlaySearcher, RepetitionOfTheGameScoresZero) {
    GameRecord g = game_from_fen("4Q3/6pk/8/8/8/4K3/1rr5/1q6 w - - 4 3");
    g.keys = {key_of("8/6pk/8/8/8/4K3/1rr5/1q1Q4 w - - 0 1"), key_of("8/6pk/8/7Q/8/4K3/1rr5/1q6 b - - 1 1"),
              key_of("6k1/6p1/8/7Q/8/4K3/1rr5/1q6 w - - 2 2"), key_of("4Q1k1/6p1/8/8/8/4K3/1rr5/1q6 b - - 3 2")};
    PlaySearcher s(1);
    ASSERT_GT(s.begin(g), 0);
    PlayLine line = search_to(s, 1);
    EXPECT_EQ(line.score, 0);
    EXPECT_TRUE(is(line.moves[0], "e8", "h5"));
    // Without the game's past the same move is only a check.
    g.keys.clear();
    s.clear();
    ASSERT_GT(s.begin(g), 0);
    line = search_to(s, 1);
    EXPECT_LT(line.score, -900);
}

TEST(PlaySearcher, MateDistance) {
    struct Case {
        const char* fen;
        int depth;
        int mate_in;
        const char* from;
        const char* to;
    } cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 2, 1, "a1", "a8"},
        {"k7/8/2K5/8/8/8/8/1R6 w - - 0 1", 4, 2, "c6", "c7"},
        {"k7/2K4p/8/8/8/8/8/1R6 b - - 0 1", 4, -1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const GameRecord g = game_from_fen(c.fen);
        PlaySearcher s(1);
        ASSERT_GT(s.begin(g), 0);
        const PlayLine line = search_to(s, c.depth);
        EXPECT_EQ(play_mate_in(line.score), c.mate_in) << c.fen;
        EXPECT_EQ(line.score, c.mate_in > 0 ? PLAY_MATE - (2 * c.mate_in - 1) : -(PLAY_MATE - 2 * -c.mate_in))
            << c.fen;
        if (c.from) {
            EXPECT_TRUE(is(line.moves[0], c.from, c.to)) << c.fen;
        }
    }
}

// The king in check from an unguarded rook can only take it.
TEST(PlaySearcher, ForcedMove) {
    const GameRecord g = game_from_fen("k7/8/8/8/8/8/1r6/K7 w - - 0 1");
    PlaySearcher s(1);
    ASSERT_EQ(s.begin(g), 1);
    const PlayLine line = search_to(s, 3);
    EXPECT_TRUE(is(line.moves[0], "a1", "b2"));
}

TEST(PlaySearcher, RestrictedRoot) {
    const GameRecord g = game_from_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    PlaySearcher s(1);
    const PlayMove a3{21, 31, false}, h3{28, 38, false}, bad{25, 55, false};
    ASSERT_EQ(s.begin(g, {a3, h3}), 2);
    const PlayLine line = search_to(s, 4);
    EXPECT_TRUE(is(line.moves[0], "a2", "a3") || is(line.moves[0], "h2", "h3"));
    // A list with no legal move in it restricts nothing.
    EXPECT_EQ(s.begin(g, {bad}), 20);
}

// A node limit ends even the first depth.
TEST(PlaySearcher, NodeLimitInTheFirstDepth) {
    const GameRecord g = game_from_fen("2rq1rk1/pb1nbppp/1p2pn2/2pp4/2PP4/1PN1PN2/PB1QBPPP/2R2RK1 w - - 0 12");
    PlaySearcher s(1);
    ASSERT_GT(s.begin(g), 0);
    NODES = 0;
    s.set_limits(40, nullptr);
    PlayLine line;
    EXPECT_FALSE(s.depth(1, &line));
    EXPECT_EQ(NODES, 40);
    // The time limit is looked at every so many nodes, inside a depth too.
    int looks = 0;
    NODES = 0;
    s.set_limits(-1, [&looks] { return ++looks == 3; });
    EXPECT_FALSE(s.depth(6, &line));
    EXPECT_EQ(NODES, 3 * PLAY_TIME_CHECK);
}

TEST(TranspositionTable, SizeStoreProbeClear) {
    TranspositionTable tt(1);
    EXPECT_EQ(tt.entries(), 65536u);  // 1 MB of 16-byte entries
    tt.resize(3);
    EXPECT_EQ(tt.entries(), 131072u);  // the power of two that fits
    EXPECT_EQ(tt.probe(12345), nullptr);
    tt.store(12345, -77, 5, TranspositionTable::LOWER, 12, 34);
    const TranspositionTable::Entry* e = tt.probe(12345);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->score, -77);
    EXPECT_EQ(e->depth, 5);
    EXPECT_EQ(e->bound, TranspositionTable::LOWER);
    EXPECT_EQ(e->from, 12);
    EXPECT_EQ(e->to, 34);
    EXPECT_EQ(tt.probe(12345 + 131072), nullptr);  // same slot, another key
    tt.clear();
    EXPECT_EQ(tt.probe(12345), nullptr);
}

}  // namespace
