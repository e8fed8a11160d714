// Static exchange evaluation on the mailbox board: the exchange is played out
// on a copy, each side taking with its least valuable attacker, and the
// gains are folded back from the end, where each side may stop taking.
#include "search/see.h"

#include <algorithm>
#include <cstring>

namespace drako {

namespace {

constexpr int KING_VALUE = 20000;
constexpr int VALUE_OF_KIND[6] = {KING_VALUE, 100, 300, 310, 500, 900};


constexpr int KNIGHT_STEPS[8] = {8, 12, 19, 21, -8, -12, -19, -21};
constexpr int KING_STEPS[8] = {1, 9, 10, 11, -1, -9, -10, -11};

inline bool on_board(int s) { return s >= 11 && s <= 88 && s % 10 >= 1 && s % 10 <= 8; }

// The first piece along direction d from t, or 0 when the ray leaves the
// board first.
inline int first_on_ray(const sbyte* b, int t, int d) {
    int u = t + d;
    while (on_board(u) && b[u] == EMPTY) u += d;
    return on_board(u) ? u : 0;
}

// The square of the side's least valuable piece that attacks t on board b;
// 0 for none.
int least_attacker(const sbyte* b, int t, bool white) {
    const int base = white ? 8 : 16;
    // Pawns: a white pawn takes toward higher ranks.
    const int back = white ? -10 : 10;
    for (const int s : {t + back - 1, t + back + 1})
        if (on_board(s) && b[s] == base + 1) return s;
    for (const int d : KNIGHT_STEPS)
        if (on_board(t + d) && b[t + d] == base + 2) return t + d;
    int bishop = 0, rook = 0, queen = 0;
    for (const int d : {9, 11, -9, -11}) {
        const int u = first_on_ray(b, t, d);
        if (u == 0) continue;
        if (b[u] == base + 3 && bishop == 0) bishop = u;
        else if (b[u] == base + 5 && queen == 0) queen = u;
    }
    if (bishop) return bishop;
    for (const int d : {1, 10, -1, -10}) {
        const int u = first_on_ray(b, t, d);
        if (u == 0) continue;
        if (b[u] == base + 4 && rook == 0) rook = u;
        else if (b[u] == base + 5 && queen == 0) queen = u;
    }
    if (rook) return rook;
    if (queen) return queen;
    for (const int d : KING_STEPS)
        if (on_board(t + d) && b[t + d] == base) return t + d;
    return 0;
}

// The exchange played out on a copy of the board. gain[k] is what the side
// making the k-th capture has won if the other side stops there; each entry
// past the first is written before its capture is known to happen, and the
// fold from the end drops the last one. Returns the value to the first mover.
int exchange(const sbyte* pl, int from, int to) {
    sbyte b[100];
    std::memcpy(b, pl, sizeof b);
    bool white = white_piece(b[from]);
    int gain[40];
    gain[0] = see_value(b[to]);
    // En passant: the pawn taken stands behind the empty square.
    if (b[to] == EMPTY && (b[from] & 7) == 1 && (to - from) % 10 != 0) {
        const int behind = white ? to - 10 : to + 10;
        gain[0] = see_value(b[behind]);
        b[behind] = EMPTY;
    }
    int d = 0;
    int attacker = from;
    do {
        d++;
        gain[d] = see_value(b[attacker]) - gain[d - 1];
        b[to] = b[attacker];
        b[attacker] = EMPTY;
        white = !white;
        attacker = least_attacker(b, to, white);
    } while (attacker != 0 && d < 38);
    while (--d > 0) gain[d - 1] = -std::max(-gain[d - 1], gain[d]);
    return gain[0];
}

}  // namespace

int see_value(sbyte code) {
    if (!white_piece(code) && !black_piece(code)) return 0;
    return VALUE_OF_KIND[code & 7];
}

int see(const sbyte* pl, int from, int to) { return exchange(pl, from, to); }

bool see_at_least(const sbyte* pl, int from, int to, int threshold) {
    // Taking something worth more than the mover, less the threshold, wins
    // at least that even if the mover is lost.
    const int victim = see_value(pl[to]);
    if (victim - see_value(pl[from]) >= threshold && pl[to] != EMPTY) return true;
    return exchange(pl, from, to) >= threshold;
}

}  // namespace drako
