// The search's shortcuts near the horizon against the plain routines: the
// occupancy words and reach tables, the capture walk that skips by them, the
// attack map as a word, and the make-move in place with its unmake. Each is checked on every sample
// position and on every child of it (children hold taken list entries and
// fresh en-passant squares).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "movegen/bits.h"
#include "movegen/capture_walk.h"
#include "movegen/lists.h"
#include "movegen/reach.h"
#include "movegen/selective.h"
#include "movegen/sinks.h"
#include "movegen/walk.h"
#include "position/inner_move.h"
#include "position/leaf.h"
#include "tests/movegen/gen_fixture.h"

namespace drako {
namespace {

using namespace gentest;

using Pos = testing::SearchPosition;

// Calls fn on every sample position and every child of each (both sides
// moving), with the game state (counts, index arrays) of that sample.
template <class Fn>
int for_each_position(Fn fn) {
    int count = 0;
    for (const std::string& text : sample_positions()) {
        setup(text);
        const Pos p = testing::game_position();
        fn(p);
        count++;
        for (bool white : {true, false}) {
            Entry ru[MAX_MOVES];
            const int n = white ? JAKIERUCHYB(p.pl, p.bp, ru, p.wyj) : JAKIERUCHYC(p.pl, p.cp, ru, p.wyj);
            for (int k = 0; k < n; k++) {
                Pos c = p;
                if (white) NOWAPLB(p.pl, c.pl, p.bp, c.bp, p.cp, c.cp, p.wyj, c.wyj, ru[k][0], ru[k][1]);
                else NOWAPLC(p.pl, c.pl, p.bp, c.bp, p.cp, c.cp, p.wyj, c.wyj, ru[k][0], ru[k][1]);
                fn(c);
                count++;
            }
        }
    }
    return count;
}

TEST(Occupancy, ReachTablesAreTheStepTables) {
    reset_state();
    for (int s = 11; s <= 88; s++) {
        if (s % 10 == 0 || s % 10 == 9) continue;
        bits::Bits king = 0, knight = 0;
        for (int j = 0; j < ILK[s]; j++) king |= bits::T.bit[KRO[s][j]];
        for (int j = 0; j < ILS[s]; j++) knight |= bits::T.bit[SKO[s][j]];
        EXPECT_EQ(bits::T.king[s], king) << s;
        EXPECT_EQ(bits::T.knight[s], knight) << s;
        EXPECT_EQ(bits::T.square[__builtin_ctzll(bits::T.bit[s])], s);
    }
    EXPECT_EQ(bits::T.bit[10] | bits::T.bit[19] | bits::T.bit[0] | bits::T.bit[99], 0u);
    // Rays stop at the edge: from a1 the diagonal is b2..h8.
    EXPECT_EQ(bits::T.ray[bits::dir_index(11)][11], 0x8040201008040200ull);
}

// The table by square of the words holding it matches a walk over each
// word's bits, with the frame left as it was: one word per entry bit,
// every corner, a full and an empty word, and each piece's reach on the
// sample positions.
TEST(Occupancy, SquareMasksAreEachWordsBits) {
    const auto check = [](const bits::Bits* w, const char* what) {
        std::uint16_t got[100], want[100];
        for (int s = 0; s < 100; s++) got[s] = want[s] = 0xabcd;
        for (int s = 0; s < 64; s++) want[bits::T.square[s]] = 0;
        for (int i = 0; i < 16; i++)
            for (bits::Bits q = w[i]; q; q &= q - 1)
                want[bits::T.square[__builtin_ctzll(q)]] |= static_cast<std::uint16_t>(1u << i);
        bits::square_masks(w, got);
        for (int s = 0; s < 100; s++) ASSERT_EQ(got[s], want[s]) << what << " square " << s;
    };
    bits::Bits w[16];
    for (int i = 0; i < 16; i++) w[i] = bits::Bits{1} << (4 * i + (i & 3));
    check(w, "one bit each");
    for (int i = 0; i < 16; i++) w[i] = i % 3 == 0 ? ~bits::Bits{0} : i % 3 == 1 ? 0 : 0x8100000000000081ull << (i & 1);
    check(w, "full, empty, corners");
    for_each_position([&](const Pos& p) {
        bits::Bits wb, bb;
        bits::board_occupancy(p.pl, wb, bb);
        bits::Bits r[16] = {};
        for (int i = 0; i < ILB; i++) r[i] = bits::attacks<WHITE_KING>(p.bp[i][0], p.bp[i][1], wb | bb);
        check(r, "white's reach");
        for (int i = 0; i < ILC; i++) r[i] = bits::attacks<BLACK_KING>(p.cp[i][0], p.cp[i][1], wb | bb);
        check(r, "black's reach");
    });
}

// The per-kind walk over a list's reach words gives, for every entry of
// its mask in list order, what attacks gives, with the entry's kind; the
// union of words by mask is the plain union.
TEST(Occupancy, EachAttackAndUnionOfMatchThePlainOnes) {
    for_each_position([&](const Pos& p) {
        bits::Bits wb, bb;
        bits::board_occupancy(p.pl, wb, bb);
        const bits::Bits all = wb | bb;
        for (const unsigned mask : {(1u << ILB) - 1, 0x5555u & ((1u << ILB) - 1), 0x8001u & ((1u << ILB) - 1)}) {
            int want = 0;
            unsigned seen = 0;
            bits::each_attack<WHITE_KING>(p.bp, mask, all, [&]<int KIND>(int i, int a, bits::Bits r) {
                ASSERT_GT(i, want - 1) << "list order";
                want = i + 1;
                seen |= 1u << i;
                ASSERT_EQ(a, p.bp[i][1]);
                ASSERT_EQ(KIND, p.bp[i][0] ? p.bp[i][0] - WHITE_KING : -1) << i;
                ASSERT_EQ(r, bits::attacks<WHITE_KING>(p.bp[i][0], p.bp[i][1], all)) << i;
            });
            ASSERT_EQ(seen, mask);
        }
        for (const unsigned mask : {(1u << ILC) - 1, 0xAAAAu & ((1u << ILC) - 1)}) {
            unsigned seen = 0;
            bits::each_attack<BLACK_KING>(p.cp, mask, all, [&]<int KIND>(int i, int, bits::Bits r) {
                seen |= 1u << i;
                ASSERT_EQ(KIND, p.cp[i][0] ? p.cp[i][0] - BLACK_KING : -1) << i;
                ASSERT_EQ(r, bits::attacks<BLACK_KING>(p.cp[i][0], p.cp[i][1], all)) << i;
            });
            ASSERT_EQ(seen, mask);
        }
        bits::Bits r[16] = {};
        for (int i = 0; i < ILB; i++) r[i] = bits::attacks<WHITE_KING>(p.bp[i][0], p.bp[i][1], all);
        for (const unsigned mask : {0u, 1u, 0x8000u, 0x5a5au, 0xffffu, (1u << ILB) - 1}) {
            bits::Bits plain = 0;
            for (int i = 0; i < 16; i++)
                if (mask >> i & 1) plain |= r[i];
            ASSERT_EQ(bits::union_of(r, mask), plain) << mask;
        }
    });
}

TEST(Occupancy, BoardWordsMatchTheLists) {
    const int n = for_each_position([](const Pos& p) {
        bits::Bits w, b;
        bits::board_occupancy(p.pl, w, b);
        ASSERT_EQ(w, bits::occupancy(p.bp, ILB));
        ASSERT_EQ(b, bits::occupancy(p.cp, ILC));
    });
    EXPECT_GT(n, 500);
}

// The capture walk on occupancy words lists what the horizon walk lists.
TEST(Occupancy, CaptureWalkListsTheHorizonWalksMoves) {
    for_each_position([](const Pos& p) {
        bits::Bits w, b;
        bits::board_occupancy(p.pl, w, b);
        for (bool white : {true, false}) {
            Entry plain[MAX_CAPTURES], fast[MAX_CAPTURES];
            gen::CapturesOnly s1{plain}, s2{fast};
            const bool ok1 = white ? gen::walk_white<gen::CapturesOnly, true>(p.pl, p.bp, p.wyj, s1)
                                   : gen::walk_black<gen::CapturesOnly, true>(p.pl, p.cp, p.wyj, s1);
            const bool ok2 = white ? gen::captures_white(p.pl, p.bp, p.wyj[3], b, w | b, s2)
                                   : gen::captures_black(p.pl, p.cp, p.wyj[2], w, w | b, s2);
            ASSERT_EQ(ok1, ok2);
            if (ok1) {
                ASSERT_EQ(as_moves(plain, int(s1.out - plain)), as_moves(fast, int(s2.out - fast)));
            }
        }
    });
}

// Each side's walk over only the entries whose whole reach holds an enemy
// piece or the en-passant square (a pawn one step from its last rank always
// walked) lists what the horizon walk lists: the entries passed over take
// nothing.
TEST(Occupancy, WalkOverTheTakersListsEveryCapture) {
    int passed_over[2] = {0, 0};
    for_each_position([&](const Pos& p) {
        bits::Bits w, b;
        bits::board_occupancy(p.pl, w, b);
        for (bool white : {true, false}) {
            const Entry* list = white ? p.bp : p.cp;
            unsigned takers = 0;
            for (int i = 0; i < (white ? ILB : ILC); i++) {
                const bits::Bits reach = white ? gen::WHITE_REACH(list[i]) : gen::BLACK_REACH(list[i]);
                if (reach & (white ? b | bits::T.at(p.wyj[3]) : w | bits::T.at(p.wyj[2]))) takers |= 1u << i;
                else passed_over[white] += list[i][0] != 0;
            }
            Entry plain[MAX_CAPTURES], fast[MAX_CAPTURES];
            gen::CapturesOnly s1{plain}, s2{fast};
            const bool ok1 = white ? gen::walk_white<gen::CapturesOnly, true>(p.pl, p.bp, p.wyj, s1)
                                   : gen::walk_black<gen::CapturesOnly, true>(p.pl, p.cp, p.wyj, s1);
            const bool ok2 = white ? gen::captures_white_of(p.pl, p.bp, takers, p.wyj[3], b, w | b, s2)
                                   : gen::captures_black_of(p.pl, p.cp, takers, p.wyj[2], w, w | b, s2);
            ASSERT_EQ(ok1, ok2);
            if (ok1) {
                ASSERT_EQ(as_moves(plain, int(s1.out - plain)), as_moves(fast, int(s2.out - fast)));
            }
        }
    });
    EXPECT_GT(passed_over[0], 1000);
    EXPECT_GT(passed_over[1], 1000);
}

// A sink that ends the walk at its n-th capture, as a cutoff does.
struct StopAt {
    Entry* out;
    int left;
    void quiet(int, int) {}
    bool capture(int i, int t) {
        gen::put(out, i, t);
        return --left > 0;
    }
};

// Over every entry, taken ones included, each side's walk on occupancy words
// ends where the horizon walk ends when the sink stops it at its first,
// second or third capture: the same captures up to there and the same
// answer, whichever kind made the last of them.
TEST(Occupancy, CaptureWalkStopsWhereTheHorizonWalkStops) {
    int stopped[6] = {};  // by the kind of the capture that stopped the walk
    for_each_position([&](const Pos& p) {
        bits::Bits w, b;
        bits::board_occupancy(p.pl, w, b);
        for (bool white : {true, false}) {
            const unsigned every = (1u << (white ? ILB : ILC)) - 1;
            for (int n : {1, 2, 3}) {
                Entry plain[MAX_CAPTURES], fast[MAX_CAPTURES];
                StopAt s1{plain, n}, s2{fast, n};
                const bool ok1 = white ? gen::walk_white<StopAt, true>(p.pl, p.bp, p.wyj, s1)
                                       : gen::walk_black<StopAt, true>(p.pl, p.cp, p.wyj, s1);
                const bool ok2 = white ? gen::captures_white_of(p.pl, p.bp, every, p.wyj[3], b, w | b, s2)
                                       : gen::captures_black_of(p.pl, p.cp, every, p.wyj[2], w, w | b, s2);
                ASSERT_EQ(ok1, ok2);
                ASSERT_EQ(as_moves(plain, int(s1.out - plain)), as_moves(fast, int(s2.out - fast)));
                if (s1.left == 0) stopped[((white ? p.bp : p.cp)[s1.out[-1][0]][0] & 7)]++;
            }
        }
    });
    for (int kind = 0; kind < 6; kind++) EXPECT_GT(stopped[kind], 20) << kind;
}

// The king test on occupancy words says what the plain one says, for every
// square and both sides.
TEST(Occupancy, ReachTestOnWordsIsThePlainOne) {
    int yes = 0;
    for_each_position([&](const Pos& p) {
        bits::Bits w, b;
        bits::board_occupancy(p.pl, w, b);
        for (int k = 11; k <= 88; k++) {
            if (p.pl[k] == OFF) continue;
            ASSERT_EQ(gen::reaches<8>(p.pl, w | b, w, k), gen::reaches<8>(p.pl, k)) << k;
            ASSERT_EQ(gen::reaches<16>(p.pl, w | b, b, k), gen::reaches<16>(p.pl, k)) << k;
            yes += gen::reaches<8>(p.pl, k);
        }
    });
    EXPECT_GT(yes, 1000);
}

// The killers' test names exactly the moves of the full generator's list.
TEST(KillerTest, ListsExactlyTheFullGeneratorsMoves) {
    int listed = 0;
    for_each_position([&](const Pos& p) {
        for (bool white : {true, false}) {
            Entry ru[MAX_MOVES];
            const int n = white ? JAKIERUCHYB(p.pl, p.bp, ru, p.wyj) : JAKIERUCHYC(p.pl, p.cp, ru, p.wyj);
            if (n < 0) continue;
            bool in[16][100] = {};
            for (int k = 0; k < n; k++) in[ru[k][0]][ru[k][1]] = true;
            bits::Bits w, b;
            bits::board_occupancy(p.pl, w, b);
            for (int x1 = 0; x1 < 16; x1++) {
                for (int x2 = 0; x2 < 100; x2++) {
                    const bool says = white ? gen::lists_white(p.pl, p.bp, p.wyj, x1, x2)
                                            : gen::lists_black(p.pl, p.cp, p.wyj, x1, x2);
                    ASSERT_EQ(says, in[x1][x2]) << (white ? "white " : "black ") << x1 << " to " << x2;
                    const bool fast = white ? gen::lists_white_fast(p.pl, p.bp, p.wyj, w | b, x1, x2)
                                            : gen::lists_black_fast(p.pl, p.cp, p.wyj, w | b, x1, x2);
                    ASSERT_EQ(fast, says) << (white ? "white " : "black ") << x1 << " to " << x2;
                    listed += says;
                }
            }
        }
    });
    EXPECT_GT(listed, 20000);
}

// The same for white's selective generator at remaining depth 1, whose
// moves depend on black's attack map; it also tells its king capture ahead.
TEST(KillerTest, SelectiveListsExactlyItsMoves) {
    int listed = 0, taken = 0;
    for_each_position([&](const Pos& p) {
        Entry ru[MAX_MOVES], bi[MAX_CAPTURES];
        int ilb = 0;
        const int n = PRZEDOSTATNIEB(p.pl, p.bp, p.cp, ru, bi, p.wyj, &ilb);
        Selective sel;
        PRZEDOSTATNIEB_SETUP(p.pl, p.bp, p.cp, p.wyj, sel);
        ASSERT_EQ(sel.king_taken, n == -1);
        if (n < 0) {
            taken++;
            return;
        }
        Entry ru2[MAX_MOVES], bi2[MAX_CAPTURES];
        int ilb2 = 0;
        ASSERT_EQ(PRZEDOSTATNIEB(p.pl, p.bp, sel, ru2, bi2, p.wyj, &ilb2), n);
        ASSERT_EQ(as_moves(ru2, n), as_moves(ru, n));
        ASSERT_EQ(as_moves(bi2, ilb2), as_moves(bi, ilb));
        bool in[16][100] = {};
        for (int k = 0; k < n; k++) in[ru[k][0]][ru[k][1]] = true;
        for (int k = 0; k < ilb; k++) in[bi[k][0]][bi[k][1]] = true;
        for (int x1 = 0; x1 < 16; x1++) {
            for (int x2 = 0; x2 < 100; x2++) {
                const bool says = PRZEDOSTATNIEB_LISTS(p.pl, p.bp, p.wyj, sel, static_cast<sbyte>(x1),
                                                       static_cast<sbyte>(x2));
                ASSERT_EQ(says, in[x1][x2]) << x1 << " to " << x2;
                listed += says;
            }
        }
    });
    EXPECT_GT(listed, 5000);
    EXPECT_GT(taken, 10);
}

// The attack map as a word marks the squares the byte map marks.
TEST(Occupancy, AttackWordIsTheByteMap) {
    for_each_position([](const Pos& p) {
        bits::Bits w, b;
        bits::board_occupancy(p.pl, w, b);
        sbyte map_b[100], map_c[100];
        SIATKAB(p.pl, map_b, p.bp);
        SIATKAC(p.pl, map_c, p.cp);
        bits::Bits want_b = 0, want_c = 0;
        for (int s = 0; s < 100; s++) {
            if (map_b[s]) want_b |= bits::T.bit[s];
            if (map_c[s]) want_c |= bits::T.bit[s];
        }
        ASSERT_EQ(SIATKAB_BITS(p.bp, (w | b) & ~bits::T.bit[p.cp[KROLC][1]]), want_b);
        ASSERT_EQ(SIATKAC_BITS(p.cp, (w | b) & ~bits::T.bit[p.bp[KROLB][1]]), want_c);
    });
}

// The move in place gives NOWAPL's board, the enemy's list, material change
// and en-passant square; the unmake restores board and list byte for byte.
TEST(InPlace, MakeAgreesWithTheCopyAndUnmakeRestores) {
    int made = 0, taken = 0, passed = 0;
    for_each_position([&](const Pos& p) {
        for (bool white : {true, false}) {
            Entry ru[MAX_MOVES];
            const int n = white ? JAKIERUCHYB(p.pl, p.bp, ru, p.wyj) : JAKIERUCHYC(p.pl, p.cp, ru, p.wyj);
            for (int k = 0; k < n; k++) {
                Pos c = p, q = p;
                const int f = white ? NOWAPLB(p.pl, c.pl, p.bp, c.bp, p.cp, c.cp, p.wyj, c.wyj, ru[k][0], ru[k][1])
                                    : NOWAPLC(p.pl, c.pl, p.bp, c.bp, p.cp, c.cp, p.wyj, c.wyj, ru[k][0], ru[k][1]);
                Entry* enemy = white ? q.cp : q.bp;
                const LeafMove m = white ? leaf_make_b(q.pl, q.cp, p.bp, p.wyj, ru[k][0], ru[k][1])
                                         : leaf_make_c(q.pl, q.bp, p.cp, p.wyj, ru[k][0], ru[k][1]);
                ASSERT_EQ(std::memcmp(q.pl, c.pl, 100), 0) << k;
                const int count = white ? ILC : ILB;
                ASSERT_EQ(as_moves(enemy, count), as_moves(white ? c.cp : c.bp, count));
                ASSERT_EQ(m.f, f);
                ASSERT_EQ(m.ep, c.wyj[white ? 2 : 3]);
                made++;
                taken += m.taken >= 0;
                passed += m.passed != 0;
                if (white) leaf_unmake_b(q.pl, q.cp, m);
                else leaf_unmake_c(q.pl, q.bp, m);
                ASSERT_EQ(std::memcmp(&q, &p, sizeof q), 0) << "unmake left a change";
            }
        }
    });
    EXPECT_GT(made, 10000);
    EXPECT_GT(taken, 500);
    EXPECT_GT(passed, 0);
}

// The inner nodes' move on their copy gives NOWAPL's board, both lists within
// their counts, flags and material change; the unmake restores the copy.
// Every capture finds its victim wherever the victim's entry stands.
TEST(InPlace, InnerMakeAgreesWithTheCopyAndUnmakeRestores) {
    int made = 0, taken = 0, queened = 0;
    for_each_position([&](const Pos& p) {
        for (bool white : {true, false}) {
            Entry ru[MAX_MOVES];
            const int n = white ? JAKIERUCHYB(p.pl, p.bp, ru, p.wyj) : JAKIERUCHYC(p.pl, p.cp, ru, p.wyj);
            Pos q, start;
            inner_copy(p.pl, p.bp, p.cp, p.wyj, q.pl, q.bp, q.cp, q.wyj);
            start = q;
            for (int k = 0; k < n; k++) {
                Pos c = p;
                const int f = white ? NOWAPLB(p.pl, c.pl, p.bp, c.bp, p.cp, c.cp, p.wyj, c.wyj, ru[k][0], ru[k][1])
                                    : NOWAPLC(p.pl, c.pl, p.bp, c.bp, p.cp, c.cp, p.wyj, c.wyj, ru[k][0], ru[k][1]);
                const InnerMove m = white ? inner_make_b(q.pl, q.bp, q.cp, q.wyj, p.wyj[3], ru[k][0], ru[k][1])
                                          : inner_make_c(q.pl, q.bp, q.cp, q.wyj, p.wyj[2], ru[k][0], ru[k][1]);
                ASSERT_EQ(std::memcmp(q.pl, c.pl, 100), 0) << k;
                ASSERT_EQ(as_moves(q.bp, ILB), as_moves(c.bp, ILB)) << k;
                ASSERT_EQ(as_moves(q.cp, ILC), as_moves(c.cp, ILC)) << k;
                ASSERT_EQ(std::memcmp(q.wyj, c.wyj, 4), 0) << k;
                ASSERT_EQ(m.f, f) << k;
                made++;
                taken += (p.pl[ru[k][1]] & (white ? 16 : 8)) != 0;
                queened += p.pl[m.from] == (white ? WHITE_PAWN : BLACK_PAWN) &&
                           q.pl[m.to] == (white ? WHITE_QUEEN : BLACK_QUEEN);
                inner_unmake(p.pl, p.bp, p.cp, q.pl, q.bp, q.cp, q.wyj, m);
                ASSERT_EQ(std::memcmp(&q, &start, sizeof q), 0) << "unmake left a change";
            }
        }
    });
    EXPECT_GT(made, 10000);
    EXPECT_GT(taken, 500);
    EXPECT_GT(queened, 0);
}

}  // namespace
}  // namespace drako
