// FEN in and out: round trips, the flag bytes, the preparations before a
// turn, and every kind of malformed FEN refused without touching the game.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "position/FEN.h"
#include "uci/play.h"

using namespace drako;

namespace {

// FENs written the way position_to_fen writes them.
const char* const ROUND_TRIP[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b Kq e3 0 3",
    "rnbqkbnr/pp1ppppp/8/2pP4/8/8/PPP1PPPP/RNBQKBNR w KQkq c6 0 2",
    "8/2k5/8/8/8/8/5K2/8 b - - 0 60",
    "4k3/8/8/8/8/8/8/R3K3 w Q - 0 12",
};

TEST(Fen, ParsedFenIsWrittenBackUnchanged) {
    for (const char* fen : ROUND_TRIP) {
        FenPosition p;
        std::string error;
        ASSERT_TRUE(parse_fen(fen, &p, &error)) << fen << ": " << error;
        EXPECT_EQ(position_to_fen(p.pl, p.wyj, p.white_to_move, p.halfmove, p.fullmove), fen);
    }
    FenPosition p;
    ASSERT_TRUE(parse_fen("4k3/8/8/8/8/8/8/4K3 b - - 37 80", &p, nullptr));
    EXPECT_EQ(p.halfmove, 37);
    EXPECT_EQ(p.fullmove, 80);
}

TEST(Fen, GamePositionIsWrittenBackUnchanged) {
    for (const char* fen : ROUND_TRIP) {
        reset_state();
        GameRecord game;
        game.white = false;
        std::string error;
        ASSERT_TRUE(uci_set_fen(fen, &game, &error)) << fen << ": " << error;
        EXPECT_EQ(position_to_fen(game.white), fen);
    }
}

TEST(Fen, LettersBecomeOurCodes) {
    reset_state();
    ASSERT_TRUE(uci_set_fen("kqrbn3/1p6/8/8/8/8/1P6/KQRBN3 w - - 0 1", nullptr, nullptr));
    const sbyte white[5] = {WHITE_KING, WHITE_QUEEN, WHITE_ROOK, WHITE_BISHOP, WHITE_KNIGHT};
    const sbyte black[5] = {BLACK_KING, BLACK_QUEEN, BLACK_ROOK, BLACK_BISHOP, BLACK_KNIGHT};
    for (int f = 0; f < 5; f++) {
        EXPECT_EQ(PL[11 + f], white[f]) << f;
        EXPECT_EQ(PL[81 + f], black[f]) << f;
    }
    EXPECT_EQ(PL[22], WHITE_PAWN);
    EXPECT_EQ(PL[72], BLACK_PAWN);
    EXPECT_EQ(PL[17], EMPTY);
    EXPECT_EQ(PL[10], OFF);
    EXPECT_EQ(PL[99], OFF);
}

TEST(Fen, FlagsAndMoveCounter) {
    struct Case {
        const char* fen;
        sbyte wyj[4];
        int r;
        bool white;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {3, 3, -1, -1}, 0, true},
        {"r3k2r/8/8/8/8/8/8/R3K2R b Kq - 0 7", {1, 2, -1, -1}, 6, false},
        {"r3k2r/8/8/8/8/8/8/R3K2R w kQ - 0 1", {2, 1, -1, -1}, 0, true},
        // Black's pawn just passed d6: white may take it, so it is black's byte.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30", {0, 0, -1, 64}, 29, true},
        // White's pawn just passed e3.
        {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 30", {0, 0, 35, -1}, 29, false},
        // Rights whose king or rook is not at home are dropped.
        {"r3k1r1/8/8/8/8/8/8/R4K1R w KQkq - 0 1", {0, 2, -1, -1}, 0, true},
        // A full-move number of 0, as some programs write it, is the first.
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 0", {0, 0, -1, -1}, 0, true},
        // Four fields only.
        {"4k3/8/8/8/8/8/8/4K3 b -  -", {0, 0, -1, -1}, 0, false},
    };
    for (const Case& c : cases) {
        reset_state();
        GameRecord game;
        game.white = !c.white;
        std::string error;
        ASSERT_TRUE(uci_set_fen(c.fen, &game, &error)) << c.fen << ": " << error;
        EXPECT_EQ(game.white, c.white) << c.fen;
        for (int i = 0; i < 4; i++) EXPECT_EQ(WYJ[i], c.wyj[i]) << c.fen << " byte " << i;
        EXPECT_EQ(R, c.r) << c.fen;
    }
}

TEST(Fen, SetUpAsBeforeTheFirstTurn) {
    // White a knight ahead: the first rebuild sets the base values, the
    // second scales them by the 300 it measures (b = -3).
    reset_state();
    WART[WHITE_KNIGHT] = 777;  // whatever came before is cleared
    ASSERT_TRUE(uci_set_fen("rnbqkb1r/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", nullptr,
                                nullptr));
    EXPECT_EQ(WART[WHITE_KNIGHT], 294);
    EXPECT_EQ(WART[BLACK_KNIGHT], -294);
    EXPECT_EQ(WART[WHITE_QUEEN], 885);
    EXPECT_EQ(ILB, 16);
    EXPECT_EQ(ILC, 15);
    EXPECT_EQ(BP[KROLB][1], 15);
    // Phase: black's g8 knight is gone but its bishops are home; R > 15
    // puts both in the middlegame.
    EXPECT_EQ(STANB, 0);
    EXPECT_EQ(STANC, 0);
    ASSERT_TRUE(uci_set_fen("4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", nullptr, nullptr));
    EXPECT_EQ(STANB, 2);
    ASSERT_TRUE(uci_set_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 17",
                                nullptr, nullptr));
    EXPECT_EQ(STANB, 1);
    EXPECT_EQ(STANC, 1);
}

TEST(Fen, MalformedIsRefusedAndChangesNothing) {
    const char* const bad[] = {
        "",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",              // 7 ranks
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/8 w KQkq - 0 1",   // 9 ranks
        "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",      // 7 squares
        "rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",    // 9 squares
        "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",     // digit 9
        "rnbqkbnr/pppppppp/44p/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // 9 squares
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",     // letter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",     // side
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkx - 0 1",     // castling
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KK - 0 1",       // castling twice
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w HAha - 0 1",     // other castling
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1",    // ep rank
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 1",    // no pawn passed
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3 0 1",  // ep for the mover
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq i6 0 1",    // ep square
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1",     // half-move clock
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 -3",    // full-move number
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 9",   // seventh field
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",                // two fields
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQQBNR w kq - 0 1",       // no white king
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w kq - 0 1",       // two white kings
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNP w Qkq - 0 1",      // pawn on rank 1
        "Pnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQk - 0 1",      // pawn on rank 8
        "rnbqkbnr/pppppppp/8/8/8/P7/PPPPPPPP/RNBQKBNR w KQkq - 0 1",    // 17 white pieces
        "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",                              // black, not to move, in check
    };
    for (const char* fen : bad) {
        reset_state();
        ASSERT_TRUE(uci_set_fen("4k3/8/8/8/8/8/8/R3K3 b Q - 0 9", nullptr, nullptr));
        sbyte pl[100], wyj[4];
        std::memcpy(pl, PL, sizeof pl);
        std::memcpy(wyj, WYJ, sizeof wyj);
        GameRecord game;
        game.white = false;
        std::string error;
        EXPECT_FALSE(uci_set_fen(fen, &game, &error)) << fen;
        EXPECT_FALSE(error.empty()) << fen;
        EXPECT_FALSE(game.white) << fen;
        EXPECT_EQ(std::memcmp(pl, PL, sizeof pl), 0) << fen;
        EXPECT_EQ(std::memcmp(wyj, WYJ, sizeof wyj), 0) << fen;
        EXPECT_EQ(R, 8) << fen;
    }
}

TEST(Fen, PositionFileText) {
    FenPosition p;
    ASSERT_TRUE(parse_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", &p, nullptr));
    EXPECT_EQ(position_file_text(p.pl, p.wyj), START_POSITION);
    ASSERT_TRUE(parse_fen("4k3/8/8/8/3pP3/8/8/R3K3 b Q e3 0 30", &p, nullptr));
    EXPECT_EQ(position_file_text(p.pl, p.wyj),
              "....k...\n........\n........\n........\n...pP...\n........\n........\n"
              "W...K...\n2 0 35 -1\n");
    // What the console program reads back is the same position.
    reset_state();
    sbyte pl[100], wyj[4];
    std::memset(pl, OFF, sizeof pl);
    ASSERT_EQ(parse_position(position_file_text(p.pl, p.wyj), pl, wyj).status, LoadStatus::Ok);
    for (int i = 0; i < 64; i++) EXPECT_EQ(pl[TAB[i]], p.pl[TAB[i]]) << TAB[i];
    EXPECT_EQ(std::memcmp(wyj, p.wyj, 4), 0);
}

}  // namespace
