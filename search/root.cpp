// The root of a computer move: castling candidates first, then the moves in
// the order of their shallow searches; the first of equal scores wins.
#include <cstring>

#include "movegen/GEN2.h"
#include "search/OBLIC7.h"

namespace drako {

namespace {

// The castling squares of a side: its king goes from e1 / e8 to g1 / g8 (king
// side) or c1 / c8 (queen side).
constexpr sbyte home(bool white) { return white ? 10 : 80; }

// Makes root entry p of the game position on the child; returns the
// material change.
template <bool White>
int make_root(const RootSearch& rs, int p, sbyte* npl, Entry* nbp, Entry* ncp, sbyte* nwyj) {
    constexpr auto make = White ? &NOWAPLB : &NOWAPLC;
    if (p >= 2) return make(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, rs.ru[p][0], rs.ru[p][1]);
    const sbyte king = White ? KROLB : KROLC;
    const int f = make(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, king, home(White) + (p == 0 ? 7 : 3));
    castle_rook(npl, White, p == 0, White ? BP : CP, White ? ILB : ILC, White ? nbp : ncp);
    return f;
}

// The child starts as the whole game position, list entries past the counts
// included, so a write-back copies nothing undefined.
void copy_game(sbyte* npl, Entry* nbp, Entry* ncp, sbyte* nwyj) {
    std::memcpy(npl, PL, 100);
    std::memcpy(nbp, BP, sizeof BP);
    std::memcpy(ncp, CP, sizeof CP);
    std::memcpy(nwyj, WYJ, 4);
}

// The game position with the side's root entry p made on it (none for -1).
template <bool White>
void root_child(const RootSearch& rs, int p, sbyte* npl, Entry* nbp, Entry* ncp, sbyte* nwyj) {
    copy_game(npl, nbp, ncp, nwyj);
    if (p >= 0) make_root<White>(rs, p, npl, nbp, ncp, nwyj);
}

// The side's move written into the game, with the castling rights it lost.
template <bool White>
void play_child(const sbyte* npl, const Entry* nbp, const Entry* ncp, const sbyte* nwyj) {
    write_game(npl, nbp, ncp, nwyj);
    lose_castling_rights(PL, &WYJ[White ? 0 : 1], White, !king_at_home(PL, White),
                         RightsRule::Computer);
}

// The side's root: white raises alfa from -20000 and keeps beta at 20000,
// black lowers beta and keeps alfa; a later move replaces the chosen one only
// with a strictly better score. Castling is tried only with the king on its
// home square: elsewhere the move check also accepts the king's ordinary
// step to g1/c1, which must not take a rook along (a position file may give
// rights to a king that has moved).
template <bool White>
void root_search(sbyte n, RootSearch& rs, RootObserver* obs) {
    constexpr auto order = White ? &SEGREGUJB : &SEGREGUJC;
    constexpr auto reply = White ? &OBLICZC : &OBLICZB;
    constexpr int side = White ? 0 : 1;  // the side's castling rights in WYJ
    constexpr char kto = White ? 'b' : 'c';
    const auto better = [](int g, int than) { return White ? g > than : g < than; };
    PLY = n;
    rs.count = order(static_cast<sbyte>(n - 2), PL, BP, CP, rs.ru + 2, WYJ);
    if (obs) obs->ordered(rs.count);
    L = L1 = L2 = 0;
    int best = White ? -32000 : 32000;
    int alfa = -20000;
    int beta = 20000;
    int& bound = White ? alfa : beta;
    int p = -1;
    std::memset(rs.searched, 0, sizeof rs.searched);
    const int material = OCENAMAT(PL);
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    auto search = [&](int entry, sbyte x1, sbyte x2) {
        if (obs) obs->begin(entry, x1, x2);
        const int f = make_root<White>(rs, entry, npl, nbp, ncp, nwyj);
        const int g = reply(n, npl, nbp, ncp, nwyj, f + material, alfa, beta);
        rs.score[entry] = g;
        rs.searched[entry] = true;
        if (obs) obs->end(entry, g);
        return g;
    };
    const sbyte king = White ? KROLB : KROLC;
    if ((WYJ[side] & 1) && king_at_home(PL, White) && poprawny(king, home(White) + 7, PL, kto)) {
        const int g = search(0, 0, -1);
        bound = g;
        best = g;
        p = 0;
    }
    if ((WYJ[side] & 2) && king_at_home(PL, White) && poprawny(king, home(White) + 3, PL, kto)) {
        const int g = search(1, 0, -2);
        if (better(g, bound)) bound = g;
        if (better(g, best)) {
            best = g;
            p = 1;
        }
    }
    for (int b = 2; b <= rs.count + 1; b++) {
        const int g = search(b, rs.ru[b][0], rs.ru[b][1]);
        if (better(g, bound)) bound = g;
        if (better(g, best)) {
            best = g;
            p = b;
        }
    }
    rs.p = p;
    rs.best = best;
}

}  // namespace

// White's root entry p made on the child.
void root_child_b(const RootSearch& rs, int p, sbyte* npl, Entry* nbp, Entry* ncp, sbyte* nwyj) {
    root_child<true>(rs, p, npl, nbp, ncp, nwyj);
}

// Black's root entry p made on the child.
void root_child_c(const RootSearch& rs, int p, sbyte* npl, Entry* nbp, Entry* ncp, sbyte* nwyj) {
    root_child<false>(rs, p, npl, nbp, ncp, nwyj);
}

// White's computer move written into the game.
void play_child_b(const sbyte* npl, const Entry* nbp, const Entry* ncp, const sbyte* nwyj) {
    play_child<true>(npl, nbp, ncp, nwyj);
}

// Black's computer move written into the game.
void play_child_c(const sbyte* npl, const Entry* nbp, const Entry* ncp, const sbyte* nwyj) {
    play_child<false>(npl, nbp, ncp, nwyj);
}

// White's root search (SEGREGUJB ordering, OBLICZC replies).
void root_search_b(sbyte n, RootSearch& rs, RootObserver* obs) { root_search<true>(n, rs, obs); }

// Black's root search (SEGREGUJC ordering, OBLICZB replies).
void root_search_c(sbyte n, RootSearch& rs, RootObserver* obs) { root_search<false>(n, rs, obs); }

}  // namespace drako
