// UCI moves written into the game position, and a root search read back as
// a legal move with its score.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "position/FEN.h"
#include "search/driver.h"
#include "uci/play.h"

using namespace drako;

namespace {

// Sets up `fen` and plays `moves`; the FEN afterwards (half-move clock 0).
std::string after(const char* fen, const std::vector<std::string>& moves) {
    reset_state();
    GameRecord game;
    std::string error;
    EXPECT_TRUE(uci_set_fen(fen, &game, &error)) << error;
    for (const std::string& m : moves) {
        EXPECT_TRUE(uci_apply_move(m, &game, &error)) << m << ": " << error;
    }
    return position_to_fen(game.white);
}

sbyte index_on(const Entry* list, int count, int sq) {
    for (int i = 0; i < count; i++)
        if (list[i][1] == sq) return static_cast<sbyte>(i);
    return -1;
}

TEST(UciMoves, AppliedAsTheGameWritesThem) {
    struct Case {
        const char* fen;
        std::vector<std::string> moves;
        const char* expected;
    } cases[] = {
        {START_FEN, {"e2e4"}, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
        {START_FEN,
         {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1g1"},
         "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 0 4"},
        {START_FEN,
         {"d2d4", "d7d5", "b1c3", "b8c6", "c1f4", "c8f5", "d1d2", "d8d7", "e1c1", "e8c8"},
         "2kr1bnr/pppqpppp/2n5/3p1b2/3P1B2/2N5/PPPQPPPP/2KR1BNR w - - 0 6"},
        // En passant takes the pawn beside.
        {START_FEN,
         {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"},
         "rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3"},
        // Promotions as asked; without a letter, a queen.
        {"8/P3k3/8/8/8/8/4K3/8 w - - 0 40", {"a7a8n"}, "N7/4k3/8/8/8/8/4K3/8 b - - 0 40"},
        {"8/P3k3/8/8/8/8/4K3/8 w - - 0 40", {"a7a8"}, "Q7/4k3/8/8/8/8/4K3/8 b - - 0 40"},
        {"8/4k3/8/8/8/8/p3K3/8 b - - 0 40", {"a2a1r"}, "8/4k3/8/8/8/8/4K3/r7 w - - 0 41"},
        {"8/4k3/8/8/8/8/p3K3/8 b - - 0 40", {"a2a1b"}, "8/4k3/8/8/8/8/4K3/b7 w - - 0 41"},
        // A rook leaving its corner costs that wing; a king move, both.
        {START_FEN,
         {"h2h4", "a7a5", "h1h3"},
         "rnbqkbnr/1ppppppp/8/p7/7P/7R/PPPPPPP1/RNBQKBN1 b Qkq - 0 2"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"e1e2"}, "r3k2r/8/8/8/8/8/4K3/R6R b kq - 0 1"},
        // A rook taken at home costs its owner the right at once.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"a1a8"}, "R3k2r/8/8/8/8/8/8/4K2R b Kk - 0 1"},
        // Castling away from an attacked f1.
        {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1", {"e1c1"}, "r3k2r/8/8/8/8/8/5r2/2KR3R b kq - 0 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(after(c.fen, c.moves), c.expected) << c.fen;
}

TEST(UciMoves, UnderPromotedPieceIsListedAfterTheMove) {
    after("8/P3k3/8/8/8/8/4K3/8 w - - 0 40", {"a7a8r"});
    EXPECT_EQ(PL[81], WHITE_ROOK);
    EXPECT_EQ(ILEWB, 1);
    EXPECT_EQ(ILEHB, 0);
}

TEST(UciMoves, UnacceptableMoveChangesNothing) {
    struct Case {
        const char* fen;
        const char* move;
    } cases[] = {
        {START_FEN, "e2e5"},  {START_FEN, "e7e5"},  {START_FEN, "a1a2"},  {START_FEN, "e1g1"},
        {START_FEN, "e2e4q"}, {START_FEN, "e2e4x"}, {START_FEN, "zz"},    {START_FEN, ""},
        {START_FEN, "e9e4"},  {START_FEN, "e3e4"},  {START_FEN, "0000"},
        {"8/P3k3/8/8/8/8/4K3/8 w - - 0 40", "a7a8k"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1", "e1g1"},
        {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1", "e1g1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQ - 0 1", "e8c8"},
    };
    for (const Case& c : cases) {
        reset_state();
        GameRecord game;
        game.white = false;
        std::string error;
        ASSERT_TRUE(uci_set_fen(c.fen, &game, &error)) << error;
        const bool was_white = game.white;
        sbyte pl[100], wyj[4];
        std::memcpy(pl, PL, sizeof pl);
        std::memcpy(wyj, WYJ, sizeof wyj);
        error.clear();
        EXPECT_FALSE(uci_apply_move(c.move, &game, &error)) << c.fen << " " << c.move;
        EXPECT_FALSE(error.empty()) << c.move;
        EXPECT_EQ(game.white, was_white) << c.move;
        EXPECT_EQ(std::memcmp(pl, PL, sizeof pl), 0) << c.move;
        EXPECT_EQ(std::memcmp(wyj, WYJ, sizeof wyj), 0) << c.move;
    }
}

TEST(UciMoves, PhaseIsSetAtTheStartOfEachFullMove) {
    // The game loop sets the phase before white's turn only: black's turn
    // keeps the phase of the full move's start.
    reset_state();
    GameRecord game;
    ASSERT_TRUE(uci_set_fen("4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", &game, nullptr));
    EXPECT_EQ(STANB, 2);
    ASSERT_TRUE(uci_set_fen("rnbqkbnr/pppppppp/8/8/8/8/PPP2PPP/R1B1KB1R w KQkq - 0 1", &game,
                            nullptr));
    ASSERT_EQ(STANB, 0);
    ASSERT_TRUE(uci_apply_move("c1e3", &game, nullptr));
    ASSERT_TRUE(uci_apply_move("e7e6", &game, nullptr));
    ASSERT_TRUE(uci_apply_move("f1e2", &game, nullptr));
    EXPECT_EQ(STANB, 0);  // still from before white's bishop left
    ASSERT_TRUE(uci_apply_move("e6e5", &game, nullptr));
    EXPECT_EQ(STANB, 1);
    EXPECT_EQ(R, 2);
}

// A root record made by hand: entries 2.. with scores, castling unsearched.
RootSearch record(const std::vector<std::pair<int, int>>& moves, sbyte king) {
    RootSearch rs{};
    rs.count = static_cast<int>(moves.size());
    for (std::size_t i = 0; i < moves.size(); i++) {
        rs.ru[2 + i][0] = king;
        rs.ru[2 + i][1] = static_cast<sbyte>(moves[i].first);
        rs.score[2 + i] = moves[i].second;
        rs.searched[2 + i] = true;
    }
    return rs;
}

TEST(UciChoice, BestLegalFirstOfEqual) {
    // White's king on e1 faces a rook on e8: e2 would leave it capturable.
    reset_state();
    ASSERT_TRUE(uci_set_fen("4r1k1/8/8/8/8/8/8/4K3 w - - 0 1", nullptr, nullptr));
    RootSearch rs = record({{25, 500}, {14, 10}, {16, 10}}, KROLB);
    EXPECT_FALSE(exact_entry_legal(rs, 2, true));
    EXPECT_TRUE(exact_entry_legal(rs, 3, true));
    EXPECT_EQ(exact_choose(rs, true), 3);
    rs.score[4] = 11;
    EXPECT_EQ(exact_choose(rs, true), 4);
    EXPECT_EQ(exact_first_legal(rs, true), 3);
    rs.searched[3] = rs.searched[4] = false;
    EXPECT_EQ(exact_choose(rs, true), -1);

    // Black minimises.
    ASSERT_TRUE(uci_set_fen("4k3/8/8/8/8/8/8/4R1K1 b - - 0 1", nullptr, nullptr));
    rs = record({{75, -500}, {84, -10}, {86, -10}}, KROLC);
    EXPECT_EQ(exact_choose(rs, false), 3);
    rs.score[4] = -11;
    EXPECT_EQ(exact_choose(rs, false), 4);
}

// A root entry as the engine sends it.
std::string entry_text(const RootSearch& rs, int p, bool white) {
    return uci_move_text(exact_entry_move(rs, p, white));
}

// A root score as the engine sends it.
std::string score_text(int score, bool white, int depth) {
    bool mate = false;
    int value = 0;
    exact_score(score, white, depth, &mate, &value);
    return (mate ? "mate " : "cp ") + std::to_string(value);
}

TEST(UciChoice, EntryTexts) {
    reset_state();
    ASSERT_TRUE(uci_set_fen("r3k2r/P7/8/8/8/8/p7/R3K2R w KQkq - 0 1", nullptr, nullptr));
    RootSearch rs{};
    rs.count = 2;
    EXPECT_EQ(entry_text(rs, 0, true), "e1g1");
    EXPECT_EQ(entry_text(rs, 1, true), "e1c1");
    EXPECT_EQ(entry_text(rs, 0, false), "e8g8");
    EXPECT_EQ(entry_text(rs, 1, false), "e8c8");
    rs.ru[2][0] = index_on(BP, ILB, 71);
    rs.ru[2][1] = 82;
    EXPECT_EQ(entry_text(rs, 2, true), "a7b8q");
    rs.ru[3][0] = index_on(BP, ILB, 11);
    rs.ru[3][1] = 21;
    EXPECT_EQ(entry_text(rs, 3, true), "a1a2");
    rs.ru[2][0] = index_on(CP, ILC, 21);
    rs.ru[2][1] = 12;
    EXPECT_EQ(entry_text(rs, 2, false), "a2b1q");
}

TEST(UciChoice, ScoresFromTheMoversView) {
    struct Case {
        int score;
        bool white;
        int depth;
        const char* text;
    } cases[] = {
        {137, true, 6, "cp 137"},     {137, false, 6, "cp -137"},  {-8999, true, 6, "cp -8999"},
        {10005, true, 6, "mate 1"},   {10003, true, 6, "mate 2"},  {10001, true, 6, "mate 3"},
        {10000, true, 6, "mate 3"},   {-10005, false, 6, "mate 1"}, {-10003, false, 6, "mate 2"},
        {-10004, true, 6, "mate -1"}, {-10002, true, 6, "mate -2"}, {10004, false, 6, "mate -1"},
        {10004, true, 5, "mate 1"},   {-10003, true, 5, "mate -1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(score_text(c.score, c.white, c.depth), c.text) << c.score << " " << c.depth;
}

}  // namespace

namespace {

// The game's record after a `position` line: who moves, the fifty-move
// counter, and how many earlier positions may still recur.
TEST(GameRecord, KeptByTheMoves) {
    struct Case {
        const char* fen;
        std::vector<std::string> moves;
        bool white;
        int halfmoves;
        std::size_t keys;
    } cases[] = {
        {START_FEN, {}, true, 0, 0},
        {START_FEN, {"e2e4"}, false, 0, 0},                          // a pawn move
        {START_FEN, {"g1f3", "g8f6", "f3g1", "f6g8"}, true, 4, 4},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 5 20", {"a1b1", "a8b8"}, true, 7, 2},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 5 20", {"a1b1", "e8c8"}, true, 0, 0},  // castling
        {"4k3/8/8/8/3p4/8/4P3/4K3 w - - 3 30", {"e2e4", "d4e3", "e1d1"}, false, 1, 1},  // en passant
        {"4k3/8/8/8/8/8/r7/R3K3 w - - 9 40", {"a1a2"}, false, 0, 0},  // a capture
        {"4k3/8/8/8/8/8/r7/R3K3 b - - 9 40", {"a2a3", "e1e2"}, false, 11, 2},
    };
    for (const Case& c : cases) {
        reset_state();
        GameRecord game;
        std::string error;
        ASSERT_TRUE(uci_set_fen(c.fen, &game, &error)) << c.fen;
        for (const std::string& m : c.moves) ASSERT_TRUE(uci_apply_move(m, &game, &error)) << m << ": " << error;
        EXPECT_EQ(game.white, c.white) << c.fen << " " << c.moves.size();
        EXPECT_EQ(game.halfmoves, c.halfmoves) << c.fen << " " << c.moves.size();
        EXPECT_EQ(game.keys.size(), c.keys) << c.fen << " " << c.moves.size();
    }
}

// The knights out and back: the first key is the position now on the board.
TEST(GameRecord, KeysRecurAfterARoundTrip) {
    reset_state();
    GameRecord game;
    ASSERT_TRUE(uci_set_fen(START_FEN, &game, nullptr));
    for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8"}) ASSERT_TRUE(uci_apply_move(m, &game, nullptr));
    ASSERT_EQ(game.keys.size(), 4u);
    EXPECT_EQ(game.keys[0], position_key(PL, WYJ, game.white));
    EXPECT_NE(game.keys[1], game.keys[0]);
    // A refused move leaves the record as it was.
    EXPECT_FALSE(uci_apply_move("e1e3", &game, nullptr));
    EXPECT_EQ(game.keys.size(), 4u);
    EXPECT_TRUE(game.white);
}

}  // namespace
