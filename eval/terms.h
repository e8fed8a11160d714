// The positional evaluation's terms piece by piece, inline, so that the
// search's depth-2 nodes score a child's change without a call.
//
// Each side is scored kind by kind through the per-type index arrays of the
// rebuild (no dispatch per list entry), the phase is a template argument
// (tables and amounts are constants), and the pawn structure is counted on
// one word of rank masks per side instead of walking the board behind every
// pawn.
#pragma once

#include <cstdint>
#include <type_traits>

#include "eval/OCENAPOZ.h"

namespace drako::terms {


// Tables and amounts per phase (opening, middlegame, endgame).
inline constexpr const sbyte* KING_B[3] = {KBDEB, KBSROD, KKONC};
inline constexpr const sbyte* PAWN_B[3] = {BPDEB, PBSROD, PBKONC};
inline constexpr const sbyte* KNIGHT_B[3] = {SDEB, SSROD, SSROD};
inline constexpr const sbyte* BISHOP_B[3] = {GBDEB, GSROD, GSROD};
inline constexpr const sbyte* ROOK_B[3] = {WBDEB, WBSROD, WKONC};
inline constexpr const sbyte* QUEEN_B[3] = {HBDEB, HBSROD, HKONC};

inline constexpr const sbyte* KING_C[3] = {KCDEB, KCSROD, KKONC};
inline constexpr const sbyte* PAWN_C[3] = {CPDEB, PCSROD, PCKONC};
inline constexpr const sbyte* KNIGHT_C[3] = {SDEB, SSROD, SSROD};
inline constexpr const sbyte* BISHOP_C[3] = {GCDEB, GSROD, GSROD};
inline constexpr const sbyte* ROOK_C[3] = {WCDEB, WCSROD, WKONC};
inline constexpr const sbyte* QUEEN_C[3] = {HCDEB, HCSROD, HKONC};

inline constexpr int CHAIN_B[3] = {3, 3, 4};
inline constexpr int CHAIN_C[3] = {3, 3, 3};
inline constexpr int DOUBLED[3] = {10, 20, 25};
inline constexpr int ISOLATED[3] = {0, 15, 20};
inline constexpr int KNIGHT_FRONT[3] = {0, 2, 3};
inline constexpr int KNIGHT_SIDE[3] = {0, 1, 2};
inline constexpr int BISHOP_FRONT[3] = {0, 3, 4};
inline constexpr int BISHOP_SIDE[3] = {0, 2, 3};
inline constexpr int ROOK_OPEN[3] = {0, 6, 3};
inline constexpr int QUEEN_OPEN_B[3] = {0, 5, 2};
inline constexpr int QUEEN_OPEN_C[3] = {0, 4, 2};

// A side's pawns as one word: byte f - 1 holds the ranks of file f, rank 1
// in bit 0, so whole files and neighbouring files are a shift away.
using Files = PawnTerms::Files;
using PawnFiles = PawnTerms::PawnFiles;
using Promoted = PawnTerms::Promoted;

// A byte repeated in every file.
constexpr Files each_file(unsigned byte) { return 0x0101010101010101ull * byte; }

inline constexpr Files RANKS_2_TO_8 = each_file(0xFE);
inline constexpr Files RANKS_1_TO_7 = each_file(0x7F);
inline constexpr Files RANKS_2_TO_7 = each_file(0x7E);

// Per-square file and pawn bit (0 on the frame), to spare divisions.
struct Lookup {
    unsigned char file[100];
    Files bit[100];
    constexpr Lookup() : file(), bit() {
        for (int s = 0; s < 100; s++) {
            const int r = s / 10, f = s % 10;
            file[s] = static_cast<unsigned char>(f);
            bit[s] = (r >= 1 && r <= 8 && f >= 1 && f <= 8) ? Files{1} << (8 * (f - 1) + r - 1) : 0;
        }
    }
};
inline constexpr Lookup LOOKUP;
inline constexpr const unsigned char* FILE_OF = LOOKUP.file;
inline constexpr const Files* PAWN_BIT = LOOKUP.bit;

// Number of pawns in every file, one count per byte (the first steps of a
// bit count; the machine may lack a count instruction).
inline Files per_file(Files x) {
    x = x - ((x >> 1) & each_file(0x55));
    x = (x & each_file(0x33)) + ((x >> 2) & each_file(0x33));
    return (x + (x >> 4)) & each_file(0x0F);
}

// Number of pawns in a word.
inline int count(Files x) { return static_cast<int>((per_file(x) * each_file(1)) >> 56); }

// The pawns on files whose neighbouring files have no pawn on ranks 2..7.
inline Files isolated_pawns(Files own) {
    const Files beside = ((own << 8) | (own >> 8)) & RANKS_2_TO_7;
    // 0x80 in each byte of beside that is zero (no carry crosses a byte).
    const Files empty = ~(((beside & each_file(0x7F)) + each_file(0x7F)) | beside) & each_file(0x80);
    return own & ((empty >> 7) * 0xFF);
}

// Pairs of pawns on the same file among the given ones (at most 7 a file):
// each pawn pays once for every pawn behind it. With a file's count
// k = 4a + 2b + c, k(k - 1)/2 = 6a + b + 8ab + 4ac + 2bc, at most 21 a
// file, so all files are summed at once without a branch.
inline int pairs(Files x) {
    const Files n = per_file(x);
    const Files a = (n >> 2) & each_file(1), b = (n >> 1) & each_file(1), c = n & each_file(1);
    const Files p = 6 * a + b + 8 * (a & b) + 4 * (a & c) + 2 * (b & c);
    return static_cast<int>((p * each_file(1)) >> 56);
}

// No pawn of either colour on ranks 1..7 of file f.
inline bool open_file(const PawnFiles& m, int f) { return (((m.w | m.b) >> (8 * (f - 1))) & 0x7F) == 0; }

// The squares a piece's term reads besides its own, in the layout of the
// pawn words, so a child's change can tell which terms it leaves alone. The
// whole evaluation keeps none.
// The split also keeps each piece's term by its list index. A king, knight
// or bishop looks only for pawns of one colour: sq holds the squares where
// it looks for its own side's (and a rook's squares), contact those where
// it looks for the enemy's, so a pawn's move reaches only the terms that
// look for its colour.
// A rook's walks also note, in queen, the squares where an own queen that
// moves may change their terms: past the opening it is passed on the rank
// walk, so there only the walk's end counts, while it ends the file walk.
struct Reads {
    Files sq = 0;
    short* own;
    Files contact = 0;
    Files queen = 0;
    void add(Files b) { sq |= b; }
    void add_queen(Files b) { queen |= b; }
    void add_contact(Files b) { contact |= b; }
    int term(int i, int e) {
        own[i] = static_cast<short>(e);
        return e;
    }
};
struct NoReads {
    void add(Files) {}
    void add_queen(Files) {}
    void add_contact(Files) {}
    int term(int, int e) { return e; }
};

// The pawn squares the terms of a king, knight or bishop on s read: they
// follow from the square alone, so a pawn's move can tell the pieces whose
// terms it reaches without scoring the others.
inline Files contact_reads(int s, int forward) { return PAWN_BIT[s + forward] | PAWN_BIT[s - 1] | PAWN_BIT[s + 1]; }

template <int PH>
inline Files king_reads_b(int s) {
    return (PH < 2 && s <= 68) ? PAWN_BIT[s + 9] | PAWN_BIT[s + 10] | PAWN_BIT[s + 11] : 0;
}

template <int PH>
inline Files knight_reads_b(int s) {
    return PH > 0 ? contact_reads(s, 10) : 0;
}

template <int PH>
inline Files bishop_reads_b(int s) {
    if (PH > 0) return contact_reads(s, 10);
    return (s == 35 || s == 34) ? PAWN_BIT[s - 10] : 0;
}

template <int PH>
inline Files king_reads_c(int s) {
    return (PH < 2 && s >= 31) ? PAWN_BIT[s - 11] | PAWN_BIT[s - 10] | PAWN_BIT[s - 9] : 0;
}

template <int PH>
inline Files knight_reads_c(int s) {
    return PH > 0 ? contact_reads(s, -10) : 0;
}

template <int PH>
inline Files bishop_reads_c(int s) {
    if (PH > 0) return contact_reads(s, -10);
    return (s == 65 || s == 64) ? PAWN_BIT[s + 10] : 0;
}

// Contact bonus of a minor piece: an enemy pawn straight in front of it and
// one on either side.
template <class R>
inline int contact(const sbyte* pl, int s, int forward, sbyte enemy_pawn, int front, int side, R& r) {
    r.add_contact(contact_reads(s, forward));
    int e = 0;
    if (pl[s + forward] == enemy_pawn) e += front;
    if (pl[s - 1] == enemy_pawn) e += side;
    if (pl[s + 1] == enemy_pawn) e += side;
    return e;
}

// Opening rook walk toward file a: own queens are passed for 3, an own rook
// ends the walk for 5.
template <class R>
inline int rook_walk_opening(const sbyte* pl, int s, sbyte queen, sbyte rook, R& r) {
    int e = 0;
    for (int t = s - 1;; t--) {
        const sbyte v = pl[t];
        r.add(PAWN_BIT[t]);
        r.add_queen(PAWN_BIT[t]);
        if (v == EMPTY) continue;
        if (v == queen) {
            e += 3;
            continue;
        }
        if (v == rook) e += 5;
        return e;
    }
}

// Later rook walks: along the rank toward file h (own rook 4, own queens
// passed) and up the file toward rank 8 (own rook or queen 8).
template <class R>
inline int rook_walks_later(const sbyte* pl, int s, sbyte queen, sbyte rook, R& r) {
    int e = 0;
    int t = s + 1;
    r.add(PAWN_BIT[t]);
    while (pl[t] == EMPTY || pl[t] == queen) r.add(PAWN_BIT[++t]);
    r.add_queen(PAWN_BIT[t]);
    if (pl[t] == rook) e += 4;
    t = s + 10;
    r.add(PAWN_BIT[t]);
    r.add_queen(PAWN_BIT[t]);
    while (pl[t] == EMPTY) {
        r.add(PAWN_BIT[t += 10]);
        r.add_queen(PAWN_BIT[t]);
    }
    if (pl[t] == rook || pl[t] == queen) e += 8;
    return e;
}

// Pawn masks alone, for a side whose phase has no terms.
inline Files pawn_masks(const Entry* list, const sbyte* idx, int n, sbyte pawn) {
    Files own = 0;
    for (int c = 0; c < n; c++) {
        const Entry& p = list[idx[c]];
        if (p[0] == pawn) own |= PAWN_BIT[p[1]];
    }
    return own;
}

// White's pawns: table values (a flat 8 beside the king in the middlegame),
// chains, doubled and isolated pawns; fills white's pawn word and notes the
// promoted ones.
// One white pawn's table value (a flat 8 beside the king in the middlegame).
template <int PH>
inline int pawn_value_b(int s, int king_file) {
    return (PH == 1 && static_cast<unsigned>(FILE_OF[s] - king_file + 1) <= 2u) ? 8 : PAWN_B[PH][s];
}

// White's pawns with an own pawn one rank ahead on a neighbouring file
// (s + 9 or s + 11).
inline int chains_b(Files own) {
    const Files ahead_beside = (((own << 8) | (own >> 8)) >> 1) & each_file(0x7F);
    return count(own & ahead_beside);
}

// White's chains, doubled and isolated pawns, read off its pawn word; notes
// the number of pawns in a chain.
template <int PH>
inline __attribute__((always_inline)) int structure_b(Files own, int& chains) {
    chains = chains_b(own);
    int e = chains * CHAIN_B[PH];
    // Each pawn pays once for every own pawn behind it down to rank 2.
    e -= pairs(own & RANKS_2_TO_8) * DOUBLED[PH];
    if (PH > 0) e -= count(isolated_pawns(own)) * ISOLATED[PH];
    return e;
}

template <int PH>
int pawns_b(const Entry* bp, Files& w, Promoted& q, int& values, int& chains) {
    const int king_file = FILE_OF[bp[KROLB][1]];
    const int n = ILEPB;
    Files own = 0;
    int e = 0;
    for (int c = 0; c < n; c++) {
        const Entry& p = bp[PIONB[c]];
        const int s = p[1];
        if (p[0] == WHITE_PAWN) {
            own |= PAWN_BIT[s];
            e += pawn_value_b<PH>(s, king_file);
        } else if (p[0] == WHITE_QUEEN) {
            q.sq[q.n++] = static_cast<sbyte>(s);
        }
    }
    w = own;
    values = e;
    return e + structure_b<PH>(own, chains);
}

// Black's pawns, as black's gain: the mirror of pawns_b, forward toward rank 1.
template <int PH>
inline int pawn_value_c(int s, int king_file) {
    return (PH == 1 && static_cast<unsigned>(FILE_OF[s] - king_file + 1) <= 2u) ? 8 : PAWN_C[PH][s];
}

// A pawn one rank further down on a neighbouring file: s - 11 or s - 9.
inline int chains_c(Files own) {
    const Files ahead_beside = (((own << 8) | (own >> 8)) << 1) & each_file(0xFE);
    return count(own & ahead_beside);
}

template <int PH>
inline __attribute__((always_inline)) int structure_c(Files own, int& chains) {
    chains = chains_c(own);
    int e = chains * CHAIN_C[PH];
    // Each pawn pays once for every own pawn behind it up to rank 7.
    e -= pairs(own & RANKS_1_TO_7) * DOUBLED[PH];
    if (PH > 0) e -= count(isolated_pawns(own)) * ISOLATED[PH];
    return e;
}

template <int PH>
int pawns_c(const Entry* cp, Files& b, Promoted& q, int& values, int& chains) {
    const int king_file = FILE_OF[cp[KROLC][1]];
    const int n = ILEPC;
    Files own = 0;
    int e = 0;
    for (int c = 0; c < n; c++) {
        const Entry& p = cp[PIONC[c]];
        const int s = p[1];
        if (p[0] == BLACK_PAWN) {
            own |= PAWN_BIT[s];
            e += pawn_value_c<PH>(s, king_file);
        } else if (p[0] == BLACK_QUEEN) {
            q.sq[q.n++] = static_cast<sbyte>(s);
        }
    }
    b = own;
    values = e;
    return e + structure_c<PH>(own, chains);
}

// One white queen: table, early move in the opening, open file later.
template <int PH>
inline int queen_b(const PawnFiles& m, int s) {
    int e = QUEEN_B[PH][s];
    if (PH == 0) {
        if (R < 4 && s != 14) e -= 10;
    } else if (open_file(m, FILE_OF[s])) {
        e += QUEEN_OPEN_B[PH];
    }
    return e;
}

// One black queen, as black's gain.
template <int PH>
inline int queen_c(const PawnFiles& m, int s) {
    int e = QUEEN_C[PH][s];
    if (PH == 0) {
        if (R < 4 && s != 84) e -= 10;
    } else if (open_file(m, FILE_OF[s])) {
        e += QUEEN_OPEN_C[PH];
    }
    return e;
}

// White's king on s: table and, short of the endgame, the pawns in front.
// A king beyond rank 6 has no shelter worth counting.
template <int PH, class R>
inline int king_b(const sbyte* pl, int s, R& r) {
    int e = KING_B[PH][s];
    if (PH < 2 && s <= 68) {
        r.add(king_reads_b<PH>(s));
        const int f = FILE_OF[s];
        if (f != 1 && pl[s + 9] == WHITE_PAWN) e += 2;
        if (pl[s + 10] == WHITE_PAWN) e += 2;
        if (f != 8 && pl[s + 11] == WHITE_PAWN) e += 2;
    }
    return e;
}

template <int PH, class R>
inline int knight_b(const sbyte* pl, int s, R& r) {
    int e = KNIGHT_B[PH][s];
    if (PH > 0) e += contact(pl, s, 10, BLACK_PAWN, KNIGHT_FRONT[PH], KNIGHT_SIDE[PH], r);
    return e;
}

template <int PH, class R>
inline int bishop_b(const sbyte* pl, int s, R& r) {
    int e = BISHOP_B[PH][s];
    if (PH == 0) {
        r.add(bishop_reads_b<PH>(s));
        if ((s == 35 && pl[25] == WHITE_PAWN) || (s == 34 && pl[24] == WHITE_PAWN)) e -= 8;
    } else {
        e += contact(pl, s, 10, BLACK_PAWN, BISHOP_FRONT[PH], BISHOP_SIDE[PH], r);
    }
    return e;
}

// A rook's walks read the whole board, not only the pawns.
template <int PH, class R>
inline int rook_b(const sbyte* pl, const PawnFiles& m, int s, R& r) {
    r.add(PAWN_BIT[s]);
    int e = ROOK_B[PH][s];
    if (PH == 0) {
        e += rook_walk_opening(pl, s, WHITE_QUEEN, WHITE_ROOK, r);
    } else {
        if (open_file(m, FILE_OF[s])) e += ROOK_OPEN[PH];
        e += rook_walks_later(pl, s, WHITE_QUEEN, WHITE_ROOK, r);
    }
    return e;
}

// Black's king on s, as black's gain; a king beyond rank 3 has no shelter.
template <int PH, class R>
inline int king_c(const sbyte* pl, int s, R& r) {
    int e = KING_C[PH][s];
    if (PH < 2 && s >= 31) {
        r.add(king_reads_c<PH>(s));
        const int f = FILE_OF[s];
        if (f != 1 && pl[s - 11] == BLACK_PAWN) e += 2;
        if (pl[s - 10] == BLACK_PAWN) e += 2;
        if (f != 8 && pl[s - 9] == BLACK_PAWN) e += 2;
    }
    return e;
}

template <int PH, class R>
inline int knight_c(const sbyte* pl, int s, R& r) {
    int e = KNIGHT_C[PH][s];
    if (PH > 0) e += contact(pl, s, -10, WHITE_PAWN, KNIGHT_FRONT[PH], KNIGHT_SIDE[PH], r);
    return e;
}

template <int PH, class R>
inline int bishop_c(const sbyte* pl, int s, R& r) {
    int e = BISHOP_C[PH][s];
    if (PH == 0) {
        r.add(bishop_reads_c<PH>(s));
        if ((s == 65 && pl[75] == BLACK_PAWN) || (s == 64 && pl[74] == BLACK_PAWN)) e -= 8;
    } else {
        e += contact(pl, s, -10, WHITE_PAWN, BISHOP_FRONT[PH], BISHOP_SIDE[PH], r);
    }
    return e;
}

// Forward is toward rank 1; the walks run as for white.
template <int PH, class R>
inline int rook_c(const sbyte* pl, const PawnFiles& m, int s, R& r) {
    r.add(PAWN_BIT[s]);
    int e = ROOK_C[PH][s];
    if (PH == 0) {
        e += rook_walk_opening(pl, s, BLACK_QUEEN, BLACK_ROOK, r);
    } else {
        if (open_file(m, FILE_OF[s])) e += ROOK_OPEN[PH];
        e += rook_walks_later(pl, s, BLACK_QUEEN, BLACK_ROOK, r);
    }
    return e;
}

// White's rooks in the given phase.
template <int PH, class R>
int rooks_b(const sbyte* pl, const Entry* bp, const PawnFiles& m, R& r) {
    int e = 0;
    for (int c = 0, n = ILEWB; c < n; c++) {
        const Entry& p = bp[WIEZB[c]];
        if (p[0] == WHITE_ROOK) e += rook_b<PH>(pl, m, p[1], r);  // else captured in the search
    }
    return e;
}

template <int PH, class R>
int rooks_c(const sbyte* pl, const Entry* cp, const PawnFiles& m, R& r) {
    int e = 0;
    for (int c = 0, n = ILEWC; c < n; c++) {
        const Entry& p = cp[WIEZC[c]];
        if (p[0] == BLACK_ROOK) e += rook_c<PH>(pl, m, p[1], r);
    }
    return e;
}

// White's king and pieces but the rooks, in the given phase, as white's gain.
template <int PH, class R>
int others_b(const sbyte* pl, const Entry* bp, const PawnFiles& m, const Promoted& q, R& r) {
    int e = 0;
    if (bp[KROLB][0] == WHITE_KING) e += r.term(KROLB, king_b<PH>(pl, bp[KROLB][1], r));
    for (int c = 0, n = ILESB; c < n; c++) {
        const Entry& p = bp[SKOCB[c]];
        if (p[0] == WHITE_KNIGHT) e += r.term(SKOCB[c], knight_b<PH>(pl, p[1], r));
    }
    for (int c = 0, n = ILEGB; c < n; c++) {
        const Entry& p = bp[GONIB[c]];
        if (p[0] == WHITE_BISHOP) e += r.term(GONIB[c], bishop_b<PH>(pl, p[1], r));
    }
    for (int c = 0, n = ILEHB; c < n; c++) {
        const Entry& p = bp[HETMB[c]];
        if (p[0] == WHITE_QUEEN) e += r.term(HETMB[c], queen_b<PH>(m, p[1]));
    }
    for (int c = 0; c < q.n; c++) e += queen_b<PH>(m, q.sq[c]);
    return e;
}

template <int PH, class R>
int others_c(const sbyte* pl, const Entry* cp, const PawnFiles& m, const Promoted& q, R& r) {
    int e = 0;
    if (cp[KROLC][0] == BLACK_KING) e += r.term(KROLC, king_c<PH>(pl, cp[KROLC][1], r));
    for (int c = 0, n = ILESC; c < n; c++) {
        const Entry& p = cp[SKOCC[c]];
        if (p[0] == BLACK_KNIGHT) e += r.term(SKOCC[c], knight_c<PH>(pl, p[1], r));
    }
    for (int c = 0, n = ILEGC; c < n; c++) {
        const Entry& p = cp[GONIC[c]];
        if (p[0] == BLACK_BISHOP) e += r.term(GONIC[c], bishop_c<PH>(pl, p[1], r));
    }
    for (int c = 0, n = ILEHC; c < n; c++) {
        const Entry& p = cp[HETMC[c]];
        if (p[0] == BLACK_QUEEN) e += r.term(HETMC[c], queen_c<PH>(m, p[1]));
    }
    for (int c = 0; c < q.n; c++) e += queen_c<PH>(m, q.sq[c]);
    return e;
}

// The change of white's king and piece terms but the rooks, from the split
// t, after a move that changed which squares hold a white pawn on those in
// own and which hold a black pawn on those in enemy (a taken piece is dead;
// a piece that moved is scored apart, and no piece's term reads its own
// square): only the pieces that look for such a pawn on one of those
// squares are scored again. The queens read only the open files, which the
// move left alone.
template <int PH>
int others_change_b(const PieceTerms& t, const sbyte* pl, const Entry* bp, Files own, Files enemy) {
    NoReads r;
    int d = 0;
    if (bp[KROLB][0] == WHITE_KING && (king_reads_b<PH>(bp[KROLB][1]) & own))
        d += king_b<PH>(pl, bp[KROLB][1], r) - t.own_b[KROLB];
    if (PH > 0 && enemy) {
        for (int c = 0, n = ILESB; c < n; c++) {
            const Entry& p = bp[SKOCB[c]];
            if (p[0] == WHITE_KNIGHT && (knight_reads_b<PH>(p[1]) & enemy))
                d += knight_b<PH>(pl, p[1], r) - t.own_b[SKOCB[c]];
        }
    }
    const Files bishops = PH == 0 ? own : enemy;  // the centre pawns in the opening, contact later
    if (bishops) {
        for (int c = 0, n = ILEGB; c < n; c++) {
            const Entry& p = bp[GONIB[c]];
            if (p[0] == WHITE_BISHOP && (bishop_reads_b<PH>(p[1]) & bishops))
                d += bishop_b<PH>(pl, p[1], r) - t.own_b[GONIB[c]];
        }
    }
    return d;
}

// Black's twin: own holds black pawns' squares, enemy white pawns'.
template <int PH>
int others_change_c(const PieceTerms& t, const sbyte* pl, const Entry* cp, Files own, Files enemy) {
    NoReads r;
    int d = 0;
    if (cp[KROLC][0] == BLACK_KING && (king_reads_c<PH>(cp[KROLC][1]) & own))
        d += king_c<PH>(pl, cp[KROLC][1], r) - t.own_c[KROLC];
    if (PH > 0 && enemy) {
        for (int c = 0, n = ILESC; c < n; c++) {
            const Entry& p = cp[SKOCC[c]];
            if (p[0] == BLACK_KNIGHT && (knight_reads_c<PH>(p[1]) & enemy))
                d += knight_c<PH>(pl, p[1], r) - t.own_c[SKOCC[c]];
        }
    }
    const Files bishops = PH == 0 ? own : enemy;
    if (bishops) {
        for (int c = 0, n = ILEGC; c < n; c++) {
            const Entry& p = cp[GONIC[c]];
            if (p[0] == BLACK_BISHOP && (bishop_reads_c<PH>(p[1]) & bishops))
                d += bishop_c<PH>(pl, p[1], r) - t.own_c[GONIC[c]];
        }
    }
    return d;
}

// One white piece of code `code` on s, the rooks apart (they count 0 here).
template <int PH, class R = NoReads>
inline __attribute__((always_inline)) int piece_b(sbyte code, const sbyte* pl, const PawnFiles& m, int s,
                                                  R&& r = R{}) {
    switch (code) {
        case WHITE_KING: return king_b<PH>(pl, s, r);
        case WHITE_KNIGHT: return knight_b<PH>(pl, s, r);
        case WHITE_BISHOP: return bishop_b<PH>(pl, s, r);
        case WHITE_QUEEN: return queen_b<PH>(m, s);
        default: return 0;
    }
}

template <int PH, class R = NoReads>
inline __attribute__((always_inline)) int piece_c(sbyte code, const sbyte* pl, const PawnFiles& m, int s,
                                                  R&& r = R{}) {
    switch (code) {
        case BLACK_KING: return king_c<PH>(pl, s, r);
        case BLACK_KNIGHT: return knight_c<PH>(pl, s, r);
        case BLACK_BISHOP: return bishop_c<PH>(pl, s, r);
        case BLACK_QUEEN: return queen_c<PH>(m, s);
        default: return 0;
    }
}

// The phase of each side as a template argument.
template <class F>
inline int in_phase(sbyte phase, F f) {
    switch (phase) {
        case 0: return f(std::integral_constant<int, 0>{});
        case 1: return f(std::integral_constant<int, 1>{});
        case 2: return f(std::integral_constant<int, 2>{});
        default: return 0;
    }
}

// One white piece of code `code` on s in white's phase, the rooks apart:
// phase and kind in one switch, so scoring a child's mover takes one jump.
inline __attribute__((always_inline)) int piece_in_phase_b(sbyte code, const sbyte* pl, const PawnFiles& m, int s) {
    NoReads r;
    switch (STANB * 8 + (code & 7)) {
        case 0: return king_b<0>(pl, s, r);
        case 2: return knight_b<0>(pl, s, r);
        case 3: return bishop_b<0>(pl, s, r);
        case 5: return queen_b<0>(m, s);
        case 8: return king_b<1>(pl, s, r);
        case 10: return knight_b<1>(pl, s, r);
        case 11: return bishop_b<1>(pl, s, r);
        case 13: return queen_b<1>(m, s);
        case 16: return king_b<2>(pl, s, r);
        case 18: return knight_b<2>(pl, s, r);
        case 19: return bishop_b<2>(pl, s, r);
        case 21: return queen_b<2>(m, s);
        default: return 0;
    }
}

// Black's twin of piece_in_phase_b.
inline __attribute__((always_inline)) int piece_in_phase_c(sbyte code, const sbyte* pl, const PawnFiles& m, int s) {
    NoReads r;
    switch (STANC * 8 + (code & 7)) {
        case 0: return king_c<0>(pl, s, r);
        case 2: return knight_c<0>(pl, s, r);
        case 3: return bishop_c<0>(pl, s, r);
        case 5: return queen_c<0>(m, s);
        case 8: return king_c<1>(pl, s, r);
        case 10: return knight_c<1>(pl, s, r);
        case 11: return bishop_c<1>(pl, s, r);
        case 13: return queen_c<1>(m, s);
        case 16: return king_c<2>(pl, s, r);
        case 18: return knight_c<2>(pl, s, r);
        case 19: return bishop_c<2>(pl, s, r);
        case 21: return queen_c<2>(m, s);
        default: return 0;
    }
}

// White's rooks one by one, with the squares each reads, into t.
template <int PH>
int rooks_each_b(const sbyte* pl, const Entry* bp, const PawnFiles& m, PieceTerms& t) {
    int e = 0;
    Files all = 0, queens = 0;
    for (int c = 0, n = ILEWB; c < n; c++) {
        Reads r{0, nullptr};
        const Entry& p = bp[WIEZB[c]];
        const int v = p[0] == WHITE_ROOK ? rook_b<PH>(pl, m, p[1], r) : 0;
        if (c < PieceTerms::ROOKS) {
            t.rook_b[c] = static_cast<short>(v);
            t.rook_sq_b[c] = r.sq;
        }
        all |= r.sq;
        queens |= r.queen;
        e += v;
    }
    t.rook_reads_b = all;
    t.rook_queens_b = queens;
    return e;
}

template <int PH>
int rooks_each_c(const sbyte* pl, const Entry* cp, const PawnFiles& m, PieceTerms& t) {
    int e = 0;
    Files all = 0, queens = 0;
    for (int c = 0, n = ILEWC; c < n; c++) {
        Reads r{0, nullptr};
        const Entry& p = cp[WIEZC[c]];
        const int v = p[0] == BLACK_ROOK ? rook_c<PH>(pl, m, p[1], r) : 0;
        if (c < PieceTerms::ROOKS) {
            t.rook_c[c] = static_cast<short>(v);
            t.rook_sq_c[c] = r.sq;
        }
        all |= r.sq;
        queens |= r.queen;
        e += v;
    }
    t.rook_reads_c = all;
    t.rook_queens_c = queens;
    return e;
}

// A side's rook terms on a child whose move changed the squares in changed,
// from the parent's split t: the rooks reading none of them keep their
// terms, and so do all when the move of one of the side's queens missed the
// squares where a queen counts. Out of line, so that a child whose move
// reached no rook makes no call.
[[gnu::noinline]] int rooks_again_b(const PieceTerms& t, const sbyte* npl, const Entry* nbp, const PawnFiles& m,
                                    Files changed);
[[gnu::noinline]] int rooks_again_c(const PieceTerms& t, const sbyte* npl, const Entry* ncp, const PawnFiles& m,
                                    Files changed);

// Each side's rook terms on the child: the parent's unless the move changed
// a square their walks read or one of them stands on (the open files are the
// parent's here).
inline int rooks_after(const PieceTerms& t, const sbyte* npl, const Entry* nbp, const Entry* ncp,
                       const PawnFiles& m, Files changed) {
    const int b = (t.rook_reads_b & changed) ? rooks_again_b(t, npl, nbp, m, changed) : t.rooks_b;
    const int c = (t.rook_reads_c & changed) ? rooks_again_c(t, npl, ncp, m, changed) : t.rooks_c;
    return b - c;
}

// One bit per file (bit 7 of its byte) holding a pawn on ranks 1..7: the
// files that are not open.
inline Files closed_files(const PawnFiles& m) {
    return (((m.w | m.b) & RANKS_1_TO_7) + each_file(0x7F)) & each_file(0x80);
}

// Whether a pawn's move from one square to another is a step along its file
// within ranks 2..7: every file keeps its count of pawns there and which
// files hold one, so of the pawn structure only the chains change.
inline bool pawn_step(int from, int to) {
    return FILE_OF[from] == FILE_OF[to] && from >= 21 && from <= 78 && to >= 21 && to <= 78;
}

// The whole evaluation of the child made by a step of a pawn of white (when
// White) onto an empty square (pawn_step), inline for the search's depth-2
// nodes: the parent's pawn terms with the pawn's value and the chains of its
// side changed, the parent's piece terms with those that read one of its two
// squares scored again. The open files stay, so do the promoted pawns.
template <bool White>
inline __attribute__((always_inline)) int pawn_step_child(const PieceTerms& t, const PawnTerms& p,
                                                          const sbyte* npl, const Entry* nbp, const Entry* ncp,
                                                          int from, int to) {
    const Files changed = PAWN_BIT[from] | PAWN_BIT[to];
    PawnFiles m = p.m;
    int e;
    if (White) {
        m.w = (m.w & ~PAWN_BIT[from]) | PAWN_BIT[to];
        int side = p.side_b;
        if (STANB <= 2)
            side = in_phase(STANB, [&](auto ph) {
                const int king = FILE_OF[nbp[KROLB][1]];
                return p.side_b + pawn_value_b<ph>(to, king) - pawn_value_b<ph>(from, king) +
                       (chains_b(m.w) - p.chains_b) * CHAIN_B[ph];
            });
        e = side - p.side_c;
    } else {
        m.b = (m.b & ~PAWN_BIT[from]) | PAWN_BIT[to];
        int side = p.side_c;
        if (STANC <= 2)
            side = in_phase(STANC, [&](auto ph) {
                const int king = FILE_OF[ncp[KROLC][1]];
                return p.side_c + pawn_value_c<ph>(to, king) - pawn_value_c<ph>(from, king) +
                       (chains_c(m.b) - p.chains_c) * CHAIN_C[ph];
            });
        e = p.side_b - side;
    }
    e += t.others_b - t.others_c;
    // Only the pieces looking for a pawn of the mover's colour.
    if (White) {
        if (t.reads_b & changed) e += in_phase(STANB, [&](auto ph) { return others_change_b<ph>(t, npl, nbp, changed, 0); });
        if (t.contact_c & changed) e -= in_phase(STANC, [&](auto ph) { return others_change_c<ph>(t, npl, ncp, 0, changed); });
    } else {
        if (t.contact_b & changed) e += in_phase(STANB, [&](auto ph) { return others_change_b<ph>(t, npl, nbp, 0, changed); });
        if (t.reads_c & changed) e -= in_phase(STANC, [&](auto ph) { return others_change_c<ph>(t, npl, ncp, changed, 0); });
    }
    return e + rooks_after(t, npl, nbp, ncp, m, changed);
}

// OCPOZ_FIGURY_AFTER, inline for the search's depth-2 nodes.
inline __attribute__((always_inline)) int figury_after(const PieceTerms& t, const sbyte* spl, const sbyte* npl,
                                                       const Entry* nbp, const Entry* ncp, const PawnTerms& p,
                                                       bool white, int x1, int from, int to) {
    const PawnFiles& m = p.m;
    const sbyte victim = spl[to];
    int e = t.others_b - t.others_c;
    // The mover's term on the parent is the split's.
    if (white) {
        e += piece_in_phase_b(nbp[x1][0], npl, m, to) - t.own_b[x1];
        if (victim) e += piece_in_phase_c(victim, spl, m, to);
    } else {
        e -= piece_in_phase_c(ncp[x1][0], npl, m, to) - t.own_c[x1];
        if (victim) e -= piece_in_phase_b(victim, spl, m, to);
    }
    return e + rooks_after(t, npl, nbp, ncp, m, PAWN_BIT[from] | PAWN_BIT[to]);
}

}  // namespace drako::terms
