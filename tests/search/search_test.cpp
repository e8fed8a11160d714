// The search node's scores, the killer tables, the root ordering's sort and
// the time control.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "search/OBLIC7.h"
#include "search/order.h"
#include "tests/support/fixture.h"

using namespace drako;
using namespace drako::testing;

namespace {

// Scores the global position as the node routine sees it at remaining depth 0: d is the score so
// far and the window is wide open, so no bound cuts the result. Both helpers read PL, BP, CP and
// WYJ, so setup() has to run first; PLY also feeds the distance discount.
int horizon_b(int d) { return OBLICZB(0, PL, BP, CP, WYJ, d, -20000, 20000); }
int horizon_c(int d) { return OBLICZC(0, PL, BP, CP, WYJ, d, -20000, 20000); }

TEST(CaptureLayer, DiscountsDifferBetweenTheColours) {
    // Distance factor 3: PLY 6 at remaining depth 0.
    const struct {
        // White's e4 pawn makes the capture, so swapping the piece on d5 changes only the victim's
        // value.
        const char* target;  // what stands on d5
        bool white;
        int expected;
    } cases[] = {
        {"p", true, 97},     // white takes a pawn: W = -100, W >> 7 = -1
        {"h", true, 876},    // white takes a queen: W = -900, -8
    };
    for (const auto& c : cases) {
        setup(ranks(".......k", "........", "........", std::string("...") + c.target + "....",
                    "....P...", "........", "........", "K......."));
        PLY = 6;
        EXPECT_EQ(horizon_b(0), c.expected) << c.target;
    }
    // The shift rounds towards minus infinity, so black's discounts come out smaller than white's.
    // A pawn gives 100 >> 7 = 0 and keeps its full -100; a queen gives 900 >> 7 = 7, so -900 + 3 *
    // 7 = -879, where white gets 900 - 3 * 8 = 876.
    for (const auto& [piece, expected] : std::vector<std::pair<const char*, int>>{{"P", -100}, {"H", -879}}) {
        setup(ranks(".......k", "........", "........", "...p....", std::string("....") + piece + "...",
                    "........", "........", "K......."));
        PLY = 6;
        EXPECT_EQ(horizon_c(0), expected) << piece;
    }
}

TEST(CaptureLayer, ScoresFollowTheScaledValues) {
    // White a knight's worth ahead (rook and pawn against a knight): each
    // rebuild scales the values, and the next capture's score follows them.
    // Distance factor 3, W >> 7 = -3 for white's victim: 300 - 9, 294 - 9,
    // 296 - 9; black, ahead as much, sees the white knight grow to 306
    // (W >> 7 = 2): -300 + 6, then -306 + 6.
    const std::string white_ahead = ranks("k.......", "........", "........", "...s....", "....P...",
                                          "........", "........", "K......W");
    const std::string black_ahead = ranks("K.......", "........", "........", "...p....", "....S...",
                                          "........", "........", "k......w");
    const struct {
        const std::string* text;
        int rebuilds;
        bool white;
        int expected;
    } cases[] = {
        {&white_ahead, 1, true, 291}, {&white_ahead, 2, true, 285}, {&white_ahead, 3, true, 287},
        {&black_ahead, 1, false, -294}, {&black_ahead, 2, false, -300}, {&black_ahead, 3, false, -300},
    };
    for (const auto& c : cases) {
        // The second argument is the number of list rebuilds. Each case starts from a fresh state,
        // so the scaling steps of one case don't carry over into the next.
        setup(*c.text, c.rebuilds);
        PLY = 6;
        EXPECT_EQ(c.white ? horizon_b(0) : horizon_c(0), c.expected) << c.rebuilds;
    }
}

TEST(CaptureLayer, EnPassantPromotionKingAndNothing) {
    // The last flag, 64, is d6, the square black's pawn has just passed over. The e5 pawn
    // therefore captures onto an empty square, for a fixed 95 on top of the incoming 10.
    setup(ranks(".......k", "........", "........", "...pP...", "........", "........", "........",
                "K.......", "0 0 -1 64"));
    PLY = 6;
    EXPECT_EQ(horizon_b(10), 10 + 95);
    PLY = 1;
    EXPECT_EQ(horizon_b(10), 10 + 95);  // at any distance
    // The d7 pawn can take the rook on e8 or step to d8. Both promote for 760, but only the
    // capture adds the rook's 500, which is undiscounted at PLY 0.
    setup(ranks("....w..k", "...P....", "........", "........", "........", "........", "........",
                "K......."));
    PLY = 0;
    EXPECT_EQ(horizon_b(0), 500 + 760);  // the capture comes before the step
    setup(ranks(".......k", "...P....", "........", "........", "........", "........", "........",
                "K......."));
    EXPECT_EQ(horizon_b(-5), -5 + 760);
    // The kings stand next to each other, so whichever side is to move can take the other king.
    setup(ranks(".......k", "......K.", "........", "........", "........", "........", "........",
                "........"));
    EXPECT_EQ(horizon_b(0), 10000);
    EXPECT_EQ(horizon_c(0), -10000);
    // The remaining depth is added to the 10000, so -2 gives 9998. A king capture found nearer the
    // root thus scores higher than one found deeper.
    EXPECT_EQ(OBLICZB(-2, PL, BP, CP, WYJ, 0, -20000, 20000), 9998);
    setup(ranks(".......k", "........", "........", "........", "........", "........", "........",
                "K......."));
    // With nothing to capture, the layer hands back the incoming score unchanged for either
    // colour.
    EXPECT_EQ(horizon_b(42), 42);
    EXPECT_EQ(horizon_c(-42), -42);
}

// The e4 pawn can take the pawn on d5 or the queen on f5. PLY 0 removes the distance discount, so
// the two captures score exactly 100 and 900.
TEST(CaptureLayer, CutoffAtTheBound) {
    setup(ranks(".......k", "........", "........", "...p.h..", "....P...", "........", "........",
                "K......."));
    PLY = 0;
    // Captures in list order: d5 (pawn) first; a bound it reaches stops the layer.
    EXPECT_EQ(OBLICZB(0, PL, BP, CP, WYJ, 0, -20000, 100), 100);
    // With the upper bound out of reach the layer goes on past the pawn and finds the queen.
    EXPECT_EQ(OBLICZB(0, PL, BP, CP, WYJ, 0, -20000, 20000), 900);
    EXPECT_EQ(OBLICZB(0, PL, BP, CP, WYJ, 0, 1000, 20000), 1000);  // no capture beats alfa
}

TEST(Node, KingCaptureAndNoMoveResults) {
    setup(ranks(".......k", "......K.", "........", "........", "........", "........", "........",
                "........"));
    PLY = 6;
    EXPECT_EQ(OBLICZB(3, PL, BP, CP, WYJ, 0, -20000, 20000), 10003);
    EXPECT_EQ(OBLICZC(3, PL, BP, CP, WYJ, 0, -20000, 20000), -10003);
    // White's pieces are all blocked: nothing to move at all.
    setup(ranks("PP.....k", "PP......", "PP......", "PP......", "PP......", "PP......", "PP......",
                "KP......"));
    PLY = 6;
    // With no move at all, white at depth 1 returns the incoming score, 77, and at depth 2 returns
    // 0. Black, below, returns 0 at both depths; this difference between the colours is expected
    // behaviour here.
    EXPECT_EQ(OBLICZB(1, PL, BP, CP, WYJ, 77, -20000, 20000), 77);
    EXPECT_EQ(OBLICZB(2, PL, BP, CP, WYJ, 77, -20000, 20000), 0);
    setup(ranks("......pk", "......pp", "......pp", "......pp", "......pp", "......pp", "......pp",
                "K.....pp"));
    PLY = 6;
    EXPECT_EQ(OBLICZC(1, PL, BP, CP, WYJ, 77, -20000, 20000), 0);
    EXPECT_EQ(OBLICZC(2, PL, BP, CP, WYJ, 77, -20000, 20000), 0);
}

// An entry holds a piece index and a target square, and both must match for a killer to count as
// known. A known killer trades places with slot 0; an unknown one enters at slot 0, pushes the
// others down and drops the last.
TEST(Killers, UpdateSwapsOrShifts) {
    const sbyte A = 21, B = 22, C = 23, D = 24, E = 25;
    Entry row[20] = {};
    const auto fill = [&] {
        const sbyte v[4] = {A, B, C, D};
        for (int i = 0; i < 4; i++) row[i][0] = 1, row[i][1] = v[i];
    };
    const auto squares = [&] {
        std::vector<int> s;
        for (int i = 0; i < 4; i++) s.push_back(row[i][1]);
        return s;
    };
    fill();
    // C sits in slot 2, so it changes places with A, while B and D stay where they are.
    killer_update(row, 4, 1, C);
    EXPECT_EQ(squares(), (std::vector<int>{C, B, A, D}));
    fill();
    // E is in no slot, so A, B and C move down one and D is lost.
    killer_update(row, 4, 1, E);
    EXPECT_EQ(squares(), (std::vector<int>{E, A, B, C}));
    fill();
    killer_update(row, 4, 1, A);
    EXPECT_EQ(squares(), (std::vector<int>{A, B, C, D}));
    killer_update(row, 4, 2, A);  // same square, another piece index: a new killer
    EXPECT_EQ(row[0][0], 2);
    EXPECT_EQ(row[1][0], 1);
}

TEST(Killers, FoundKillersComeFirstInSlotOrder) {
    Entry ru[10];
    // The squares 30 to 39 number the moves, so subtracting 30 below gives back a move's original
    // position.
    for (int i = 0; i < 10; i++) ru[i][0] = 0, ru[i][1] = static_cast<sbyte>(30 + i);  // m0..m9
    Entry row[20] = {};
    const sbyte slots[4] = {37, 60, 32, 61};  // m7, X, m2, Y
    for (int i = 0; i < 4; i++) row[i][0] = 0, row[i][1] = slots[i];
    // k is the next killer slot to try. It starts at 0 for a list and must be kept across the
    // calls for successive b.
    int k = 0;
    std::vector<int> order;
    for (int b = 0; b < 10; b++) {
        // Traced: b = 0 swaps m7 with m0. At b = 1 the absent X is skipped within the same call
        // and m2 is swapped with m1. From b = 2 only Y is left, which isn't in the list, so the
        // rest stays put, with m0 in m7's old place.
        killer_to_front(row, 4, k, ru, b, 10);
        order.push_back(ru[b][1] - 30);
    }
    EXPECT_EQ(order, (std::vector<int>{7, 2, 1, 3, 4, 5, 6, 0, 8, 9}));
}

// White sorts the highest score first, black the lowest. Entries 1 and 2 tie at 40 and must keep
// their order in both directions.
TEST(Ordering, StableExchangeSort) {
    for (bool white : {true, false}) {
        Entry ru[4];
        int wart[4] = {5, 40, 40, -3};
        for (int i = 0; i < 4; i++) ru[i][0] = static_cast<sbyte>(i), ru[i][1] = 0;
        if (white) sort_by_score<true>(ru, wart, 4);
        else sort_by_score<false>(ru, wart, 4);
        std::vector<int> order;
        for (auto& m : ru) order.push_back(m[0]);
        EXPECT_EQ(order, white ? (std::vector<int>{1, 2, 0, 3}) : (std::vector<int>{3, 0, 1, 2}));
    }
}

// The sort gives the order of the exchange sort that never swaps equal
// scores, on lists with many ties, for both directions.
TEST(Ordering, SortMatchesTheExchangeSortWithTies) {
    // The fixed seed makes every run use the same lists, so a failing round can be repeated.
    std::mt19937 rng(16);
    for (int round = 0; round < 200; round++) {
        const int n = 1 + static_cast<int>(rng() % 60);
        for (bool white : {true, false}) {
            Entry ru[64], plain[64];
            int wart[64], plain_wart[64];
            for (int i = 0; i < n; i++) {
                // Each entry carries its own index, so a swap of two equal scores would show up in
                // the comparison.
                ru[i][0] = plain[i][0] = static_cast<sbyte>(i);
                ru[i][1] = plain[i][1] = static_cast<sbyte>(11 + i);
                // Only seven scores, -3 to 3, are drawn, which makes ties frequent. The cast comes
                // before the subtraction because the generator's unsigned result would wrap below
                // zero.
                wart[i] = plain_wart[i] = static_cast<int>(rng() % 7) - 3;
            }
            bool swapped;
            do {
                swapped = false;
                for (int b = 0; b + 1 < n; b++) {
                    // The comparison must stay strict: it keeps ties in place, and swapping equal
                    // neighbours would also keep the loop from ever ending.
                    if (white ? plain_wart[b + 1] > plain_wart[b] : plain_wart[b + 1] < plain_wart[b]) {
                        std::swap(plain_wart[b], plain_wart[b + 1]);
                        std::swap(plain[b][0], plain[b + 1][0]);
                        std::swap(plain[b][1], plain[b + 1][1]);
                        swapped = true;
                    }
                }
            } while (swapped);
            if (white) sort_by_score<true>(ru, wart, n);
            else sort_by_score<false>(ru, wart, n);
            for (int i = 0; i < n; i++) {
                ASSERT_EQ(ru[i][0], plain[i][0]) << "round " << round << " entry " << i;
                ASSERT_EQ(ru[i][1], plain[i][1]);
                // The scores are compared too, since the sort has to move them together with their
                // entries.
                ASSERT_EQ(wart[i], plain_wart[i]);
            }
        }
    }
}

TEST(Ordering, KingCaptureNoMoveAndHorizonScores) {
    Entry ru[MAX_MOVES];
    setup(ranks(".......k", "......K.", "........", "........", "........", "........", "........",
                "........"));
    PLY = 4;
    // The result is the number of ordered moves, with -1 kept for a position where the enemy king
    // can be taken and 0 for no move at all.
    EXPECT_EQ(SEGREGUJB(2, PL, BP, CP, ru, WYJ), -1);
    setup(ranks("PP.....k", "PP......", "PP......", "PP......", "PP......", "PP......", "PP......",
                "KP......"));
    EXPECT_EQ(SEGREGUJB(2, PL, BP, CP, ru, WYJ), 0);
    // With remaining depth 0 a quiet move scores its material change when
    // black has no capture: the promotion (800) comes before the king moves (0).
    setup(ranks(".......k", "P.......", "........", "........", "........", "........", "........",
                "....K..."));
    PLY = 2;
    const int n = SEGREGUJB(0, PL, BP, CP, ru, WYJ);
    // Five king moves from e1 and the step to a8 make six. The count is asserted first because the
    // next check reads the first entry.
    ASSERT_EQ(n, 6);
    // Square 81 is a8, the promotion.
    EXPECT_EQ(ru[0][1], 81);
}

TEST(Search, ManyQueensFitEveryList) {
    // Fifteen queens and a boxed-in black king: every list holds far more than
    // the old 120 moves.
    setup(ranks("......gk", "......pp", "H.H.H...", "........", ".H.H.H.H", "...H....", "H.H.H.H.",
                "K.H....."));
    static RootSearch rs;
    root_search_b(3, rs, nullptr);
    EXPECT_GT(rs.count, 120);
    // Indices 0 and 1 of the root list stand for castling, so a choice of 2 or more is an ordinary
    // move.
    EXPECT_GE(rs.p, 2);
    EXPECT_GT(rs.best, 0);
}

// The depth for the next turn goes up when the last search was quick, down when it was slow, and
// otherwise stays. The limits depend on the global R, so each group of checks sets R itself.
TEST(TimeControl, LimitsAndDepthAdaptation) {
    reset_state();
    R = 0;
    const TimeLimits lim = time_limits(600);
    EXPECT_EQ(lim.t1, 3);
    EXPECT_EQ(lim.t2, 30);
    // The colours treat the limits themselves differently. White deepens only below t1 and already
    // backs off at t2 (30 gives 5); black still deepens at t1 (3 gives 7) and backs off only above
    // t2 (31 gives 5).
    EXPECT_EQ(next_depth_b(6, 2, lim), 7);
    EXPECT_EQ(next_depth_b(6, 30, lim), 5);
    EXPECT_EQ(next_depth_b(6, 3, lim), 6);
    EXPECT_EQ(next_depth_c(6, 30, lim), 6);
    EXPECT_EQ(next_depth_c(6, 31, lim), 5);
    EXPECT_EQ(next_depth_c(6, 3, lim), 7);
    // An empty budget still yields usable limits of 1 and 10.
    EXPECT_EQ(time_limits(0).t1, 1);
    EXPECT_EQ(time_limits(0).t2, 10);
    // The cases sit on both sides of R = 40, 60 and 80, where the share changes: a budget of 4800
    // gives 12 at R = 80 but 11 at 81.
    const struct {
        int r;
        long budget, t1;
    } shares[] = {{40, 3000, 11}, {41, 3600, 11}, {60, 3600, 11}, {61, 4200, 11}, {81, 4800, 11}, {80, 4800, 12}};
    for (const auto& c : shares) {
        R = c.r;
        EXPECT_EQ(time_limits(c.budget).t1, c.t1) << c.r;
    }
    // Before R = 30 even an instant search doesn't take depth 8 to 9; from 30 on it does.
    R = 29;
    EXPECT_EQ(next_depth_b(8, 0, lim), 8);
    EXPECT_EQ(next_depth_c(8, 0, lim), 8);
    R = 30;
    EXPECT_EQ(next_depth_b(8, 0, lim), 9);
    EXPECT_EQ(next_depth_b(MAX_PLY, 0, lim), MAX_PLY);  // the killer tables' limit
    long budget = 5;
    sbyte n = 9;
    // Time within the budget is just subtracted, 5 - 3 = 2, and n is left alone. The second call
    // overdraws the remaining 2, so the budget stops at 0 and n drops from 9 to 6.
    spend(&budget, &n, 3);
    EXPECT_EQ(budget, 2);
    EXPECT_EQ(n, 9);
    spend(&budget, &n, 3);
    EXPECT_EQ(budget, 0);
    EXPECT_EQ(n, 6);
}

}  // namespace
