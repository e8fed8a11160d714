// White's selective generator at remaining depth 1.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "movegen/GEN2.h"
#include "tests/support/fixture.h"

using namespace drako;
using namespace drako::testing;

namespace {

using Moves = std::vector<std::pair<int, int>>;

struct Result {
    int count;
    Moves quiet;
    Moves captures;
    int ilb;
};

// Runs the generator on the game position with buffers of the sizes the
// search node gives it.
Result run(int ilb_in = 0) {
    Entry ru[MAX_MOVES], bi[MAX_CAPTURES];
    int ilb = ilb_in;
    Result r{PRZEDOSTATNIEB(PL, BP, CP, ru, bi, WYJ, &ilb), {}, {}, ilb};
    for (int i = 0; i < r.count; i++) r.quiet.push_back({ru[i][0], ru[i][1]});
    for (int i = 0; i < ilb - ilb_in; i++) r.captures.push_back({bi[i][0], bi[i][1]});
    return r;
}

struct Case {
    const char* name;
    std::string pos;
    int count;
    Moves quiet;
    Moves captures;
};

void check(const Case& c) {
    SCOPED_TRACE(c.name);
    setup(c.pos);
    const Result r = run();
    EXPECT_EQ(r.count, c.count);
    if (c.count >= 0) {
        EXPECT_EQ(r.quiet, c.quiet);
        EXPECT_EQ(r.captures, c.captures);
    }
}

TEST(Penultimate, InitialPositionSelectsNothing) {
    setup(START_POSITION);
    const Result r = run();
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.ilb, 0);
}

TEST(Penultimate, KingFlightQueenEscapeRookBlocks) {
    // List: rook a1 0, queen d1 1, king e1 2. The knight marks b1, d1, a2,
    // e2, a4, e4, b5, d5.
    check({"worked", placed({"Ke1 Hd1 Wa1 sc3 kh8"}), 5, {{2, 26}, {1, 36}, {0, 21}, {0, 41}, {0, 12}}, {}});
}

TEST(Penultimate, CapturedEntriesAreSkipped) {
    // Pieces taken on a copy read (0, 0) and keep their index.
    setup(placed({"Ke1 Hd1 Wa1 sc3 kh8"}));
    BP[1][0] = BP[1][1] = 0;  // without the queen the rook only captures
    PL[14] = 0;
    Result r = run();
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.quiet, (Moves{{2, 26}}));
    setup(placed({"Kh1 Sc3 pa2 kh8"}));
    BP[0][0] = BP[0][1] = 0;
    PL[33] = 0;
    r = run();
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.quiet, (Moves{{1, 28}}));
}

TEST(Penultimate, TakenPawnListsNothingWithABlackPieceOnA1) {
    // A taken entry stands on square 0, one step from a1 by the pawn's
    // diagonal toward the h-file: the black knight there is never a taken
    // pawn's capture, with the pawns capturing only or (the king in check)
    // blocking, though the generator no longer tests a pawn's code.
    const char* positions[] = {"Kh1 Pb2 sa1 ka8", "Kh1 Pb2 sa1 wh8 ka8"};
    for (const char* pos : positions) {
        SCOPED_TRACE(pos);
        setup(placed({pos}));
        int pawn = -1;
        for (int i = 0; i < 16; i++)
            if (BP[i][0] == WHITE_PAWN) pawn = i;
        ASSERT_GE(pawn, 0);
        BP[pawn][0] = BP[pawn][1] = 0;
        PL[32] = 0;
        const Result r = run();
        ASSERT_GE(r.count, 0);
        for (const auto& m : r.quiet) EXPECT_NE(m.first, pawn);
        for (const auto& m : r.captures) EXPECT_NE(m.first, pawn);
    }
}

TEST(Penultimate, AttackedQueenPutsLesserPiecesInBlockingMode) {
    // The knight f5 attacks the queen d4 and nothing else. List: knight b5 0,
    // knight h4 1, bishop c1 2, queen d4 3, rook a1 4, pawn e2 5, king h1 6.
    // The queen captures the defended f6 pawn and the loose d7 rook and takes
    // c5, its first safe square; the rook, the bishop, the knights and the
    // pawn only go to squares black attacks, and knight h4 leaves the loose
    // knight f5 alone.
    check({"escape", placed({"Kh1 Hd4 Wa1 Gc1 Sb5 Sh4 Pe2 kh8 wd7 sf5 pf6 pg7"}), 10,
           {{6, 28}, {3, 53}, {4, 71}, {2, 35}, {2, 57}, {2, 68}, {0, 73}, {0, 64}, {0, 71}, {5, 35}},
           {{3, 66}, {3, 74}}});
}

TEST(Penultimate, CheckPutsEveryPieceInBlockingMode) {
    // Rook e8 checks along the e-file. List: knight g4 0, queen b3 1, king e1 2.
    check({"check", placed({"Ke1 Hb3 Sg4 ka8 we8"}), 8,
           {{2, 26}, {1, 65}, {1, 87}, {1, 72}, {1, 82}, {1, 35}, {0, 55}, {0, 35}}, {}});
}

TEST(Penultimate, AttackedPieceDoesNotAlarmItsOwnKind) {
    // The knight b3 attacks the piece on d4 only. That piece flees; the one
    // on d1 stays in capture-only mode (it would go to d2, c1 and a1, which
    // the knight attacks, in blocking mode).
    const Case cases[] = {
        {"rooks", placed({"Kh1 Wd4 Wd1 sb3 ka8"}), 2, {{2, 28}, {0, 54}}, {}},
        {"queens", placed({"Kh1 Hd4 Hd1 sb3 ka8"}), 2, {{2, 28}, {0, 55}}, {{1, 32}}},
    };
    for (const Case& c : cases) check(c);
}

TEST(Penultimate, KingTakesOnlyLoosePiecesAndMovesAtMostOnce) {
    const Case cases[] = {
        // Targets in step-table order: d5, e5, e4, e3, d3, c3, c4, c5.
        {"first safe target", placed({"Kd4 kh8"}), 1, {{0, 54}}, {}},
        // e1's targets: e2, f2, f1, d1, d2.
        {"loose piece first", placed({"Ke1 se2 kh8"}), 0, {}, {{0, 25}}},
        {"loose piece later", placed({"Ke1 sd2 kh8"}), 1, {{0, 25}}, {{0, 24}}},
        {"defended piece", placed({"Ke1 se2 pd3 kh8"}), 1, {{0, 26}}, {}},
        // The black king is found before the safety test, defended or not.
        {"black king beside", placed({"Ke1 ke2 pd3"}), -1, {}, {}},
    };
    for (const Case& c : cases) check(c);
}

TEST(Penultimate, KnightModes) {
    const Case cases[] = {
        // Check from e5: knight g6 in blocking mode goes to e7 only; neither the
        // loose rook e5 nor the black king h8 on safe targets is touched.
        {"blocking skips safe targets", placed({"Ke1 Sg6 we5 kh8"}), 2, {{1, 26}, {0, 75}}, {}},
        // The second knight h3 is attacked: it flees to g5 and raises the
        // pawns' flag, so f2 steps onto the attacked f3; knight c3 captures only.
        {"attacked knight", placed({"Ka1 Sc3 Sh3 Pf2 pg4 kh8"}), 3, {{3, 21}, {1, 57}, {2, 36}}, {}},
        // Taking the loose bishop g5 is its flight: no quiet move to g1 after it.
        {"attacked knight takes a loose piece", placed({"Ka1 Sc3 Sh3 Pf2 pg4 gg5 kh8"}), 4,
         {{3, 21}, {1, 57}, {2, 36}, {2, 46}}, {}},
        // Knight a1 attacked by the bishop; its targets b3 and c2 hold white
        // pieces, so it gets no move, but it still puts the pawns in blocking
        // mode: c2 steps onto the attacked c3.
        {"no flight", placed({"Sa1 Pb3 Pc2 Kh1 gf6 ka8"}), 2, {{3, 28}, {2, 33}}, {}},
        {"knight checks", placed({"Ke1 Sf6 kh7"}), -1, {}, {}},
    };
    for (const Case& c : cases) check(c);
}

TEST(Penultimate, BishopCaptureOrderDependsOnMode) {
    // Loose knights on all four diagonals of d4. Untouched, the bishop only
    // captures, in the order +11, +9, -9, -11; attacked by the rook d8 it
    // flees to e5 first and captures in the order +11, +9, -11, -9.
    check({"capture only", placed({"Gd4 Kh4 sf6 sb6 sf2 sb2 ka5"}), 1, {{1, 37}},
           {{0, 66}, {0, 62}, {0, 26}, {0, 22}}});
    check({"escape", placed({"Gd4 Kh4 sf6 sb6 sf2 sb2 ka5 wd8"}), 2, {{1, 37}, {0, 55}},
           {{0, 66}, {0, 62}, {0, 22}, {0, 26}}});
    // Taking the loose knight e5 first is the flight: no quiet move to c5.
    check({"escape by capture", placed({"Gd4 Kh4 se5 sb6 sf2 sb2 ka5 wd8"}), 1, {{1, 58}},
           {{0, 55}, {0, 62}, {0, 22}, {0, 26}}});
}

TEST(Penultimate, PawnModes) {
    const Case cases[] = {
        {"seventh rank, capture only", placed({"Ka1 Pb7 kh8"}), 2, {{1, 21}, {0, 82}}, {}},
        {"seventh rank, escape", placed({"Ka1 Pb7 ga6 kh8"}), 2, {{1, 21}, {0, 82}}, {}},
        // Taking the loose rook c8 is the flight, so the push is not added;
        // with the rook defended the push follows the capture.
        {"escape, loose capture", placed({"Ka1 Pb7 ga6 wc8 kh8"}), 2, {{1, 21}, {0, 83}}, {}},
        {"escape, defended capture", placed({"Ka1 Pb7 ga6 wc8 kd7"}), 3, {{1, 21}, {0, 83}, {0, 82}}, {}},
        // Check from e6 puts the pawns in blocking mode: b7 pushes anyway,
        // a2 steps onto the attacked a3, d2 double-steps onto the attacked d4.
        {"blocking", placed({"Ke1 Pb7 Pa2 Pd2 we6 sb5 kh8"}), 4, {{3, 26}, {0, 82}, {1, 31}, {2, 44}}, {}},
        // e2 attacked by d3 (defended by f4): capture, push onto the attacked
        // e3, then the double step whether or not e4 is safe.
        {"escape double step", placed({"Ka1 Pe2 pd3 sf4 sg4 pf5 kh8"}), 4,
         {{1, 21}, {0, 34}, {0, 35}, {0, 45}}, {}},
        // Without g4, e3 is safe: the single push is the flight.
        {"escape single step", placed({"Ka1 Pe2 pd3 sf4 pf5 kh8"}), 3, {{1, 21}, {0, 34}, {0, 35}}, {}},
        {"pawn checks", placed({"Ka1 Pg7 kh8"}), -1, {}, {}},
    };
    for (const Case& c : cases) check(c);
}

TEST(Penultimate, PawnPushesInBlockingMode) {
    // Check from e6; the knights mark a3, c3, d4 (b5) and e3, g3, h4 (f5).
    const Case cases[] = {
        // a2 steps onto the marked a3; d2 double-steps onto the marked d4
        // over the unmarked d3; g2 steps onto g3 but not over it onto g4,
        // where a black pawn stands; h2 is stopped by the black pawn on h3.
        // g2 also takes on h3.
        {"steps and double steps", placed({"Ke1 Pa2 Pd2 Pg2 Ph2 we6 sb5 sf5 pg4 ph3 kh8"}), 5,
         {{4, 26}, {0, 31}, {1, 44}, {2, 38}, {2, 37}}, {}},
        // c2 steps onto the marked c3 and double-steps onto the unmarked c4
        // not; h2 double-steps onto the marked h4 with h3 unmarked.
        {"marked single, unmarked double", placed({"Ke1 Pc2 Ph2 we6 sb5 sf5 kh8"}), 3, {{2, 26}, {0, 33}, {1, 48}},
         {}},
        // A white bishop on d3 stops d2 even though d4 is marked; the
        // bishop blocks on e2 and e4 and g6 and h7, and takes on b5.
        {"blocked by its own side", placed({"Ke1 Pd2 Gd3 we6 sb5 kh8"}), 5, {{2, 26}, {0, 45}, {0, 67}, {0, 78}, {0, 25}},
         {{0, 52}}},
    };
    for (const Case& c : cases) check(c);
}

TEST(Penultimate, PromotedPawnStaysAPawn) {
    // b7-b8 made on a copy: the entry holds the queen code, but the piece is
    // still listed with the pawns, gets no move on the last rank and does not
    // see the black king along the eighth rank; in blocking mode (the white
    // king in check from e6) it has no push either.
    struct PromotedCase {
        const char* name;
        const char* pieces;
        Moves quiet;
    };
    const PromotedCase cases[] = {
        {"king free", "Ka1 Pb7 kh8", {{1, 21}}},
        {"king in check, blocking mode", "Ke1 Pb7 we6 kh8", {{1, 26}}},
    };
    for (const PromotedCase& c : cases) {
        SCOPED_TRACE(c.name);
        setup(placed({c.pieces}));
        BP[0][0] = WHITE_QUEEN;
        BP[0][1] = 82;
        PL[72] = 0;
        PL[82] = WHITE_QUEEN;
        const Result r = run();
        EXPECT_EQ(r.count, 1);
        EXPECT_EQ(r.quiet, c.quiet);
    }
}

TEST(Penultimate, EnPassantGoesToQuietList) {
    check({"en passant", placed({"Ka1 Pe5 pd5 kh8"}, "0 0 -1 64"), 2, {{1, 21}, {0, 64}}, {}});
    check({"no en passant", placed({"Ka1 Pe5 pd5 kh8"}), 1, {{1, 21}}, {}});
}

TEST(Penultimate, SliderReachingBlackKing) {
    check({"queen, capture only", placed({"Ka1 Hd1 kd8"}), -1, {}, {}});
    // The pawn h7 stands between the rook and the king: a capture, no -1.
    check({"rook stopped by a pawn", placed({"Ka1 Wh2 ph7 kh8"}), 1, {{1, 21}}, {{0, 78}}});
}

TEST(Penultimate, CaptureListStartsAtItsFirstEntry) {
    setup(placed({"Ke1 se2 kh8"}));
    const Result r = run(3);
    EXPECT_EQ(r.ilb, 4);
    EXPECT_EQ(r.captures, (Moves{{0, 25}}));
}

}  // namespace
