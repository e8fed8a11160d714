// The game as PGN: the tags, SetUp and FEN for a game from another position,
// SAN (captures, en passant, castling, promotion, check, mate, the square a
// piece comes from when two can go), black's first move, the results, and
// the end of the movetext before a move the rules of chess forbid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/BIB1.h"
#include "tests/support/fixture.h"

using namespace drako;
using drako::testing::placed;

namespace {

const std::string kTags =
    "[Event \"drakomiltun game\"]\n[Site \"?\"]\n[Date \"2026.01.02\"]\n[Round \"-\"]\n"
    "[White \"ala\"]\n[Black \"drakomiltun\"]\n";

// The PGN of a game from position text (black first when the file says so)
// with the given moves.
std::string pgn(const std::string& position, const std::vector<std::string>& moves, GameEnd how, bool white) {
    drako::testing::setup(position);
    if (::testing::Test::HasFatalFailure()) return "";
    sbyte pl[100], wyj[4];
    const LoadResult r = parse_position(position, pl, wyj);
    start_log('c', 'k', !r.white_to_move);
    game_log().moves = moves;
    return game_pgn(game_log(), how, white, "2026.01.02", "ala", "drakomiltun");
}

std::string tags(const char* result, const std::string& fen = "") {
    std::string t = kTags + "[Result \"" + result + "\"]\n";
    if (!fen.empty()) t += "[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n";
    return t + "\n";
}

TEST(GamePgn, TheStandardStartNeedsNoFen) {
    EXPECT_EQ(pgn(START_POSITION, {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "e1g1", "g8f6"}, GameEnd::Quit, true),
              tags("*") + "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. O-O Nf6 *\n");
}

// Each case: the position, the moves, how the game ended, whose turn it was,
// the FEN tag (empty: none) and the movetext with its result.
TEST(GamePgn, MovesInSanAndTheResult) {
    const std::string mate = "......k.\n.....ppp\n........\n........\n........\n........\n.....PPP\nW.....K.\n0 0 -1 -1\n";
    const struct {
        std::string position;
        std::vector<std::string> moves;
        GameEnd how;
        bool white;
        const char* result;
        const char* fen;
        const char* movetext;
    } cases[] = {
        // Two knights can go to d2, two rooks of one file to a3.
        {placed({"Ke1 Sb1 Sf3 Wa1 Wa5 kh8 ph7"}), {"b1d2", "h7h6", "a1a3", "h6h5", "f3d4"}, GameEnd::Quit, false, "*",
         "7k/7p/8/R7/8/5N2/8/RN2K3 w - - 0 1", "1. Nbd2 h6 2. R1a3 h5 3. Nd4 *"},
        // Three queens can go to e4: the one on h1 needs file and rank.
        {placed({"Ka1 Hh4 He1 Hh1 ka6"}), {"h1e4"}, GameEnd::Quit, false, "*", "8/8/k7/8/7Q/8/8/K3Q2Q w - - 0 1",
         "1. Qh1e4 *"},
        // A promotion, a double step taken en passant, a check.
        {placed({"Kg1 Pe5 Pb7 kh6 pd7 ph7"}), {"b7b8", "d7d5", "e5d6", "h6g5", "b8b5"}, GameEnd::Quit, true, "*",
         "8/1P1p3p/7k/4P3/8/8/8/6K1 w - - 0 1", "1. b8=Q d5 2. exd6 Kg5 3. Qb5+ *"},
        // Black answers a check with a move that leaves its king attacked; white
        // could take it, but by the rules of chess the game is open.
        {START_POSITION, {"e2e4", "f7f6", "d1h5", "a7a6"}, GameEnd::Mate, true, "*", "",
         "1. e4 f6 2. Qh5+ {black played a7a6, which leaves its king attacked} *"},
        // Mated by the rules of chess, black still had to move.
        {mate, {"a1a8", "g8h8"}, GameEnd::Mate, true, "1-0", "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1",
         "1. Ra8# {black is mated, but played g8h8, which leaves its king attacked} 1-0"},
        // Stalemated by the rules of chess, black's king had to walk into the queen.
        {placed({"ka8 Hb6 Kh1"}, "0 0 -1 -1 czarne"), {"a8b8"}, GameEnd::Mate, true, "1/2-1/2",
         "k7/8/1Q6/8/8/8/8/7K b - - 0 1",
         "{black is stalemated, but played a8b8, which leaves its king attacked} 1/2-1/2"},
        // Resumed with black to move: en passant is still there, so is castling.
        {"....k...\n........\n........\n........\n...pP...\n........\n........\n....K..W\n1 0 35 -1 czarne\n",
         {"d4e3", "e1g1"}, GameEnd::Quit, false, "*", "4k3/8/8/8/3pP3/8/8/4K2R b K e3 0 1", "1... dxe3 2. O-O *"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        std::string fen = c.fen;
        EXPECT_EQ(pgn(c.position, c.moves, c.how, c.white), tags(c.result, fen) + c.movetext + "\n");
    }
}

// A long game's movetext is broken into lines of at most 79 columns.
TEST(GamePgn, MovetextLinesFitEightyColumns) {
    std::vector<std::string> moves;
    for (int i = 0; i < 40; i++)
        for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8"}) moves.push_back(m);
    const std::string text = pgn(START_POSITION, moves, GameEnd::Quit, true);
    const std::string movetext = text.substr(text.find("\n\n") + 2);
    std::size_t lines = 0;
    for (std::size_t at = 0, end; (end = movetext.find('\n', at)) != std::string::npos; at = end + 1, lines++)
        EXPECT_LE(end - at, 79u);
    EXPECT_GT(lines, 10u);
    EXPECT_EQ(movetext.substr(0, 24), "1. Nf3 Nf6 2. Ng1 Ng8 3.");
}

// A position chess cannot set up gets no PGN game, and a line saying why.
TEST(GamePgn, NoGameFromAPositionChessCannotSetUp) {
    EXPECT_EQ(pgn(placed({"Ka8 Pb8 kh1"}), {}, GameEnd::Quit, true),
              "no PGN: not a position of chess (a pawn on the first or last rank)\n");
    EXPECT_EQ(pgn(placed({"Ke1 He7 ke8"}), {}, GameEnd::Mate, true),
              "no PGN: not a position of chess (the side not to move is in check)\n");
}

}  // namespace
