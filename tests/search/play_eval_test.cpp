// The play mode's added evaluation terms: a position and its colour mirror
// score the same for the side to move, and the terms point the right way
// (a passed pawn further up, more pieces around the enemy king).
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "position/FEN.h"
#include "search/play_eval.h"

using namespace drako;

namespace {

// The colour mirror of a FEN's placement: ranks in reverse order, colours
// swapped; side, castling and en passant follow.
std::string mirrored(const std::string& fen) {
    const std::string placement = fen.substr(0, fen.find(' '));
    std::string out, rank;
    for (std::size_t i = 0; i <= placement.size(); i++) {
        if (i == placement.size() || placement[i] == '/') {
            out = rank + (out.empty() ? "" : "/" + out);
            rank.clear();
            continue;
        }
        const char c = placement[i];
        rank += std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                             : static_cast<char>(std::toupper(c));
    }
    const bool white = fen.find(" w ") != std::string::npos;
    return out + (white ? " b" : " w") + " - - 0 1";
}

int terms(const std::string& fen) {
    FenPosition p;
    std::string error;
    EXPECT_TRUE(parse_fen(fen.c_str(), &p, &error)) << fen << ": " << error;
    return play_eval_terms(p.pl);
}

TEST(PlayEvaluation, MirrorScoresTheSame) {
    for (const char* fen : {
             "2rq1rk1/pb1nbppp/1p2pn2/2pp4/2PP4/1PN1PN2/PB1QBPPP/2R2RK1 w - - 0 12",
             "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
             "8/5k2/8/2P5/8/8/p4K2/8 w - - 0 1",
             "r4rk1/1pp2ppp/p1n5/3qN3/3P2Q1/2P5/PP3PPP/R4RK1 w - - 0 1",
             "6k1/5p1p/6p1/8/1P6/8/5PPP/6K1 b - - 0 1",
             "8/8/8/8/8/8/8/K1k5 w - - 0 1",
         }) {
        const int own = terms(fen);
        EXPECT_EQ(terms(mirrored(fen)), -own) << fen << " against " << mirrored(fen);
    }
}

TEST(PlayEvaluation, TermsPointTheRightWay) {
    // A white passed pawn further up is worth more; a black one counts against.
    EXPECT_GT(terms("8/2P1k3/8/8/8/8/8/4K3 w - - 0 1"), terms("8/4k3/2P5/8/8/8/8/4K3 w - - 0 1"));
    EXPECT_GT(terms("8/4k3/2P5/8/8/8/8/4K3 w - - 0 1"), terms("8/4k3/8/8/8/2P5/8/4K3 w - - 0 1"));
    EXPECT_GT(terms("8/4k3/8/8/8/2P5/8/4K3 w - - 0 1"), 0);
    EXPECT_LT(terms("8/4k3/8/8/8/2p5/8/4K3 w - - 0 1"), 0);
    // A pawn facing an enemy pawn on the next file is not passed.
    EXPECT_EQ(terms("8/4k3/3p4/8/8/2P5/8/4K3 w - - 0 1") , 0);
    // Queen and rook around the black king cost black more than far away.
    EXPECT_GT(terms("6k1/5ppp/8/6Q1/8/8/5PPP/4R1K1 w - - 0 1") - terms("6k1/5ppp/8/8/8/8/Q4PPP/R5K1 w - - 0 1"), 20);
    // The bishop pair.
    EXPECT_GT(terms("4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1"), terms("4k3/8/8/8/8/8/8/2N1KB2 w - - 0 1"));
}

TEST(PlayEvaluation, PhaseFromThePieces) {
    FenPosition p;
    std::string error;
    ASSERT_TRUE(parse_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", &p, &error));
    EXPECT_EQ(play_phase(p.pl), 24);
    ASSERT_TRUE(parse_fen("4k3/8/8/8/8/8/8/2R1K3 w - - 0 1", &p, &error));
    EXPECT_EQ(play_phase(p.pl), 2);
}

}  // namespace
