// The root of a computer move: castling candidates first, then the moves in
// the order of their shallow searches; the first of equal scores wins.
#include <cstring>

#include "movegen/GEN2.h"
#include "search/OBLIC7.h"

namespace drako {

namespace {

// Makes root entry p of the game position on the child; returns the
// material change.
int make_root_b(const RootSearch& rs, int p, sbyte* npl, Entry* nbp, Entry* ncp, sbyte* nwyj) {
    if (p >= 2) return NOWAPLB(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, rs.ru[p][0], rs.ru[p][1]);
    const int f = NOWAPLB(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, KROLB, p == 0 ? 17 : 13);
    castle_rook(npl, true, p == 0, BP, ILB, nbp);
    return f;
}

int make_root_c(const RootSearch& rs, int p, sbyte* npl, Entry* nbp, Entry* ncp, sbyte* nwyj) {
    if (p >= 2) return NOWAPLC(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, rs.ru[p][0], rs.ru[p][1]);
    const int f = NOWAPLC(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, KROLC, p == 0 ? 87 : 83);
    castle_rook(npl, false, p == 0, CP, ILC, ncp);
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

}  // namespace

void root_child_b(const RootSearch& rs, int p, sbyte* npl, Entry* nbp, Entry* ncp, sbyte* nwyj) {
    copy_game(npl, nbp, ncp, nwyj);
    if (p >= 0) make_root_b(rs, p, npl, nbp, ncp, nwyj);
}

void root_child_c(const RootSearch& rs, int p, sbyte* npl, Entry* nbp, Entry* ncp, sbyte* nwyj) {
    copy_game(npl, nbp, ncp, nwyj);
    if (p >= 0) make_root_c(rs, p, npl, nbp, ncp, nwyj);
}

void play_child_b(const sbyte* npl, const Entry* nbp, const Entry* ncp, const sbyte* nwyj) {
    write_game(npl, nbp, ncp, nwyj);
    lose_castling_rights(PL, &WYJ[0], true, !king_at_home(PL, true), RightsRule::Computer);
}

void play_child_c(const sbyte* npl, const Entry* nbp, const Entry* ncp, const sbyte* nwyj) {
    write_game(npl, nbp, ncp, nwyj);
    lose_castling_rights(PL, &WYJ[1], false, !king_at_home(PL, false), RightsRule::Computer);
}

// Castling is tried only with the king on its home square: elsewhere the move
// check also accepts the king's ordinary step to g1/c1, which must not take
// a rook along (a position file may give rights to a king that has moved).
void root_search_b(sbyte n, RootSearch& rs, RootObserver* obs) {
    PLY = n;
    rs.count = SEGREGUJB(static_cast<sbyte>(n - 2), PL, BP, CP, rs.ru + 2, WYJ);
    if (obs) obs->ordered(rs.count);
    L = L1 = L2 = 0;
    int best = -32000;
    int alfa = -20000;
    const int beta = 20000;
    int p = -1;
    std::memset(rs.searched, 0, sizeof rs.searched);
    const int material = OCENAMAT(PL);
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    auto search = [&](int entry, sbyte x1, sbyte x2) {
        if (obs) obs->begin(entry, x1, x2);
        const int f = make_root_b(rs, entry, npl, nbp, ncp, nwyj);
        const int g = OBLICZC(n, npl, nbp, ncp, nwyj, f + material, alfa, beta);
        rs.score[entry] = g;
        rs.searched[entry] = true;
        if (obs) obs->end(entry, g);
        return g;
    };
    if ((WYJ[0] & 1) && king_at_home(PL, true) && poprawny(KROLB, 17, PL, 'b')) {
        const int g = search(0, 0, -1);
        alfa = g;
        best = g;
        p = 0;
    }
    if ((WYJ[0] & 2) && king_at_home(PL, true) && poprawny(KROLB, 13, PL, 'b')) {
        const int g = search(1, 0, -2);
        if (g > alfa) alfa = g;
        if (g > best) {
            best = g;
            p = 1;
        }
    }
    for (int b = 2; b <= rs.count + 1; b++) {
        const int g = search(b, rs.ru[b][0], rs.ru[b][1]);
        if (g > alfa) alfa = g;
        if (g > best) {
            best = g;
            p = b;
        }
    }
    rs.p = p;
    rs.best = best;
}

void root_search_c(sbyte n, RootSearch& rs, RootObserver* obs) {
    PLY = n;
    rs.count = SEGREGUJC(static_cast<sbyte>(n - 2), PL, BP, CP, rs.ru + 2, WYJ);
    if (obs) obs->ordered(rs.count);
    L = L1 = L2 = 0;
    int best = 32000;
    const int alfa = -20000;
    int beta = 20000;
    int p = -1;
    std::memset(rs.searched, 0, sizeof rs.searched);
    const int material = OCENAMAT(PL);
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    auto search = [&](int entry, sbyte x1, sbyte x2) {
        if (obs) obs->begin(entry, x1, x2);
        const int f = make_root_c(rs, entry, npl, nbp, ncp, nwyj);
        const int g = OBLICZB(n, npl, nbp, ncp, nwyj, f + material, alfa, beta);
        rs.score[entry] = g;
        rs.searched[entry] = true;
        if (obs) obs->end(entry, g);
        return g;
    };
    if ((WYJ[1] & 1) && king_at_home(PL, false) && poprawny(KROLC, 87, PL, 'c')) {
        const int g = search(0, 0, -1);
        beta = g;
        best = g;
        p = 0;
    }
    if ((WYJ[1] & 2) && king_at_home(PL, false) && poprawny(KROLC, 83, PL, 'c')) {
        const int g = search(1, 0, -2);
        if (g < beta) beta = g;
        if (g < best) {
            best = g;
            p = 1;
        }
    }
    for (int b = 2; b <= rs.count + 1; b++) {
        const int g = search(b, rs.ru[b][0], rs.ru[b][1]);
        if (g < beta) beta = g;
        if (g < best) {
            best = g;
            p = b;
        }
    }
    rs.p = p;
    rs.best = best;
}

}  // namespace drako
