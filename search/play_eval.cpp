// The play mode's added evaluation terms. Each side is scored by one routine
// written for white and for black through a rank direction, so the mirror
// is the same code; the board is walked once for the pawns and once for the
// pieces.
#include "search/play_eval.h"

#include <algorithm>
#include <cstdlib>

#include "eval/OCENAPOZ.h"

namespace drako {

namespace {

constexpr int MAX_PHASE = 24;
constexpr int PHASE_OF_KIND[6] = {0, 0, 1, 1, 2, 4};

// A middlegame and an endgame value.
struct Pair {
    int mg = 0, eg = 0;
    Pair& operator+=(Pair o) {
        mg += o.mg;
        eg += o.eg;
        return *this;
    }
};

// A passed pawn by its rank counted from its own side (2..7).
constexpr Pair PASSED[8] = {{0, 0}, {0, 0}, {5, 10}, {8, 15}, {15, 30}, {30, 55}, {55, 95}, {90, 150}};
// One square a piece reaches beyond the usual number, by kind (knight,
// bishop, rook, queen), and that usual number.
constexpr Pair MOBILITY[6] = {{0, 0}, {0, 0}, {4, 4}, {5, 5}, {2, 4}, {1, 2}};
constexpr int USUAL_REACH[6] = {0, 0, 4, 6, 6, 12};
constexpr Pair BISHOP_PAIR = {30, 50};
// Weight of one piece that reaches a square next to the enemy king.
constexpr int ATTACK_WEIGHT[6] = {0, 0, 2, 2, 3, 5};
constexpr int MAX_KING_ATTACK = 400;

constexpr int KNIGHT_STEPS[8] = {8, 12, 19, 21, -8, -12, -19, -21};
constexpr int KING_STEPS[8] = {1, 9, 10, 11, -1, -9, -10, -11};

inline int kind(sbyte c) { return c & 7; }
inline int rank_of(int s) { return s / 10; }
inline int file_of(int s) { return s % 10; }

inline int distance(int a, int b) {
    return std::max(std::abs(rank_of(a) - rank_of(b)), std::abs(file_of(a) - file_of(b)));
}

// A piece of one side, by square and kind.
struct Piece {
    sbyte sq, kind;
};

// What the board holds, read in one walk: each side's pieces, the squares
// its pawns attack and those around its king, the pawns of each file.
struct Board {
    const sbyte* pl;
    Piece pieces[2][16];
    int count[2] = {0, 0};
    bool pawn_attack[2][100] = {};
    bool king_zone[2][100] = {};
    int king[2] = {0, 0};
    // Lowest and highest rank of each side's pawns on file f (1..8); 9 and 0
    // when there are none.
    int low[2][10], high[2][10];
    int bishops[2] = {0, 0};
    int phase = 0;
};

void read_board(const sbyte* pl, Board& b) {
    b.pl = pl;
    for (int s = 0; s < 2; s++)
        for (int f = 0; f < 10; f++) {
            b.low[s][f] = 9;
            b.high[s][f] = 0;
        }
    for (int r = 1; r <= 8; r++)
        for (int f = 1; f <= 8; f++) {
            const int sq = 10 * r + f;
            const sbyte c = pl[sq];
            if (c == EMPTY) continue;
            if (!white_piece(c) && !black_piece(c)) continue;
            const int side = white_piece(c) ? 0 : 1;
            const int k = kind(c);
            b.phase += PHASE_OF_KIND[k];
            if (b.count[side] < 16) b.pieces[side][b.count[side]++] = {static_cast<sbyte>(sq), static_cast<sbyte>(k)};
            if (k == 0) b.king[side] = sq;
            if (k == 3) b.bishops[side]++;
            if (k == 1) {
                b.low[side][f] = std::min(b.low[side][f], r);
                b.high[side][f] = std::max(b.high[side][f], r);
                const int ahead = side == 0 ? 10 : -10;
                b.pawn_attack[side][sq + ahead - 1] = true;
                b.pawn_attack[side][sq + ahead + 1] = true;
            }
        }
    for (int side = 0; side < 2; side++) {
        if (b.king[side] == 0) continue;
        b.king_zone[side][b.king[side]] = true;
        for (const int d : KING_STEPS) b.king_zone[side][b.king[side] + d] = true;
    }
    b.phase = std::min(b.phase, MAX_PHASE);
}

// Whether the pawn of side `side` on sq has no enemy pawn in front of it on
// its file or the files beside it.
inline bool passed(const Board& b, int side, int sq) {
    const int r = rank_of(sq), f = file_of(sq);
    for (int g = f - 1; g <= f + 1; g++) {
        if (side == 0 && b.high[1][g] > r) return false;
        if (side == 1 && b.low[0][g] < r) return false;
    }
    return true;
}

// The side's terms: passed pawns, mobility, bishop pair; and the weight of
// its pieces reaching the squares around the enemy king.
Pair side_terms(const Board& b, int side, int* attack_weight, int* attackers) {
    const sbyte* pl = b.pl;
    Pair t;
    const int enemy_king = b.king[1 - side];
    const bool* enemy_pawns = b.pawn_attack[1 - side];
    const bool* zone = b.king_zone[1 - side];
    const sbyte enemy_low = side == 0 ? BLACK_KING : WHITE_KING;
    const sbyte enemy_high = side == 0 ? BLACK_QUEEN : WHITE_QUEEN;
    for (int i = 0; i < b.count[side]; i++) {
        const int sq = b.pieces[side][i].sq;
        const int k = b.pieces[side][i].kind;
        if (k == 1) {
            if (passed(b, side, sq)) {
                const int rank = side == 0 ? rank_of(sq) : 9 - rank_of(sq);
                Pair p = PASSED[rank];
                // In the endgame the kings' distances to the square ahead count.
                if (enemy_king && b.king[side]) {
                    const int ahead = sq + (side == 0 ? 10 : -10);
                    p.eg += (distance(enemy_king, ahead) * 5 - distance(b.king[side], ahead) * 2) * rank / 3;
                }
                t += p;
            }
            continue;
        }
        if (k < 2) continue;
        int reach = 0;
        bool near_king = false;
        if (k == 2) {
            for (const int d : KNIGHT_STEPS) {
                const int u = sq + d;
                if (u < 0 || u >= 100) continue;
                const sbyte v = pl[u];
                if (v == EMPTY || (v >= enemy_low && v <= enemy_high)) {
                    reach += !enemy_pawns[u];
                    near_king |= zone[u];
                }
            }
        } else {
            // The frame stops every ray.
            for (const int d : KING_STEPS) {
                const bool diagonal = d == 9 || d == 11 || d == -9 || d == -11;
                if ((k == 3 && !diagonal) || (k == 4 && diagonal)) continue;
                for (int u = sq + d;; u += d) {
                    const sbyte v = pl[u];
                    if (v == EMPTY) {
                        reach += !enemy_pawns[u];
                        near_king |= zone[u];
                        continue;
                    }
                    if (v >= enemy_low && v <= enemy_high) {
                        reach += !enemy_pawns[u];
                        near_king |= zone[u];
                    }
                    break;
                }
            }
        }
        t.mg += MOBILITY[k].mg * (reach - USUAL_REACH[k]);
        t.eg += MOBILITY[k].eg * (reach - USUAL_REACH[k]);
        if (near_king) {
            *attack_weight += ATTACK_WEIGHT[k];
            ++*attackers;
        }
    }
    if (b.bishops[side] >= 2) t += BISHOP_PAIR;
    return t;
}

// The middlegame cost of an attack on a king: nothing for a lone piece,
// then growing with the square of the attackers' weight.
inline int king_attack(int weight, int attackers) {
    if (attackers < 2) return 0;
    return std::min(weight * weight * 3, MAX_KING_ATTACK);
}

}  // namespace

int play_phase(const sbyte* pl) {
    Board b;
    read_board(pl, b);
    return b.phase;
}

int play_eval_terms(const sbyte* pl) {
    Board b;
    read_board(pl, b);
    int weight[2] = {0, 0}, attackers[2] = {0, 0};
    const Pair w = side_terms(b, 0, &weight[0], &attackers[0]);
    const Pair k = side_terms(b, 1, &weight[1], &attackers[1]);
    const int mg = w.mg - k.mg + king_attack(weight[0], attackers[0]) - king_attack(weight[1], attackers[1]);
    const int eg = w.eg - k.eg;
    return (mg * b.phase + eg * (MAX_PHASE - b.phase)) / MAX_PHASE;
}

int play_evaluate(const sbyte* pl, const Entry* bp, const Entry* cp, int mat) {
    return mat + OCPOZ(pl, bp, cp) + play_eval_terms(pl);
}

}  // namespace drako
