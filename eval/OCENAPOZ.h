// Game phase, piece-square tables and the positional evaluation.
#pragma once

#include <cstdint>

#include "position/INIC2.h"

namespace drako {

// Sets STANB and STANC from PL and R.
void wstawstan();

// Positional score of a position, white's point of view, material excluded.
int OCPOZ(const sbyte* pl, const Entry* bp, const Entry* cp);

// OCPOZ in two parts, so a node's children can share the part the move
// leaves alone: the pawn terms, read from the lists alone, and the king and
// piece terms, which also need the pawns' files.
struct PawnTerms {
    using Files = std::uint64_t;
    // Each side's pawns: byte f - 1 holds the ranks of file f, rank 1 in bit 0.
    struct PawnFiles {
        Files w, b;
    };
    // Squares of pawns promoted in the search: their entries stay in the
    // pawn index array but score as queens.
    struct Promoted {
        sbyte sq[16];
        int n;
    };
    int score;  // the pawn terms, white's point of view
    int side_b, side_c;      // each side's part, as its gain
    int values_b, values_c;  // of which the pawns' table values
    int chains_b, chains_c;  // each side's pawns in a chain
    PawnFiles m;
    Promoted qb, qc;
};
void OCPOZ_PIONY(const Entry* bp, const Entry* cp, PawnTerms& p);
// The pawn terms after a pawn of white (when white), no promoted one, went
// from one square to another short of its last rank, taking the enemy pawn on
// taken (0 for none; a capture of another piece but a queen, which may be a
// promoted pawn, leaves the pawn terms alone). nbp and ncp: the lists after
// the move, for the kings' files.
void OCPOZ_PIONY_AFTER(const PawnTerms& p, bool white, int from, int to, int taken,
                       const Entry* nbp, const Entry* ncp, PawnTerms& after);
// The pawn terms after a piece of the other side took the pawn of white
// (when white) on taken.
void OCPOZ_PIONY_LOSS(const PawnTerms& p, bool white, int taken, const Entry* nbp, const Entry* ncp,
                      PawnTerms& after);
// The pawn terms after the king of white (when white) moved from the square
// from: its side's pawn values follow the king's file in the middlegame.
void OCPOZ_PIONY_KING(const PawnTerms& p, bool white, int from, const Entry* nbp, const Entry* ncp,
                      PawnTerms& after);
int OCPOZ_FIGURY(const sbyte* pl, const Entry* bp, const Entry* cp, const PawnTerms& p);

// The piece terms split where a move's change can be worked out: each side's
// rooks (their walks read the whole board) and its other pieces, whose terms
// read only their own square and the pawns; with the squares each part reads
// (in the layout of the pawn words), so a child's terms are the parent's
// wherever its move changed none of them.
struct PieceTerms {
    using Squares = PawnTerms::Files;
    int others_b, others_c, rooks_b, rooks_c;  // each side's, as its gain
    Squares reads_b, reads_c;                  // where the others look for an own pawn
    Squares contact_b, contact_c;              // where they look for an enemy pawn
    Squares rook_reads_b, rook_reads_c;        // the rooks' squares and their walks
    Squares rook_queens_b, rook_queens_c;      // of those, where an own queen's move counts (or more)
    short own_b[16], own_c[16];                // each other piece's term by list index, else 0
    // Each rook's term and squares by its place in its side's rook index
    // array, so a child scores again only the rooks its move reached; a side
    // with more rooks than these is scored whole.
    static constexpr int ROOKS = 4;
    short rook_b[ROOKS], rook_c[ROOKS];
    Squares rook_sq_b[ROOKS], rook_sq_c[ROOKS];
};
void OCPOZ_FIGURY_SPLIT(const sbyte* pl, const Entry* bp, const Entry* cp, const PawnTerms& p,
                        PieceTerms& t);

// OCPOZ_FIGURY of the child made by a move (white's when white) of list
// entry x1 from one square to another on spl, from the parent's split t;
// only for a move that keeps the pawn terms (keeps_pawn_terms) or changes
// just their pawn values (a king's move, OCPOZ_PIONY_KING); p: the child's.
int OCPOZ_FIGURY_AFTER(const PieceTerms& t, const sbyte* spl, const sbyte* npl, const Entry* nbp,
                       const Entry* ncp, const PawnTerms& p, bool white, int x1, int from, int to);

// OCPOZ_FIGURY of the child made by a pawn's move from one square to another
// short of its last rank, taking the enemy pawn on taken (0 for none) or the
// piece on spl[to], but no queen; from the parent's split t and pawn terms
// p, with the child's pawn terms after (OCPOZ_PIONY_AFTER).
int OCPOZ_FIGURY_PAWN(const PieceTerms& t, const sbyte* spl, const sbyte* npl, const Entry* nbp,
                      const Entry* ncp, const PawnTerms& p, const PawnTerms& after, int from, int to,
                      int taken);

// OCPOZ_FIGURY of the child made by the piece of list entry x1 (white's
// when white) taking an enemy pawn on to, a move that would keep the pawn
// terms p had the square been empty; from the parent's split t, with the
// child's pawn terms after (OCPOZ_PIONY_LOSS).
int OCPOZ_FIGURY_TAKING(const PieceTerms& t, const sbyte* npl, const Entry* nbp, const Entry* ncp,
                        const PawnTerms& p, const PawnTerms& after, bool white, int x1, int from, int to);

// The split of a child from its parent's split t, for the children
// OCPOZ_FIGURY_AFTER, OCPOZ_FIGURY_PAWN and OCPOZ_FIGURY_TAKING score (same
// arguments, p or after: the child's pawn terms as there), so that a node's
// children need no split of their own. The terms of every live piece are
// the child's own split; a taken piece's entry keeps a stale term, and the
// squares read by a side's other pieces may include some they no longer read.
void OCPOZ_FIGURY_SPLIT_AFTER(const PieceTerms& t, const sbyte* spl, const sbyte* npl, const Entry* nbp,
                              const Entry* ncp, const PawnTerms& p, bool white, int x1, int from, int to,
                              PieceTerms& out);
void OCPOZ_FIGURY_SPLIT_PAWN(const PieceTerms& t, const sbyte* spl, const sbyte* npl, const Entry* nbp,
                             const Entry* ncp, const PawnTerms& p, const PawnTerms& after, int from, int to,
                             int taken, PieceTerms& out);
void OCPOZ_FIGURY_SPLIT_TAKING(const PieceTerms& t, const sbyte* npl, const Entry* nbp, const Entry* ncp,
                               const PawnTerms& p, const PawnTerms& after, bool white, int x1, int from, int to,
                               PieceTerms& out);

// Whether the pawn terms stay as they were after a move from one square to
// another: the mover is no entry of its side's pawn index array (a pawn, or
// a pawn promoted in the search), the victim (EMPTY for none) no pawn or
// queen (which may be a promoted pawn), and a king of a side in the
// middlegame keeps its file (its pawns on that file and the neighbouring
// ones score apart).
inline bool keeps_pawn_terms(sbyte mover, bool pawn_entry, int from, int to, sbyte victim) {
    const int taken = victim & 7;
    if (pawn_entry || taken == 1 || taken == 5) return false;
    if ((mover & 7) == 0 && (mover == WHITE_KING ? STANB : STANC) == 1) return from % 10 == to % 10;
    return true;
}

// The list indexes of a pawn index array as bits.
inline unsigned pawn_entries(const sbyte* idx, int n) {
    unsigned m = 0;
    for (int c = 0; c < n; c++) m |= 1u << idx[c];
    return m;
}

// 1 when no pawn of either colour stands on ranks 1..7 of file c (1..8).
sbyte otwartalinia(const sbyte* pl, int c);

// The piece-square tables, indexed by square like the board.
extern const sbyte BPDEB[100], CPDEB[100], SDEB[100], GBDEB[100], GCDEB[100];
extern const sbyte WBDEB[100], WCDEB[100], KBDEB[100], KCDEB[100], HBDEB[100], HCDEB[100];
extern const sbyte SSROD[100], GSROD[100], KBSROD[100], KCSROD[100], WBSROD[100], WCSROD[100];
extern const sbyte PBSROD[100], PCSROD[100], HBSROD[100], HCSROD[100];
extern const sbyte KKONC[100], PBKONC[100], PCKONC[100], HKONC[100], WKONC[100];

}  // namespace drako
