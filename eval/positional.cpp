// Positional evaluation: piece-square values plus pattern terms for king
// shelter, pawn structure, minor pieces against enemy pawns, rooks and queens
// on open files, connected rooks and early queen moves.
//
// The search calls it for every move made at remaining depth 2, so each side
// is scored kind by kind through the per-type index arrays of the rebuild (no
// dispatch per list entry), the phase is a template argument (tables and
// amounts are constants), and the pawn structure is counted file by file from
// rank masks instead of walking the board behind every pawn.
#include "eval/OCENAPOZ.h"

namespace drako {

namespace {

// Tables and amounts per phase (opening, middlegame, endgame).
constexpr const sbyte* KING_B[3] = {KBDEB, KBSROD, KKONC};
constexpr const sbyte* PAWN_B[3] = {BPDEB, PBSROD, PBKONC};
constexpr const sbyte* KNIGHT_B[3] = {SDEB, SSROD, SSROD};
constexpr const sbyte* BISHOP_B[3] = {GBDEB, GSROD, GSROD};
constexpr const sbyte* ROOK_B[3] = {WBDEB, WBSROD, WKONC};
constexpr const sbyte* QUEEN_B[3] = {HBDEB, HBSROD, HKONC};

constexpr const sbyte* KING_C[3] = {KCDEB, KCSROD, KKONC};
constexpr const sbyte* PAWN_C[3] = {CPDEB, PCSROD, PCKONC};
constexpr const sbyte* KNIGHT_C[3] = {SDEB, SSROD, SSROD};
constexpr const sbyte* BISHOP_C[3] = {GCDEB, GSROD, GSROD};
constexpr const sbyte* ROOK_C[3] = {WCDEB, WCSROD, WKONC};
constexpr const sbyte* QUEEN_C[3] = {HCDEB, HCSROD, HKONC};

constexpr int CHAIN_B[3] = {3, 3, 4};
constexpr int CHAIN_C[3] = {3, 3, 3};
constexpr int DOUBLED[3] = {10, 20, 25};
constexpr int ISOLATED[3] = {0, 15, 20};
constexpr int KNIGHT_FRONT[3] = {0, 2, 3};
constexpr int KNIGHT_SIDE[3] = {0, 1, 2};
constexpr int BISHOP_FRONT[3] = {0, 3, 4};
constexpr int BISHOP_SIDE[3] = {0, 2, 3};
constexpr int ROOK_OPEN[3] = {0, 6, 3};
constexpr int QUEEN_OPEN_B[3] = {0, 5, 2};
constexpr int QUEEN_OPEN_C[3] = {0, 4, 2};

// Rank masks: rank 1 is bit 0, rank 8 bit 7.
constexpr unsigned RANKS_2_TO_8 = 0xFEu;
constexpr unsigned RANKS_1_TO_7 = 0x7Fu;
constexpr unsigned RANKS_2_TO_7 = 0x7Eu;

// Per-square file and rank bit (0 on the frame), and per-mask pawn counts and
// numbers of pairs, to spare divisions and loops in the pawn terms.
struct Lookup {
    unsigned char file[100], rank_bit[100];
    unsigned char count[256], pairs[256];
    constexpr Lookup() : file(), rank_bit(), count(), pairs() {
        for (int s = 0; s < 100; s++) {
            file[s] = static_cast<unsigned char>(s % 10);
            const int r = s / 10, f = s % 10;
            rank_bit[s] = (r >= 1 && r <= 8 && f >= 1 && f <= 8) ? static_cast<unsigned char>(1u << (r - 1)) : 0;
        }
        for (int m = 0; m < 256; m++) {
            int n = 0;
            for (int b = 0; b < 8; b++) n += (m >> b) & 1;
            count[m] = static_cast<unsigned char>(n);
            pairs[m] = static_cast<unsigned char>(n * (n - 1) / 2);
        }
    }
};
constexpr Lookup LOOKUP;
constexpr const unsigned char* FILE_OF = LOOKUP.file;
constexpr const unsigned char* RANK_BIT = LOOKUP.rank_bit;
constexpr const unsigned char* COUNT = LOOKUP.count;
constexpr const unsigned char* PAIRS = LOOKUP.pairs;

// The ranks on which each side has pawns, one mask per file 0..9 (files 0
// and 9 stay empty, so the edge files need no test). Taken from the lists,
// which agree with the board.
struct PawnFiles {
    unsigned w[10], b[10];
};

// Squares of pawns of one side that were promoted in the search: their
// entries sit in the pawn index array but score as queens.
struct Promoted {
    int sq[16];
    int n;
};

// No pawn of either colour on ranks 1..7 of file f.
inline bool open_file(const PawnFiles& m, int f) { return ((m.w[f] | m.b[f]) & RANKS_1_TO_7) == 0; }

// Contact bonus of a minor piece: an enemy pawn straight in front of it and
// one on either side.
inline int contact(const sbyte* pl, int s, int forward, sbyte enemy_pawn, int front, int side) {
    int e = 0;
    if (pl[s + forward] == enemy_pawn) e += front;
    if (pl[s - 1] == enemy_pawn) e += side;
    if (pl[s + 1] == enemy_pawn) e += side;
    return e;
}

// Opening rook walk toward file a: own queens are passed for 3, an own rook
// ends the walk for 5.
inline int rook_walk_opening(const sbyte* pl, int s, sbyte queen, sbyte rook) {
    int e = 0;
    for (int t = s - 1;; t--) {
        const sbyte v = pl[t];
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
inline int rook_walks_later(const sbyte* pl, int s, sbyte queen, sbyte rook) {
    int e = 0;
    int t = s + 1;
    while (pl[t] == EMPTY || pl[t] == queen) t++;
    if (pl[t] == rook) e += 4;
    t = s + 10;
    while (pl[t] == EMPTY) t += 10;
    if (pl[t] == rook || pl[t] == queen) e += 8;
    return e;
}

// Pawn masks alone, for a side whose phase has no terms.
inline void pawn_masks(const Entry* list, const sbyte* idx, int count, sbyte pawn, unsigned* own) {
    for (int c = 0; c < count; c++) {
        const Entry& p = list[idx[c]];
        if (p[0] == pawn) own[FILE_OF[p[1]]] |= RANK_BIT[p[1]];
    }
}

// White's pawns: table values (a flat 8 beside the king in the middlegame),
// chains, doubled and isolated pawns; fills white's rank masks and notes the
// promoted ones.
template <int PH>
int pawns_b(const Entry* bp, unsigned* w, Promoted& q) {
    const sbyte* const table = PAWN_B[PH];
    const int king_file = FILE_OF[bp[KROLB][1]];
    const int n = ILEPB;
    int e = 0;
    for (int c = 0; c < n; c++) {
        const Entry& p = bp[PIONB[c]];
        const int s = p[1];
        if (p[0] == WP) {
            const int f = FILE_OF[s];
            w[f] |= RANK_BIT[s];
            e += (PH == 1 && static_cast<unsigned>(f - king_file + 1) <= 2u) ? 8 : table[s];
        } else if (p[0] == WQ) {
            q.sq[q.n++] = s;
        }
    }
    int chain = 0, doubled = 0, isolated = 0;
    for (int f = 1; f <= 8; f++) {
        const unsigned m = w[f];
        if (m == 0) continue;
        const unsigned beside = w[f - 1] | w[f + 1];
        // A pawn one rank ahead on a neighbouring file: s + 9 or s + 11.
        chain += COUNT[m & (beside >> 1)];
        // Each pawn pays once for every own pawn behind it down to rank 2.
        doubled += PAIRS[m & RANKS_2_TO_8];
        if (PH > 0 && (beside & RANKS_2_TO_7) == 0) isolated += COUNT[m];
    }
    return e + chain * CHAIN_B[PH] - doubled * DOUBLED[PH] - isolated * ISOLATED[PH];
}

// Black's pawns, as black's gain: the mirror of pawns_b, forward toward rank 1.
template <int PH>
int pawns_c(const Entry* cp, unsigned* b, Promoted& q) {
    const sbyte* const table = PAWN_C[PH];
    const int king_file = FILE_OF[cp[KROLC][1]];
    const int n = ILEPC;
    int e = 0;
    for (int c = 0; c < n; c++) {
        const Entry& p = cp[PIONC[c]];
        const int s = p[1];
        if (p[0] == BPAWN) {
            const int f = FILE_OF[s];
            b[f] |= RANK_BIT[s];
            e += (PH == 1 && static_cast<unsigned>(f - king_file + 1) <= 2u) ? 8 : table[s];
        } else if (p[0] == BQ) {
            q.sq[q.n++] = s;
        }
    }
    int chain = 0, doubled = 0, isolated = 0;
    for (int f = 1; f <= 8; f++) {
        const unsigned m = b[f];
        if (m == 0) continue;
        const unsigned beside = b[f - 1] | b[f + 1];
        // A pawn one rank further down on a neighbouring file: s - 11 or s - 9.
        chain += COUNT[m & (beside << 1)];
        // Each pawn pays once for every own pawn behind it up to rank 7.
        doubled += PAIRS[m & RANKS_1_TO_7];
        if (PH > 0 && (beside & RANKS_2_TO_7) == 0) isolated += COUNT[m];
    }
    return e + chain * CHAIN_C[PH] - doubled * DOUBLED[PH] - isolated * ISOLATED[PH];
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

// White's king and pieces in the given phase, as white's gain.
template <int PH>
int pieces_b(const sbyte* pl, const Entry* bp, const PawnFiles& m, const Promoted& q) {
    int e = 0;
    if (bp[KROLB][0] == WK) {
        const int s = bp[KROLB][1];
        const int f = FILE_OF[s];
        e += KING_B[PH][s];
        // A king beyond rank 6 has no shelter worth counting.
        if (PH < 2 && s <= 68) {
            if (f != 1 && pl[s + 9] == WP) e += 2;
            if (pl[s + 10] == WP) e += 2;
            if (f != 8 && pl[s + 11] == WP) e += 2;
        }
    }
    for (int c = 0, n = ILESB; c < n; c++) {
        const Entry& p = bp[SKOCB[c]];
        if (p[0] != WN) continue;  // captured in the search
        const int s = p[1];
        e += KNIGHT_B[PH][s];
        if (PH > 0) e += contact(pl, s, 10, BPAWN, KNIGHT_FRONT[PH], KNIGHT_SIDE[PH]);
    }
    for (int c = 0, n = ILEGB; c < n; c++) {
        const Entry& p = bp[GONIB[c]];
        if (p[0] != WB) continue;
        const int s = p[1];
        e += BISHOP_B[PH][s];
        if (PH == 0) {
            if ((s == 35 && pl[25] == WP) || (s == 34 && pl[24] == WP)) e -= 8;
        } else {
            e += contact(pl, s, 10, BPAWN, BISHOP_FRONT[PH], BISHOP_SIDE[PH]);
        }
    }
    for (int c = 0, n = ILEWB; c < n; c++) {
        const Entry& p = bp[WIEZB[c]];
        if (p[0] != WR) continue;
        const int s = p[1];
        e += ROOK_B[PH][s];
        if (PH == 0) {
            e += rook_walk_opening(pl, s, WQ, WR);
        } else {
            if (open_file(m, FILE_OF[s])) e += ROOK_OPEN[PH];
            e += rook_walks_later(pl, s, WQ, WR);
        }
    }
    for (int c = 0, n = ILEHB; c < n; c++) {
        const Entry& p = bp[HETMB[c]];
        if (p[0] == WQ) e += queen_b<PH>(m, p[1]);
    }
    for (int c = 0; c < q.n; c++) e += queen_b<PH>(m, q.sq[c]);
    return e;
}

// Black's king and pieces in the given phase, as black's gain (the caller
// subtracts it). Forward is toward rank 1; the walks run as for white.
template <int PH>
int pieces_c(const sbyte* pl, const Entry* cp, const PawnFiles& m, const Promoted& q) {
    int e = 0;
    if (cp[KROLC][0] == BK) {
        const int s = cp[KROLC][1];
        const int f = FILE_OF[s];
        e += KING_C[PH][s];
        // A king beyond rank 3 has no shelter worth counting.
        if (PH < 2 && s >= 31) {
            if (f != 1 && pl[s - 11] == BPAWN) e += 2;
            if (pl[s - 10] == BPAWN) e += 2;
            if (f != 8 && pl[s - 9] == BPAWN) e += 2;
        }
    }
    for (int c = 0, n = ILESC; c < n; c++) {
        const Entry& p = cp[SKOCC[c]];
        if (p[0] != BN) continue;
        const int s = p[1];
        e += KNIGHT_C[PH][s];
        if (PH > 0) e += contact(pl, s, -10, WP, KNIGHT_FRONT[PH], KNIGHT_SIDE[PH]);
    }
    for (int c = 0, n = ILEGC; c < n; c++) {
        const Entry& p = cp[GONIC[c]];
        if (p[0] != BB) continue;
        const int s = p[1];
        e += BISHOP_C[PH][s];
        if (PH == 0) {
            if ((s == 65 && pl[75] == BPAWN) || (s == 64 && pl[74] == BPAWN)) e -= 8;
        } else {
            e += contact(pl, s, -10, WP, BISHOP_FRONT[PH], BISHOP_SIDE[PH]);
        }
    }
    for (int c = 0, n = ILEWC; c < n; c++) {
        const Entry& p = cp[WIEZC[c]];
        if (p[0] != BR) continue;
        const int s = p[1];
        e += ROOK_C[PH][s];
        if (PH == 0) {
            e += rook_walk_opening(pl, s, BQ, BR);
        } else {
            if (open_file(m, FILE_OF[s])) e += ROOK_OPEN[PH];
            e += rook_walks_later(pl, s, BQ, BR);
        }
    }
    for (int c = 0, n = ILEHC; c < n; c++) {
        const Entry& p = cp[HETMC[c]];
        if (p[0] == BQ) e += queen_c<PH>(m, p[1]);
    }
    for (int c = 0; c < q.n; c++) e += queen_c<PH>(m, q.sq[c]);
    return e;
}

}  // namespace

// 1 when no pawn of either colour stands on ranks 1..7 of file c.
sbyte otwartalinia(const sbyte* pl, int c) {
    for (int s = c + 10; s <= c + 70; s += 10)
        if (pl[s] == WP || pl[s] == BPAWN) return 0;
    return 1;
}

// Positional score of a position from white's point of view, material
// excluded: each side is scored by the tables and terms of its own phase.
// Both sides' pawns come first, since the open files need them.
int OCPOZ(const sbyte* pl, const Entry* bp, const Entry* cp) {
    PawnFiles m = {};
    Promoted qb, qc;
    qb.n = qc.n = 0;
    int e = 0;
    switch (STANB) {
        case 0: e += pawns_b<0>(bp, m.w, qb); break;
        case 1: e += pawns_b<1>(bp, m.w, qb); break;
        case 2: e += pawns_b<2>(bp, m.w, qb); break;
        default: pawn_masks(bp, PIONB, ILEPB, WP, m.w); break;
    }
    switch (STANC) {
        case 0: e -= pawns_c<0>(cp, m.b, qc); break;
        case 1: e -= pawns_c<1>(cp, m.b, qc); break;
        case 2: e -= pawns_c<2>(cp, m.b, qc); break;
        default: pawn_masks(cp, PIONC, ILEPC, BPAWN, m.b); break;
    }
    switch (STANB) {
        case 0: e += pieces_b<0>(pl, bp, m, qb); break;
        case 1: e += pieces_b<1>(pl, bp, m, qb); break;
        case 2: e += pieces_b<2>(pl, bp, m, qb); break;
        default: break;
    }
    switch (STANC) {
        case 0: e -= pieces_c<0>(pl, cp, m, qc); break;
        case 1: e -= pieces_c<1>(pl, cp, m, qc); break;
        case 2: e -= pieces_c<2>(pl, cp, m, qc); break;
        default: break;
    }
    return e;
}

}  // namespace drako
