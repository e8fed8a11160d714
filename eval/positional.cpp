// Positional evaluation: piece-square values plus pattern terms for king
// shelter, pawn structure, minor pieces against enemy pawns, rooks and queens
// on open files, connected rooks and early queen moves.
#include <cstdlib>

#include "eval/OCENAPOZ.h"

namespace drako {

namespace {

// Tables and amounts per phase (opening, middlegame, endgame).
const sbyte* const KING_B[3] = {KBDEB, KBSROD, KKONC};
const sbyte* const PAWN_B[3] = {BPDEB, PBSROD, PBKONC};
const sbyte* const KNIGHT_B[3] = {SDEB, SSROD, SSROD};
const sbyte* const BISHOP_B[3] = {GBDEB, GSROD, GSROD};
const sbyte* const ROOK_B[3] = {WBDEB, WBSROD, WKONC};
const sbyte* const QUEEN_B[3] = {HBDEB, HBSROD, HKONC};

const sbyte* const KING_C[3] = {KCDEB, KCSROD, KKONC};
const sbyte* const PAWN_C[3] = {CPDEB, PCSROD, PCKONC};
const sbyte* const KNIGHT_C[3] = {SDEB, SSROD, SSROD};
const sbyte* const BISHOP_C[3] = {GCDEB, GSROD, GSROD};
const sbyte* const ROOK_C[3] = {WCDEB, WCSROD, WKONC};
const sbyte* const QUEEN_C[3] = {HCDEB, HCSROD, HKONC};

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

// File and rank digit of every square, to spare a division per piece.
struct Digits {
    unsigned char file[100], rank[100];
    constexpr Digits() : file(), rank() {
        for (int s = 0; s < 100; s++) file[s] = s % 10, rank[s] = s / 10;
    }
};
constexpr Digits DIGITS;
constexpr const unsigned char* FILE_OF = DIGITS.file;
constexpr const unsigned char* RANK_OF = DIGITS.rank;

// The ranks on which each side has pawns, one bit per rank, by file 0..9
// (files 0 and 9 stay empty, so the edge files need no test). Taken from the
// lists, which agree with the board.
struct PawnRanks {
    unsigned w[10], b[10];
};

inline void pawn_ranks(const Entry* bp, const Entry* cp, PawnRanks& m) {
    for (int f = 0; f < 10; f++) m.w[f] = m.b[f] = 0;
    for (int i = 0; i < ILB; i++)
        if (bp[i][0] == WP) m.w[FILE_OF[bp[i][1]]] |= 1u << RANK_OF[bp[i][1]];
    for (int i = 0; i < ILC; i++)
        if (cp[i][0] == BPAWN) m.b[FILE_OF[cp[i][1]]] |= 1u << RANK_OF[cp[i][1]];
}

// True when no pawn of the side stands on ranks 2..7 of the files beside f.
inline bool isolated(const unsigned* own, int f) { return ((own[f - 1] | own[f + 1]) & 0xFCu) == 0; }

// No pawn of either colour on ranks 1..7 of file f.
inline bool open_file(const PawnRanks& m, int f) { return ((m.w[f] | m.b[f]) & 0xFEu) == 0; }

// Contact bonus of a minor piece: an enemy pawn straight in front of it and
// one on either side.
int contact(const sbyte* pl, int s, int forward, sbyte enemy_pawn, int front, int side) {
    int e = 0;
    if (pl[s + forward] == enemy_pawn) e += front;
    if (pl[s - 1] == enemy_pawn) e += side;
    if (pl[s + 1] == enemy_pawn) e += side;
    return e;
}

// Opening rook walk toward file a: own queens are passed for 3, an own rook
// ends the walk for 5.
int rook_walk_opening(const sbyte* pl, int s, sbyte queen, sbyte rook) {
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
int rook_walks_later(const sbyte* pl, int s, sbyte queen, sbyte rook) {
    int e = 0;
    for (int t = s + 1;; t++) {
        const sbyte v = pl[t];
        if (v == EMPTY || v == queen) continue;
        if (v == rook) e += 4;
        break;
    }
    for (int t = s + 10;; t += 10) {
        const sbyte v = pl[t];
        if (v == EMPTY) continue;
        if (v == rook || v == queen) e += 8;
        break;
    }
    return e;
}

// White's pieces in the given phase, as white's gain.
int pass_b(const sbyte* pl, const Entry* bp, int phase, const PawnRanks& m) {
    const sbyte* const king_t = KING_B[phase];
    const sbyte* const pawn_t = PAWN_B[phase];
    const sbyte* const knight_t = KNIGHT_B[phase];
    const sbyte* const bishop_t = BISHOP_B[phase];
    const sbyte* const rook_t = ROOK_B[phase];
    const sbyte* const queen_t = QUEEN_B[phase];
    const int king_file = FILE_OF[bp[KROLB][1]];
    int e = 0;
    for (int i = 0; i < ILB; i++) {
        const sbyte code = bp[i][0];
        if (code < WK || code > WQ) continue;  // captured in the search
        const int s = bp[i][1];
        const int f = FILE_OF[s];
        switch (code) {
        case WK:
            e += king_t[s];
            // A king beyond rank 6 has no shelter worth counting.
            if (phase < 2 && s <= 68) {
                if (f != 1 && pl[s + 9] == WP) e += 2;
                if (pl[s + 10] == WP) e += 2;
                if (f != 8 && pl[s + 11] == WP) e += 2;
            }
            break;
        case WP:
            if (phase == 1 && std::abs(f - king_file) <= 1)
                e += 8;
            else
                e += pawn_t[s];
            if ((f != 1 && pl[s + 9] == WP) || (f != 8 && pl[s + 11] == WP)) e += CHAIN_B[phase];
            for (int t = s - 10; t >= 21; t -= 10)
                if (pl[t] == WP) e -= DOUBLED[phase];
            if (phase > 0 && isolated(m.w, f)) e -= ISOLATED[phase];
            break;
        case WN:
            e += knight_t[s];
            if (phase > 0) e += contact(pl, s, 10, BPAWN, KNIGHT_FRONT[phase], KNIGHT_SIDE[phase]);
            break;
        case WB:
            e += bishop_t[s];
            if (phase == 0) {
                if ((s == 35 && pl[25] == WP) || (s == 34 && pl[24] == WP)) e -= 8;
            } else {
                e += contact(pl, s, 10, BPAWN, BISHOP_FRONT[phase], BISHOP_SIDE[phase]);
            }
            break;
        case WR:
            e += rook_t[s];
            if (phase == 0) {
                e += rook_walk_opening(pl, s, WQ, WR);
            } else {
                if (open_file(m, f)) e += ROOK_OPEN[phase];
                e += rook_walks_later(pl, s, WQ, WR);
            }
            break;
        case WQ:
            e += queen_t[s];
            if (phase == 0) {
                if (R < 4 && s != 14) e -= 10;
            } else if (open_file(m, f)) {
                e += QUEEN_OPEN_B[phase];
            }
            break;
        }
    }
    return e;
}

// Black's pieces in the given phase, as black's gain (the caller subtracts
// it). Forward is toward rank 1; the walks run as for white.
int pass_c(const sbyte* pl, const Entry* cp, int phase, const PawnRanks& m) {
    const sbyte* const king_t = KING_C[phase];
    const sbyte* const pawn_t = PAWN_C[phase];
    const sbyte* const knight_t = KNIGHT_C[phase];
    const sbyte* const bishop_t = BISHOP_C[phase];
    const sbyte* const rook_t = ROOK_C[phase];
    const sbyte* const queen_t = QUEEN_C[phase];
    const int king_file = FILE_OF[cp[KROLC][1]];
    int e = 0;
    for (int i = 0; i < ILC; i++) {
        const sbyte code = cp[i][0];
        if (code < BK || code > BQ) continue;  // captured in the search
        const int s = cp[i][1];
        const int f = FILE_OF[s];
        switch (code) {
        case BK:
            e += king_t[s];
            // A king beyond rank 3 has no shelter worth counting.
            if (phase < 2 && s >= 31) {
                if (f != 1 && pl[s - 11] == BPAWN) e += 2;
                if (pl[s - 10] == BPAWN) e += 2;
                if (f != 8 && pl[s - 9] == BPAWN) e += 2;
            }
            break;
        case BPAWN:
            if (phase == 1 && std::abs(f - king_file) <= 1)
                e += 8;
            else
                e += pawn_t[s];
            if ((f != 1 && pl[s - 11] == BPAWN) || (f != 8 && pl[s - 9] == BPAWN)) e += CHAIN_C[phase];
            for (int t = s + 10; t <= 78; t += 10)
                if (pl[t] == BPAWN) e -= DOUBLED[phase];
            if (phase > 0 && isolated(m.b, f)) e -= ISOLATED[phase];
            break;
        case BN:
            e += knight_t[s];
            if (phase > 0) e += contact(pl, s, -10, WP, KNIGHT_FRONT[phase], KNIGHT_SIDE[phase]);
            break;
        case BB:
            e += bishop_t[s];
            if (phase == 0) {
                if ((s == 65 && pl[75] == BPAWN) || (s == 64 && pl[74] == BPAWN)) e -= 8;
            } else {
                e += contact(pl, s, -10, WP, BISHOP_FRONT[phase], BISHOP_SIDE[phase]);
            }
            break;
        case BR:
            e += rook_t[s];
            if (phase == 0) {
                e += rook_walk_opening(pl, s, BQ, BR);
            } else {
                if (open_file(m, f)) e += ROOK_OPEN[phase];
                e += rook_walks_later(pl, s, BQ, BR);
            }
            break;
        case BQ:
            e += queen_t[s];
            if (phase == 0) {
                if (R < 4 && s != 84) e -= 10;
            } else if (open_file(m, f)) {
                e += QUEEN_OPEN_C[phase];
            }
            break;
        }
    }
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
// The pawn files are needed only past the opening.
int OCPOZ(const sbyte* pl, const Entry* bp, const Entry* cp) {
    PawnRanks m;
    if (STANB > 0 || STANC > 0) pawn_ranks(bp, cp, m);
    int e = 0;
    for (int phase = 0; phase < 3; phase++) {
        if (STANB == phase) e += pass_b(pl, bp, phase, m);
        if (STANC == phase) e -= pass_c(pl, cp, phase, m);
    }
    return e;
}

}  // namespace drako
