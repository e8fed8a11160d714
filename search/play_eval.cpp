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

// A passed pawn by its rank counted from its own side (index 1..7).
constexpr Pair PASSED[8] = {{0, 0}, {0, 0}, {5, 10}, {10, 17}, {20, 35}, {40, 65}, {70, 110}, {0, 0}};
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

inline bool on_board(int s) { return s >= 11 && s <= 88 && s % 10 >= 1 && s % 10 <= 8; }
inline int kind(sbyte c) { return c & 7; }
inline bool is_white(sbyte c) { return c >= WHITE_KING && c <= WHITE_QUEEN; }
inline bool is_black(sbyte c) { return c >= BLACK_KING && c <= BLACK_QUEEN; }

inline int distance(int a, int b) {
    return std::max(std::abs(a / 10 - b / 10), std::abs(a % 10 - b % 10));
}

// What the board holds, read once: the squares each side's pawns attack, the
// kings, the pawns of each file by rank.
struct Board {
    const sbyte* pl;
    bool pawn_attack[2][100] = {};
    int king[2] = {0, 0};
    // Lowest and highest rank of each side's pawns on file f (1..8); 0 and 9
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
    for (int sq = 11; sq <= 88; sq++) {
        const sbyte c = pl[sq];
        if (!is_white(c) && !is_black(c)) continue;
        const int side = is_white(c) ? 0 : 1;
        const int k = kind(c);
        b.phase += PHASE_OF_KIND[k];
        if (k == 0) b.king[side] = sq;
        if (k == 3) b.bishops[side]++;
        if (k == 1) {
            const int r = sq / 10, f = sq % 10;
            b.low[side][f] = std::min(b.low[side][f], r);
            b.high[side][f] = std::max(b.high[side][f], r);
            const int ahead = side == 0 ? 10 : -10;
            b.pawn_attack[side][sq + ahead - 1] = true;
            b.pawn_attack[side][sq + ahead + 1] = true;
        }
    }
    b.phase = std::min(b.phase, MAX_PHASE);
}

// Whether the pawn of side `side` on sq has no enemy pawn in front of it on
// its file or the files beside it.
inline bool passed(const Board& b, int side, int sq) {
    const int r = sq / 10, f = sq % 10;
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
    for (int sq = 11; sq <= 88; sq++) {
        const sbyte c = pl[sq];
        if (side == 0 ? !is_white(c) : !is_black(c)) continue;
        const int k = kind(c);
        if (k == 1) {
            if (passed(b, side, sq)) {
                const int rank = side == 0 ? sq / 10 : 9 - sq / 10;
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
        const auto visit = [&](int u) {
            if (!b.pawn_attack[1 - side][u]) reach++;
            if (enemy_king && distance(u, enemy_king) <= 1) near_king = true;
        };
        if (k == 2) {
            for (const int d : KNIGHT_STEPS) {
                const int u = sq + d;
                if (!on_board(u)) continue;
                const sbyte v = pl[u];
                if (v == EMPTY || (side == 0 ? is_black(v) : is_white(v))) visit(u);
            }
        } else {
            for (int i = 0; i < 8; i++) {
                const int d = KING_STEPS[i];
                const bool diagonal = d == 9 || d == 11 || d == -9 || d == -11;
                if ((k == 3 && !diagonal) || (k == 4 && diagonal)) continue;
                for (int u = sq + d; on_board(u); u += d) {
                    const sbyte v = pl[u];
                    if (v == EMPTY) {
                        visit(u);
                        continue;
                    }
                    if (side == 0 ? is_black(v) : is_white(v)) visit(u);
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
