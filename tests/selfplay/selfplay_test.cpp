// Long games of the computer against itself through the same root routines
// as the computer turn, without screen and keys, checking after every move
// that the board, the lists, the castling rights and the material bookkeeping
// stay sound. Games start from the standard position and from every shipped
// benchmark position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eval/OCENAPOZ.h"
#include "movegen/GEN2.h"
#include "search/OBLIC7.h"
#include "tests/support/fixture.h"

using namespace drako;
using drako::testing::sound;

namespace {

// Fixed shallow depth: deep enough that every generator of the search runs
// (the selective one from depth 3 on), shallow enough for a sanitized build.
constexpr sbyte DEPTH = 3;
constexpr int PLIES = 200;
// Turns in a row with nothing to play before a game is given up.
constexpr int IDLE_LIMIT = 4;

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a game did, for the summary line and the special-move tests.
struct Tally {
    int plies = 0, idle = 0, captures = 0, promotions = 0, en_passant = 0, castlings = 0;
    int mates = 0, stalemates = 0;
};

// Makes an ordered root move on a copy and compares the change it reports
// with the recounted material: exact, except that a promotion counts 800 and
// an en-passant capture 100 whatever the current values.
void expect_material(bool white, sbyte x1, sbyte x2, Tally* t) {
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    const sbyte code = white ? BP[x1][0] : CP[x1][0];
    const int f = white ? NOWAPLB(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, x1, x2)
                        : NOWAPLC(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, x1, x2);
    const int diff = OCENAMAT(npl) - OCENAMAT(PL);
    const bool ep = white ? code == WHITE_PAWN && WYJ[3] == x2 && PL[x2] == EMPTY && PL[x2 - 10] == BLACK_PAWN
                          : code == BLACK_PAWN && WYJ[2] == x2 && PL[x2] == EMPTY && PL[x2 + 10] == WHITE_PAWN;
    const bool promo = !ep && (white ? code == WHITE_PAWN && x2 >= 81 : code == BLACK_PAWN && x2 <= 18);
    int expected = diff;
    if (ep) {
        EXPECT_EQ(diff, white ? WART[WHITE_PAWN] : WART[BLACK_PAWN]) << "en passant onto " << int(x2);
        expected = white ? 100 : -100;
    }
    if (promo) expected += white ? 800 - (WART[WHITE_QUEEN] - WART[WHITE_PAWN]) : -800 - (WART[BLACK_QUEEN] - WART[BLACK_PAWN]);
    EXPECT_EQ(f, expected) << (white ? "white" : "black") << " " << int(x1) << " to " << int(x2);
    EXPECT_EQ(nwyj[0], WYJ[0]);
    EXPECT_EQ(nwyj[1], WYJ[1]);
    if (t) {
        if (ep) t->en_passant++;
        if (promo) t->promotions++;
        if (PL[x2] != EMPTY || ep) t->captures++;
    }
}

// Pieces of each side on a board.
void count_pieces(const sbyte* pl, int out[2]) {
    out[0] = out[1] = 0;
    for (int s = 11; s <= 88; s++) {
        if (pl[s] & 8) out[0]++;
        if (pl[s] & 16) out[1]++;
    }
}

// One computer turn of a side on the game position, as the computer turn
// does it: search, child of the chosen entry written back, castling rights.
// Returns false when there was nothing to play.
bool turn(bool white, sbyte depth, Tally& t) {
    static RootSearch rs;
    const int side = white ? 0 : 1;
    const sbyte rights = WYJ[side];
    const sbyte other = WYJ[1 - side];
    if (white) root_search_b(depth, rs, nullptr);
    else root_search_c(depth, rs, nullptr);
    if (rs.count == -1) t.mates++;
    if (rs.count == 0) t.stalemates++;
    EXPECT_GE(rs.count, -1);
    EXPECT_TRUE(rs.p >= -1 && rs.p <= rs.count + 1) << rs.p;
    if (rs.p >= 0) {
        EXPECT_TRUE(rs.searched[rs.p]);
    }
    // Every ordered candidate keeps the material bookkeeping.
    for (int b = 2; b <= rs.count + 1; b++) expect_material(white, rs.ru[b][0], rs.ru[b][1], nullptr);

    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    if (white) root_child_b(rs, rs.p, npl, nbp, ncp, nwyj);
    else root_child_c(rs, rs.p, npl, nbp, ncp, nwyj);
    if (rs.p >= 2) {
        expect_material(white, rs.ru[rs.p][0], rs.ru[rs.p][1], &t);
    } else if (rs.p >= 0) {
        // Castling moves two pieces and takes nothing.
        t.castlings++;
        EXPECT_EQ(OCENAMAT(npl), OCENAMAT(PL));
        const int base = white ? 10 : 80;
        EXPECT_EQ(npl[base + (rs.p == 0 ? 7 : 3)], white ? WHITE_KING : BLACK_KING);
        EXPECT_EQ(npl[base + (rs.p == 0 ? 6 : 4)], white ? WHITE_ROOK : BLACK_ROOK);
    } else {
        // Nothing to play: the child is the game position itself.
        EXPECT_EQ(std::memcmp(npl, PL, 100), 0);
        EXPECT_EQ(std::memcmp(nwyj, WYJ, 4), 0);
    }
    int before[2], after[2];
    count_pieces(PL, before);
    count_pieces(npl, after);
    EXPECT_EQ(after[side], before[side]) << "the mover's pieces changed in number";
    EXPECT_LE(after[1 - side], before[1 - side]);
    EXPECT_GE(after[1 - side], before[1 - side] - 1);
    if (white) play_child_b(npl, nbp, ncp, nwyj);
    else play_child_c(npl, nbp, ncp, nwyj);
    EXPECT_EQ(WYJ[side] & ~rights, 0) << "castling rights gained a bit";
    EXPECT_EQ(WYJ[1 - side], other) << "the opponent's castling rights changed";
    EXPECT_TRUE(sound(Stage::Played)) << (white ? "after white's move" : "after black's move");
    return rs.p >= 0;
}

// Start-up and then full moves as the game loop plays them, computer on both
// sides, until PLIES plies or IDLE_LIMIT turns in a row with nothing to play.
Tally play(const std::string& text, int plies = PLIES, sbyte depth = DEPTH) {
    Tally t;
    drako::testing::setup(text);
    if (::testing::Test::HasFatalFailure()) return t;
    int idle = 0;
    while (t.plies < plies && idle < IDLE_LIMIT && !::testing::Test::HasFatalFailure()) {
        const sbyte rights[2] = {WYJ[0], WYJ[1]};
        wstawstan();
        skroctablice();
        EXPECT_TRUE(sound(Stage::Rebuilt)) << "before white's turn";
        const bool moved_w = turn(true, depth, t);
        idle = moved_w ? 0 : idle + 1;
        t.plies++;
        skroctablice();
        EXPECT_TRUE(sound(Stage::Rebuilt)) << "before black's turn";
        const bool moved_b = turn(false, depth, t);
        idle = moved_b ? 0 : idle + 1;
        t.plies++;
        R++;
        EXPECT_EQ(WYJ[0] & ~rights[0], 0);
        EXPECT_EQ(WYJ[1] & ~rights[1], 0);
        if (::testing::Test::HasFailure()) break;
    }
    t.idle = idle;
    return t;
}

void print(const std::string& name, const Tally& t) {
    std::printf("%s: %d plies, %d captures, %d promotions, %d en passant, %d castlings, "
                "%d king captures seen, %d without moves, ended idle %d\n",
                name.c_str(), t.plies, t.captures, t.promotions, t.en_passant, t.castlings,
                t.mates, t.stalemates, t.idle);
}

std::vector<std::string> bench_positions() {
    std::vector<std::string> names;
    const std::filesystem::path dir = std::filesystem::path(DRAKO_SOURCE_DIR) / "bench/positions";
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class BenchGame : public ::testing::TestWithParam<std::string> {};

TEST_P(BenchGame, InvariantsHoldForTwoHundredPlies) {
    const auto path =
        std::filesystem::path(DRAKO_SOURCE_DIR) / "bench/positions" / (GetParam() + ".txt");
    const Tally t = play(read_file(path));
    print(GetParam(), t);
    // A game stops early only when neither side could move for a while.
    if (t.plies < PLIES) {
        EXPECT_GE(t.idle, IDLE_LIMIT);
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, BenchGame, ::testing::ValuesIn(bench_positions()),
                         [](const auto& test) {
                             std::string s = test.param;
                             std::replace(s.begin(), s.end(), '-', '_');
                             return "p" + s;
                         });

// The standard start is also a benchmark position; here one ply deeper.
TEST(SelfPlay, StandardStartForTwoHundredPliesAtDepthFour) {
    const Tally t = play(START_POSITION, PLIES, 4);
    print("start", t);
    EXPECT_EQ(t.plies, PLIES);
    EXPECT_GT(t.captures, 0);
}

// Positions whose best move is a special one, so the exceptions of the
// material check are exercised by moves that are actually played.
TEST(SelfPlay, PlayedPromotionAndEnPassantKeepTheBookkeeping) {
    // Both pawns run and queen; neither promotion gives check.
    const Tally promo = play(
        "........\n..P.....\n........\n.......k\nK.......\n........\n.....p..\n........\n0 0 -1 -1\n",
        6);
    print("promotions", promo);
    EXPECT_EQ(promo.promotions, 2);
    // Black has just played d7-d5; e5xd6 wins a pawn at once.
    const Tally ep = play(
        "k.......\n........\n........\n...pP...\n........\n........\n........\n.......K\n0 0 -1 64\n",
        2);
    print("en passant", ep);
    EXPECT_EQ(ep.en_passant, 1);
}

// Castling by the computer: the rook completes the move and the rights go.
TEST(SelfPlay, CastlingClearsTheRightsAndKeepsTheLists) {
    const Tally t = play(
        "w...k..w\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nW...K..W\n3 3 -1 -1\n",
        16);
    print("castling", t);
    EXPECT_GE(t.castlings, 1);
}

// Mate and a side without any move: the game goes on as the loop would, the
// mated side's opponent finds a king capture and plays nothing, a side that
// cannot move at all leaves the position unchanged.
TEST(SelfPlay, GamesWithoutMovesGoOnWithoutFault) {
    const Tally mate = play(
        "k.......\n..H.....\n.K......\n........\n........\n........\n........\n........\n0 0 -1 -1\n",
        40);
    print("mate", mate);
    EXPECT_GT(mate.mates, 0);
    EXPECT_EQ(mate.plies, 40);
    // White's king is walled in by its own pawns, which cannot move either.
    const Tally walled = play(
        "PP.....k\nPP......\nPP......\nPP......\nPP......\nPP......\nPP......\nKP......\n0 0 -1 -1\n",
        20);
    print("walled in", walled);
    EXPECT_EQ(walled.stalemates, 10);
    EXPECT_EQ(walled.plies, 20);
}

// Odd but accepted position files: castling bytes with extra bits or rights
// without rooks, en-passant bytes naming occupied or empty squares, pawns on
// their first and last ranks, fifteen queens.
TEST(SelfPlay, OddPositionFilesPlayWithoutFault) {
    const char* files[] = {
        "w...k..w\n........\n........\n........\n........\n........\n........\nW...K..W\n7 -3 38 61\n",
        "...k....\n........\n...W....\n....PP.P\nPPPP....\n.......P\nPP......\n..K.....\n4 3 3 64\n",
        "PPPPk...\n........\n........\n........\n........\n........\n........\npppK....\n3 3 -1 -1\n",
        "HHHHHHHH\nHHHHHHH.\n........\n...K....\n........\n........\n....k...\n........\n0 0 -1 -1\n",
        "....k...\n........\n........\n...p....\n....P...\n........\n........\n....K...\n0 0 45 54\n",
    };
    for (const char* f : files) {
        SCOPED_TRACE(f);
        const Tally t = play(f, 12);
        EXPECT_GT(t.plies, 0);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
