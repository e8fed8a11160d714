// Positional evaluation of small positions with given phases.
#include "eval/OCENAPOZ.h"
#include "tests/support/fixture.h"

using namespace drako;
using namespace drako::testing;

namespace {

struct EvalCase {
    const char* name;
    std::vector<std::string> pieces;  // empty: the starting position
    int stanb, stanc, r;
    int expected;
};

// Kings that add nothing to each other's score in the middlegame and stay
// clear of the other pieces.
#define KINGS_H2_H7 "Kh2", "kh7"

const EvalCase kCases[] = {
    {"start, opening", {}, 0, 0, 0, 0},
    {"start, middlegame", {}, 1, 1, 0, 0},
    {"start, endgame", {}, 2, 2, 0, 0},
    {"kings g1 g8, opening", {"Kg1", "kg8"}, 0, 0, 0, 0},
    {"kings g1 g8, middlegame", {"Kg1", "kg8"}, 1, 1, 0, 0},
    {"kings g1 g8, endgame", {"Kg1", "kg8"}, 2, 2, 0, 0},
    {"both castled short", {"Kg1", "Wf1", "Pf2", "Pg2", "Ph2", "kg8", "wf8", "pf7", "pg7", "ph7"}, 0, 0, 0, 0},
    // King 4 plus three shelter pawns 6 plus pawn table 2 + 2 + 2.
    {"white castled, black king home", {"Kg1", "Pf2", "Pg2", "Ph2", "ke8"}, 0, 0, 0, 16},
    {"queen d4, middlegame", {"Ka1", "kh8", "Hd4"}, 1, 1, 0, 7},
    {"black queen d5, middlegame", {"Ka1", "kh8", "hd5"}, 1, 1, 0, -6},
    {"queen g1, endgame", {"Ka1", "ka8", "Hg1"}, 2, 2, 0, 0},
    {"black queen g8, endgame", {"Ka1", "ka8", "hg8"}, 2, 2, 0, 2},
    // Shelter 2, pawn e2 -10, pawn e3 -1 and -10 for the pawn behind it.
    {"doubled e2 e3, opening", {"Ke1", "ke8", "Pe2", "Pe3"}, 0, 0, 0, -19},
    {"doubled e7 e6, opening", {"Ke1", "ke8", "pe7", "pe6"}, 0, 0, 0, 19},
    // Three on a file: e4 pays twice (7 - 40), e3 once (4 - 20), e2 never
    // (-10); d2 -10 with the chain 3 from e3.
    {"tripled, middlegame", {"Ka1", "ka8", "Pe2", "Pe3", "Pe4", "Pd2"}, 1, 1, 0, -66},
    {"isolated a4, middlegame", {"Kh1", "kh8", "Pa4"}, 1, 1, 0, -13},
    {"isolated a4, endgame", {"Kh1", "kh8", "Pa4"}, 2, 2, 0, -11},
    // Pawns on the back ranks (possible from a position file) neither make a
    // neighbour nor count as doubled.
    {"isolated a4, pawns b1 b8", {"Kh1", "kh8", "Pa4", "Pb1", "Pb8"}, 1, 1, 0, -13},
    {"isolated a5, black pawns b1 b8", {"Kh1", "kh8", "pa5", "pb1", "pb8"}, 1, 1, 0, 13},
    {"h5 beside g7, middlegame", {"Ka1", "ka8", "Ph5", "Pg7"}, 1, 1, 0, 25},
    {"h5 alone, middlegame", {"Ka1", "ka8", "Ph5"}, 1, 1, 0, -10},
    // Flat 8 instead of the table's 10, then isolated.
    {"pawn beside its king", {"Ke1", "ke8", "Pd5"}, 1, 1, 0, -7},
    {"black pawn beside its king", {"Ka1", "kc8", "pd4"}, 1, 1, 0, 7},
    // Chain: c3 sees d4 (4 for white in the endgame, 3 for black).
    {"white chain, endgame", {"Ka1", "ka8", "Pc3", "Pd4"}, 2, 2, 0, 18},
    {"black chain, endgame", {"Ka1", "ka8", "pc6", "pd5"}, 2, 2, 0, -17},
    // Knight 12 (table 5, front 3, sides 2 + 2); black pawns 12 + 14 + 14.
    {"knight against pawns, endgame", {"Ka1", "ka8", "Se4", "pe5", "pd4", "pf4"}, 2, 2, 0, -28},
    // Bishop 15 (table 5, front 4, sides 3 + 3); black pawns 8 + 9 + 9.
    {"bishop against pawns, endgame", {"Ka1", "ka8", "Gd5", "pd6", "pc5", "pe5"}, 2, 2, 0, -11},
    // Knight 9 (table 5, front 2, sides 1 + 1); black pawns 10 + 10 + 9.
    {"knight against pawns, middlegame", {"Ka1", "kh8", "Se4", "pe5", "pd4", "pf4"}, 1, 1, 0, -20},
    // Bishop table 2, pawn -10, bishop in front of it -8.
    {"bishop e3 before e2, opening", {"Kh1", "kh8", "Ge3", "Pe2"}, 0, 0, 0, -16},
    {"bishop e6 before e7, opening", {"Kh1", "kh8", "ge6", "pe7"}, 0, 0, 0, 16},
    {"bishop d3 before d2, opening", {"Kh1", "kh8", "Gd3", "Pd2"}, 0, 0, 0, -16},
    // a1: table -4, open 6, rook c1 4; c1: table 1, open 6.
    {"rooks a1 c1, middlegame", {KINGS_H2_H7, "Wa1", "Wc1"}, 1, 1, 0, 13},
    // Rook: table 2, open 6, queen above it 8; queen: table 2, open 5.
    {"rook e1 below queen e4, middlegame", {KINGS_H2_H7, "We1", "He4"}, 1, 1, 0, 23},
    // Black's rook also walks toward rank 8: table 3, open 6, queen 8; the
    // queen: table 2, open 4.
    {"black rook e1 below queen e5, middlegame", {KINGS_H2_H7, "we1", "he5"}, 1, 1, 0, -23},
    // a1 walks past the queen to the rook on h1: -5 + 3 + 4; h1 -5 + 3;
    // queen -2 + 2.
    {"rooks a1 h1 around queen d1, endgame", {"Kb3", "kb6", "Wa1", "Hd1", "Wh1"}, 2, 2, 0, 0},
    // h1: table -3, queen 3, rook 5; a1: table -3; queen at home.
    {"rook walk toward a, opening", {"Ke2", "ke7", "Wa1", "Hd1", "Wh1"}, 0, 0, 0, 2},
    {"black rook walk toward a, opening", {"Ke2", "ke7", "wa8", "hd8", "wh8"}, 0, 0, 0, -2},
    // No shelter for a white king beyond rank 6 or a black one beyond rank 3
    // (pawns on the last rank come only from a position file).
    {"white king g7, no shelter", {"Kg7", "Pf8", "Pg8", "Ph8", "ka1"}, 0, 0, 0, -50 + 60},
    {"black king b2, no shelter", {"Kh8", "kb2", "pa1", "pb1", "pc1"}, 0, 0, 0, -60 + 50},
    {"white king h6 sheltered", {"Kh6", "Pg7", "Ph7", "ka8"}, 0, 0, 0, -40 + 4 - 2},
    {"early queen, move 3", {"Ke1", "ke8", "Hd2"}, 0, 0, 3, -8},
    {"early queen, move 4", {"Ke1", "ke8", "Hd2"}, 0, 0, 4, 2},
    {"early black queen, move 3", {"Ke1", "ke8", "hd7"}, 0, 0, 3, 8},
    // Phases differ: white scores by the opening, black by the endgame.
    {"mixed phases", {"Kg1", "kg8", "Pg2"}, 0, 2, 0, 4 + 2 + 2 - (-6)},
};

TEST(Positional, Cases) {
    for (const auto& c : kCases) {
        if (c.pieces.empty())
            setup(START_POSITION);
        else
            setup(placed(c.pieces));
        STANB = static_cast<sbyte>(c.stanb);
        STANC = static_cast<sbyte>(c.stanc);
        R = c.r;
        EXPECT_EQ(OCPOZ(PL, BP, CP), c.expected) << c.name;
    }
}

// An entry captured in the search scores nothing, even though its old square
// still shows the piece.
TEST(Positional, CapturedEntryScoresNothing) {
    setup(placed({"Ka1", "kh8", "Hd4"}));
    STANB = STANC = 1;
    ASSERT_EQ(OCPOZ(PL, BP, CP), 7);
    ASSERT_EQ(BP[0][0], WHITE_QUEEN);
    BP[0][0] = 0;
    BP[0][1] = 0;
    EXPECT_EQ(OCPOZ(PL, BP, CP), 0);
    BP[0][0] = BLACK_QUEEN;  // a code of the other side is no piece of this list
    BP[0][1] = 44;
    EXPECT_EQ(OCPOZ(PL, BP, CP), 0);
}

TEST(Positional, OpenFile) {
    setup(placed({"Ka1", "kh8", "Pe2", "pd7", "Pc8"}));
    EXPECT_EQ(otwartalinia(PL, 5), 0);
    EXPECT_EQ(otwartalinia(PL, 4), 0);
    EXPECT_EQ(otwartalinia(PL, 3), 1);  // rank 8 is not looked at
    EXPECT_EQ(otwartalinia(PL, 1), 1);  // kings do not close a file
}

}  // namespace
