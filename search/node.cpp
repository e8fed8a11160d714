// The alpha-beta search node: a capture layer at the horizon, full nodes
// above it, killer moves in the inner plies.
#include <cstring>

#include "eval/OCENAPOZ.h"
#include "movegen/GEN2.h"
#include "movegen/rules.h"
#include "search/OBLIC7.h"
#include "search/order.h"

namespace drako {

long long NODES;
std::atomic<bool> STOP{false};

namespace {

// Scores white's captures at the horizon as the capture generator lists
// them, each as if unanswered, and stops the walk at the first that reaches
// beta.
struct HorizonB {
    const sbyte* pl;
    const Entry* bp;
    sbyte ep;
    int d, dist, alfa, beta;
    int scored = 0;
    bool cut = false;
    int cut_score = 0;
    DRAKO_INLINE void quiet(int, int) {}
    DRAKO_INLINE bool capture(int i, int t) {
        scored++;
        const sbyte code = bp[i][0];
        int e;
        if (t == ep && code == WP) {
            e = d + 95;
        } else {
            const int w = WART[pl[t]];
            e = d - w + (w >> 7) * dist;
            if (code == WP && t >= 81) e += 760;
        }
        if (e >= beta) {
            cut = true;
            cut_score = e;
            return false;
        }
        if (e > alfa) alfa = e;
        return true;
    }
};

struct HorizonC {
    const sbyte* pl;
    const Entry* cp;
    sbyte ep;
    int d, dist, alfa, beta;
    int scored = 0;
    bool cut = false;
    int cut_score = 0;
    DRAKO_INLINE void quiet(int, int) {}
    DRAKO_INLINE bool capture(int i, int t) {
        scored++;
        const sbyte code = cp[i][0];
        int e;
        if (t == ep && code == BPAWN) {
            e = d - 95;
        } else {
            const int w = WART[pl[t]];
            e = d - w + (w >> 7) * dist;
            if (code == BPAWN && t <= 18) e -= 760;
        }
        if (e <= alfa) {
            cut = true;
            cut_score = e;
            return false;
        }
        if (e < beta) beta = e;
        return true;
    }
};

// White's capture layer: captures are scored as if unanswered, with a
// discount for distance. A king capture anywhere in the list decides the
// node, so a cutoff is only taken once no piece reaches the black king. Kept
// apart from the full node so a leaf needs no room for move lists.
__attribute__((noinline)) int horizon_b(sbyte ply, const sbyte* spl, const Entry* sbp,
                                        const Entry* scp, const sbyte* swyj, int d, int alfa,
                                        int beta) {
    NODES++;
    if (STOP.load(std::memory_order_relaxed)) [[unlikely]] return 0;
    const int dist = (PLY - ply) / 2;
    HorizonB h{spl, sbp, swyj[3], d, dist, alfa, beta};
    if (!gen::walk_white<HorizonB, true>(spl, sbp, swyj, h)) {
        if (!h.cut || gen::reaches<8>(spl, scp[KROLC][1])) return 10000 + ply;
        L += h.scored;
        return h.cut_score;
    }
    if (h.scored == 0) return d;
    L += h.scored;
    return h.alfa;
}

// Black's twin of horizon_b.
__attribute__((noinline)) int horizon_c(sbyte ply, const sbyte* spl, const Entry* sbp,
                                        const Entry* scp, const sbyte* swyj, int d, int alfa,
                                        int beta) {
    NODES++;
    if (STOP.load(std::memory_order_relaxed)) [[unlikely]] return 0;
    const int dist = (PLY - ply) / 2;
    HorizonC h{spl, scp, swyj[2], d, dist, alfa, beta};
    if (!gen::walk_black<HorizonC, true>(spl, scp, swyj, h)) {
        if (!h.cut || gen::reaches<16>(spl, sbp[KROLB][1])) return -10000 - ply;
        L += h.scored;
        return h.cut_score;
    }
    if (h.scored == 0) return d;
    L += h.scored;
    return h.beta;
}

}  // namespace

int OBLICZB(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj,
            int d, int alfa, int beta) {
    if (ply <= 0) return horizon_b(ply, spl, sbp, scp, swyj, d, alfa, beta);
    NODES++;
    if (STOP.load(std::memory_order_relaxed)) [[unlikely]] return 0;
    const int dist = (PLY - ply) / 2;

    Entry ru[MAX_MOVES];
    int total;
    const bool killers = ply < PLY - 1;
    if (!killers) {
        total = SEGREGUJB(static_cast<sbyte>(ply - 3), spl, sbp, scp, ru, swyj);
        if (total == -1) return 10000 + ply;
    } else {
        Entry quiet[MAX_MOVES];
        int ilb = 0;
        const int n = ply == 1 ? PRZEDOSTATNIEB(spl, sbp, scp, quiet, ru, swyj, &ilb)
                               : SUPERRUCHYB(spl, sbp, quiet, ru, swyj, &ilb);
        if (n == -1) return 10000 + ply;
        std::memcpy(ru + ilb, quiet, sizeof(Entry) * static_cast<unsigned>(n));
        total = n + ilb;
    }
    if (total == 0) return ply == 1 ? d : 0;

    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    Entry* row = KILB[ply];
    const int slots = ply + 3;
    int k = 0;
    for (int b = 0; b < total; b++) {
        if (killers) killer_to_front(row, slots, k, ru, b, total);
        const int f = NOWAPLB(spl, npl, sbp, nbp, scp, ncp, swyj, nwyj, ru[b][0], ru[b][1]);
        int e = d + f - (f / 100) * dist;
        if (ply == 2) e += OCPOZ(npl, nbp, ncp);
        // A child at the horizon is entered directly, skipping the dispatch.
        const int g = ply == 1 ? horizon_c(0, npl, nbp, ncp, nwyj, e, alfa, beta)
                               : OBLICZC(static_cast<sbyte>(ply - 1), npl, nbp, ncp, nwyj, e, alfa,
                                         beta);
        if (g >= beta) {
            L2 += b + 1;
            if (killers) killer_update(row, slots, ru[b][0], ru[b][1]);
            return g;
        }
        if (g > alfa) alfa = g;
    }
    L1 += total + 1;
    return alfa;
}

int OBLICZC(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj,
            int d, int alfa, int beta) {
    if (ply <= 0) return horizon_c(ply, spl, sbp, scp, swyj, d, alfa, beta);
    NODES++;
    if (STOP.load(std::memory_order_relaxed)) [[unlikely]] return 0;
    const int dist = (PLY - ply) / 2;

    Entry ru[MAX_MOVES];
    int total;
    const bool killers = ply < PLY - 1;
    if (!killers) {
        total = SEGREGUJC(static_cast<sbyte>(ply - 3), spl, sbp, scp, ru, swyj);
        if (total == -1) return -10000 - ply;
    } else {
        Entry quiet[MAX_MOVES];
        int ilb = 0;
        const int n = SUPERRUCHYC(spl, scp, quiet, ru, swyj, &ilb);
        if (n == -1) return -10000 - ply;
        std::memcpy(ru + ilb, quiet, sizeof(Entry) * static_cast<unsigned>(n));
        total = n + ilb;
    }
    if (total == 0) return 0;

    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    Entry* row = KILC[ply];
    const int slots = ply + 3;
    int k = 0;
    for (int b = 0; b < total; b++) {
        if (killers) killer_to_front(row, slots, k, ru, b, total);
        const int f = NOWAPLC(spl, npl, sbp, nbp, scp, ncp, swyj, nwyj, ru[b][0], ru[b][1]);
        int e = d + f - (f / 100) * dist;
        if (ply == 2) e += OCPOZ(npl, nbp, ncp);
        const int g = ply == 1 ? horizon_b(0, npl, nbp, ncp, nwyj, e, alfa, beta)
                               : OBLICZB(static_cast<sbyte>(ply - 1), npl, nbp, ncp, nwyj, e, alfa,
                                         beta);
        if (g <= alfa) {
            L2 += b + 1;
            if (killers) killer_update(row, slots, ru[b][0], ru[b][1]);
            return g;
        }
        if (g < beta) beta = g;
    }
    L1 += total + 1;
    return beta;
}

}  // namespace drako
