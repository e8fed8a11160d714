// The evaluation in parts, as the depth-2 nodes of the search use it: a
// child whose move keeps the pawn terms scores as its parent's pawn terms
// plus its own piece terms, and as its parent's piece terms with the changes
// of mover, victim and rooks; a piece taking a pawn, as the parent's terms
// without that pawn and with the mover's change; a king leaving its file in
// the middlegame, with its side's pawn values rescored; and the split of
// each such child from its parent's. Checked for every piece moved to every square
// it could stand on (legal or not: the evaluation does not care), on the
// reference and benchmark positions and on positions with a pawn promoted
// in the search, in every phase of either side.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "eval/OCENAPOZ.h"
#include "eval/terms.h"
#include "position/INIC2.h"
#include "tests/support/fixture.h"

namespace drako {
namespace {

using Pos = testing::SearchPosition;
using testing::game_position;

// Child of p after the move of list entry x1 (white's when white) to x2.
Pos child(const Pos& p, bool white, int x1, int x2) {
    Pos c = p;
    if (white) NOWAPLB(p.pl, c.pl, p.bp, c.bp, p.cp, c.cp, p.wyj, c.wyj, sbyte(x1), sbyte(x2));
    else NOWAPLC(p.pl, c.pl, p.bp, c.bp, p.cp, c.cp, p.wyj, c.wyj, sbyte(x1), sbyte(x2));
    return c;
}

// Calls fn(white, x1, x2) for every live piece and every playable square not
// holding one of its own pieces or a king.
template <class Fn>
void every_move(const Pos& p, Fn fn) {
    for (bool white : {true, false}) {
        const Entry* list = white ? p.bp : p.cp;
        for (int x1 = 0; x1 < (white ? ILB : ILC); x1++) {
            if (!list[x1][0]) continue;
            for (int x2 = 11; x2 <= 88; x2++) {
                const sbyte v = p.pl[x2];
                if (v == OFF || (v & (white ? 8 : 16)) || v == WHITE_KING || v == BLACK_KING) continue;
                fn(white, x1, x2);
            }
        }
    }
}

// Whether a split worked out from the parent's is the child's own (pawns:
// the child's pawn terms): the same sums, term of every live piece and rook
// and rooks' squares, and the other pieces' squares among those kept.
bool split_is_childs(const PieceTerms& t, const Pos& c, const PawnTerms& pawns) {
    PieceTerms f;
    OCPOZ_FIGURY_SPLIT(c.pl, c.bp, c.cp, pawns, f);
    if (t.others_b != f.others_b || t.others_c != f.others_c || t.rooks_b != f.rooks_b || t.rooks_c != f.rooks_c)
        return false;
    if ((f.reads_b & ~t.reads_b) || (f.reads_c & ~t.reads_c) || (f.contact_b & ~t.contact_b) ||
        (f.contact_c & ~t.contact_c) || f.rook_reads_b != t.rook_reads_b || f.rook_reads_c != t.rook_reads_c ||
        (f.rook_queens_b & ~t.rook_queens_b) || (f.rook_queens_c & ~t.rook_queens_c))
        return false;
    for (int i = 0; i < 16; i++) {
        if (i < ILB && c.bp[i][0] != 0 && t.own_b[i] != f.own_b[i]) return false;
        if (i < ILC && c.cp[i][0] != 0 && t.own_c[i] != f.own_c[i]) return false;
    }
    for (int k = 0; k < PieceTerms::ROOKS; k++) {
        if (k < ILEWB && ILEWB <= PieceTerms::ROOKS && (t.rook_b[k] != f.rook_b[k] || t.rook_sq_b[k] != f.rook_sq_b[k]))
            return false;
        if (k < ILEWC && ILEWC <= PieceTerms::ROOKS && (t.rook_c[k] != f.rook_c[k] || t.rook_sq_c[k] != f.rook_sq_c[k]))
            return false;
    }
    return true;
}

TEST(PawnTerms, KeptOnlyWhenTheyStayAndChangesAddUp) {
    int kept = 0, not_kept = 0, promoted = 0, took = 0, king_files = 0;
    for (const std::string& text : testing::position_files()) {
        testing::setup(text);
        const Pos start = game_position();
        // The position itself, and each child where a pawn reached its last
        // rank (the queen stays in the pawn index array).
        std::vector<Pos> positions = {start};
        every_move(start, [&](bool white, int x1, int x2) {
            const Entry* list = white ? start.bp : start.cp;
            if (list[x1][0] == (white ? WHITE_PAWN : BLACK_PAWN) && (white ? x2 >= 81 : x2 <= 18))
                positions.push_back(child(start, white, x1, x2)), promoted++;
        });
        for (const Pos& p : positions) {
            const unsigned entries_b = pawn_entries(PIONB, ILEPB), entries_c = pawn_entries(PIONC, ILEPC);
            for (int phases = 0; phases < 9; phases++) {
                STANB = static_cast<sbyte>(phases / 3);
                STANC = static_cast<sbyte>(phases % 3);
                PawnTerms parent;
                OCPOZ_PIONY(p.bp, p.cp, parent);
                PieceTerms split;
                OCPOZ_FIGURY_SPLIT(p.pl, p.bp, p.cp, parent, split);
                every_move(p, [&](bool white, int x1, int x2) {
                    const Entry* list = white ? p.bp : p.cp;
                    const bool entry = ((white ? entries_b : entries_c) >> x1) & 1;
                    if (!keeps_pawn_terms(list[x1][0], entry, list[x1][1], x2, p.pl[x2])) {
                        not_kept++;
                        if (p.pl[x2] == (white ? BLACK_PAWN : WHITE_PAWN) &&
                            keeps_pawn_terms(list[x1][0], entry, list[x1][1], x2, EMPTY)) {
                            const Pos c = child(p, white, x1, x2);
                            PawnTerms after;
                            OCPOZ_PIONY_LOSS(parent, !white, x2, c.bp, c.cp, after);
                            PawnTerms fresh;
                            OCPOZ_PIONY(c.bp, c.cp, fresh);
                            ASSERT_EQ(after.score, fresh.score);
                            ASSERT_EQ(after.m.w, fresh.m.w);
                            ASSERT_EQ(after.m.b, fresh.m.b);
                            ASSERT_EQ(after.score + OCPOZ_FIGURY_TAKING(split, c.pl, c.bp, c.cp, parent, after, white,
                                                                        x1, list[x1][1], x2),
                                      OCPOZ(c.pl, c.bp, c.cp))
                                << "a pawn taken, phases " << phases << " move " << x1 << " to " << x2;
                            PieceTerms derived;
                            OCPOZ_FIGURY_SPLIT_TAKING(split, c.pl, c.bp, c.cp, parent, after, white, x1, list[x1][1],
                                                      x2, derived);
                            ASSERT_TRUE(split_is_childs(derived, c, fresh))
                                << "split, a pawn taken, phases " << phases << " move " << x1 << " to " << x2;
                            took++;
                        }
                        const int taken = p.pl[x2] & 7;
                        if ((list[x1][0] & 7) == 0 && taken != 1 && taken != 5) {
                            const Pos c = child(p, white, x1, x2);
                            PawnTerms after, fresh;
                            OCPOZ_PIONY_KING(parent, white, list[x1][1], c.bp, c.cp, after);
                            OCPOZ_PIONY(c.bp, c.cp, fresh);
                            ASSERT_EQ(after.score, fresh.score);
                            ASSERT_EQ(after.side_b, fresh.side_b);
                            ASSERT_EQ(after.side_c, fresh.side_c);
                            ASSERT_EQ(after.values_b, fresh.values_b);
                            ASSERT_EQ(after.values_c, fresh.values_c);
                            ASSERT_EQ(after.score + OCPOZ_FIGURY_AFTER(split, p.pl, c.pl, c.bp, c.cp, after, white, x1,
                                                                       list[x1][1], x2),
                                      OCPOZ(c.pl, c.bp, c.cp))
                                << "a king to another file, phases " << phases << " move " << x1 << " to " << x2;
                            PieceTerms derived;
                            OCPOZ_FIGURY_SPLIT_AFTER(split, p.pl, c.pl, c.bp, c.cp, after, white, x1, list[x1][1], x2,
                                                     derived);
                            ASSERT_TRUE(split_is_childs(derived, c, fresh))
                                << "split, a king to another file, phases " << phases << " move " << x1 << " to " << x2;
                            king_files++;
                        }
                        return;
                    }
                    const Pos c = child(p, white, x1, x2);
                    const int whole = OCPOZ(c.pl, c.bp, c.cp);
                    ASSERT_EQ(parent.score + OCPOZ_FIGURY(c.pl, c.bp, c.cp, parent), whole)
                        << "phases " << phases << " move " << x1 << " to " << x2;
                    ASSERT_EQ(parent.score + OCPOZ_FIGURY_AFTER(split, p.pl, c.pl, c.bp, c.cp, parent, white, x1,
                                                                list[x1][1], x2),
                              whole)
                        << "changes only, phases " << phases << " move " << x1 << " to " << x2;
                    PieceTerms derived;
                    OCPOZ_FIGURY_SPLIT_AFTER(split, p.pl, c.pl, c.bp, c.cp, parent, white, x1, list[x1][1], x2, derived);
                    ASSERT_TRUE(split_is_childs(derived, c, parent))
                        << "split, phases " << phases << " move " << x1 << " to " << x2;
                    kept++;
                });
            }
        }
    }
    EXPECT_GT(kept, 100000);
    EXPECT_GT(not_kept, 50000);
    EXPECT_GT(promoted, 0);
    EXPECT_GT(took, 10000);
    EXPECT_GT(king_files, 1000);
}

// A pawn's move changes the pawn terms by that pawn and the pawn it takes
// alone, and the piece terms only where they read a square it changed:
// every pawn moved to every square short of its last rank (a queen,
// which may be a promoted pawn, is never the victim), en passant where an
// enemy pawn stands behind an empty diagonal, in every phase of either side.
// A step along the file onto an empty square is also scored whole at once.
// A piece's term in its side's phase by one switch on phase and kind is the
// term of its kind's routine for that phase, for every piece kind on every
// square, rooks and pawns counting 0, and 0 in a phase beyond the endgame.
TEST(PieceTerms, OneSwitchOnPhaseAndKindScoresAsTheKindsRoutine) {
    const sbyte white_codes[] = {WHITE_KING, WHITE_PAWN, WHITE_KNIGHT, WHITE_BISHOP, WHITE_ROOK, WHITE_QUEEN};
    const sbyte black_codes[] = {BLACK_KING, BLACK_PAWN, BLACK_KNIGHT, BLACK_BISHOP, BLACK_ROOK, BLACK_QUEEN};
    int scored = 0;
    for (const std::string& text : testing::position_files()) {
        testing::setup(text);
        const Pos p = game_position();
        PawnTerms pawns;
        OCPOZ_PIONY(p.bp, p.cp, pawns);
        for (int phase = 0; phase < 4; phase++) {
            STANB = STANC = static_cast<sbyte>(phase);
            for (int s = 11; s <= 88; s++) {
                if (p.pl[s] == OFF) continue;
                for (const sbyte code : white_codes) {
                    const int whole =
                        terms::in_phase(STANB, [&](auto ph) { return terms::piece_b<ph>(code, p.pl, pawns.m, s); });
                    ASSERT_EQ(terms::piece_in_phase_b(code, p.pl, pawns.m, s), whole)
                        << "phase " << phase << " code " << int(code) << " on " << s;
                    scored += whole != 0;
                }
                for (const sbyte code : black_codes) {
                    const int whole =
                        terms::in_phase(STANC, [&](auto ph) { return terms::piece_c<ph>(code, p.pl, pawns.m, s); });
                    ASSERT_EQ(terms::piece_in_phase_c(code, p.pl, pawns.m, s), whole)
                        << "phase " << phase << " code " << int(code) << " on " << s;
                }
            }
        }
    }
    EXPECT_GT(scored, 1000);
}

TEST(PawnTerms, APawnsMoveChangesThemByItsPawns) {
    int moved = 0, took = 0, passed = 0, steps = 0;
    for (const std::string& text : testing::position_files()) {
        testing::setup(text);
        Pos p = game_position();
        p.wyj[2] = p.wyj[3] = -1;
        for (int phases = 0; phases < 9; phases++) {
            STANB = static_cast<sbyte>(phases / 3);
            STANC = static_cast<sbyte>(phases % 3);
            PawnTerms parent;
            OCPOZ_PIONY(p.bp, p.cp, parent);
            PieceTerms split;
            OCPOZ_FIGURY_SPLIT(p.pl, p.bp, p.cp, parent, split);
            every_move(p, [&](bool white, int x1, int x2) {
                const Entry* list = white ? p.bp : p.cp;
                const sbyte pawn = white ? WHITE_PAWN : BLACK_PAWN, enemy_pawn = white ? BLACK_PAWN : WHITE_PAWN;
                const sbyte victim = p.pl[x2];
                if (list[x1][0] != pawn || (white ? x2 >= 81 : x2 <= 18) || (victim & 7) == 5) return;
                const int from = list[x1][1], behind = white ? x2 - 10 : x2 + 10;
                Pos q = p;
                int taken = victim == enemy_pawn ? x2 : 0;
                const int step = white ? x2 - from : from - x2;
                if (victim == EMPTY && p.pl[behind] == enemy_pawn && (step == 9 || step == 11)) {
                    q.wyj[white ? 3 : 2] = static_cast<sbyte>(x2);  // a double step just made
                    taken = behind;
                    passed++;
                }
                const Pos c = child(q, white, x1, x2);
                PawnTerms after, fresh;
                OCPOZ_PIONY_AFTER(parent, white, from, x2, taken, c.bp, c.cp, after);
                OCPOZ_PIONY(c.bp, c.cp, fresh);
                ASSERT_EQ(after.score, fresh.score) << "phases " << phases << " move " << from << " to " << x2;
                ASSERT_EQ(after.m.w, fresh.m.w);
                ASSERT_EQ(after.m.b, fresh.m.b);
                ASSERT_EQ(after.chains_b, fresh.chains_b);
                ASSERT_EQ(after.chains_c, fresh.chains_c);
                ASSERT_EQ(after.score + OCPOZ_FIGURY(c.pl, c.bp, c.cp, after), OCPOZ(c.pl, c.bp, c.cp));
                ASSERT_EQ(after.score + OCPOZ_FIGURY_PAWN(split, q.pl, c.pl, c.bp, c.cp, parent, after, from, x2, taken),
                          OCPOZ(c.pl, c.bp, c.cp))
                    << "from the split, phases " << phases << " move " << from << " to " << x2;
                if (victim == EMPTY && terms::pawn_step(from, x2)) {
                    const int whole = white ? terms::pawn_step_child<true>(split, parent, c.pl, c.bp, c.cp, from, x2)
                                            : terms::pawn_step_child<false>(split, parent, c.pl, c.bp, c.cp, from, x2);
                    ASSERT_EQ(whole, OCPOZ(c.pl, c.bp, c.cp))
                        << "a step, phases " << phases << " move " << from << " to " << x2;
                    steps++;
                }
                PieceTerms derived;
                OCPOZ_FIGURY_SPLIT_PAWN(split, q.pl, c.pl, c.bp, c.cp, parent, after, from, x2, taken, derived);
                ASSERT_TRUE(split_is_childs(derived, c, fresh))
                    << "split, phases " << phases << " move " << from << " to " << x2;
                moved++;
                took += taken != 0;
            });
        }
    }
    EXPECT_GT(moved, 10000);
    EXPECT_GT(took, 500);
    EXPECT_GT(passed, 20);
    EXPECT_GT(steps, 2000);
}

}  // namespace
}  // namespace drako
