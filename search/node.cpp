// The alpha-beta search node: a capture layer at the horizon, full nodes
// above it, killer moves in the inner plies.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "eval/OCENAPOZ.h"
#include "eval/terms.h"
#include "movegen/GEN2.h"
#include "movegen/bits.h"
#include "movegen/capture_walk.h"
#include "movegen/lists.h"
#include "movegen/reach.h"
#include "movegen/selective.h"
#include "position/inner_move.h"
#include "position/leaf.h"
#include "search/OBLIC7.h"
#include "search/order.h"

namespace drako {

namespace {

// The row of CAPTURE_GAIN for a distance factor.
DRAKO_INLINE const int* capture_gains(int dist) {
#ifdef DRAKO_CHECK_INPLACE
    if (dist < 0 || dist >= GAIN_ROWS) std::abort();
#endif
    return CAPTURE_GAIN[dist];
}

// The score of white's capture onto t by a piece of the given code, as if
// unanswered: the victim's value less the distance discount (gain: the row
// of the node's distance factor dist), a pawn's en-passant capture
// (t == ep) as a pawn, a step onto the eighth rank with the queen's gain.
DRAKO_INLINE int white_capture_score(const sbyte* pl, const int* gain, sbyte code, int t, sbyte ep, int d,
                                     [[maybe_unused]] int dist) {
    if (t == ep && code == WHITE_PAWN) return d + 95;
#ifdef DRAKO_CHECK_INPLACE
    if (const int w = WART[pl[t]]; gain[pl[t]] != -w + (w >> 7) * dist) std::abort();
#endif
    const int e = d + gain[pl[t]];
    return code == WHITE_PAWN && t >= 81 ? e + 760 : e;
}

// Black's twin of white_capture_score.
DRAKO_INLINE int black_capture_score(const sbyte* pl, const int* gain, sbyte code, int t, sbyte ep, int d,
                                     [[maybe_unused]] int dist) {
    if (t == ep && code == BLACK_PAWN) return d - 95;
#ifdef DRAKO_CHECK_INPLACE
    if (const int w = WART[pl[t]]; gain[pl[t]] != -w + (w >> 7) * dist) std::abort();
#endif
    const int e = d + gain[pl[t]];
    return code == BLACK_PAWN && t <= 18 ? e - 760 : e;
}

// Scores white's captures at the horizon as the capture generator lists
// them, each as if unanswered, and stops the walk at the first that reaches
// beta. The window and the scores are kept less d, which every capture adds
// alike: a capture's gain is compared as it is.
struct HorizonB {
    const sbyte* pl;
    const int* gain;
    const Entry* bp;
    sbyte ep;
    int dist, alfa, beta;
    int scored = 0;
    bool cut = false;
    int cut_score = 0;
    DRAKO_INLINE void quiet(int, int) {}
    DRAKO_INLINE bool capture(int i, int t) {
        scored++;
        const int e = white_capture_score(pl, gain, bp[i][0], t, ep, 0, dist);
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
    const int* gain;
    const Entry* cp;
    sbyte ep;
    int dist, alfa, beta;
    int scored = 0;
    bool cut = false;
    int cut_score = 0;
    DRAKO_INLINE void quiet(int, int) {}
    DRAKO_INLINE bool capture(int i, int t) {
        scored++;
        const int e = black_capture_score(pl, gain, cp[i][0], t, ep, 0, dist);
        if (e <= alfa) {
            cut = true;
            cut_score = e;
            return false;
        }
        if (e < beta) beta = e;
        return true;
    }
};

// What a node at remaining depth 1 knows about its own king before it moves:
// the enemy pieces that attack the king, and in each direction the own piece
// nearest to it, which may shield it from an enemy slider. From these and the
// move alone the capture layer below can mostly tell whether the king may be
// taken. Filled by watch_king alone, so that a node which never watches
// its king does not clear one.
struct KingWatch {
    int king;
    int checks;
    int check_sq[16], check_dir[16];  // dir 0: a pawn or knight
    bits::Bits shields;               // squares of the nearest own pieces
    int shield_sq[9];                 // per direction of WATCH_DIRS, 0 for none
};

enum class KingTest { Unknown, Safe, Taken };

static constexpr int WATCH_DIRS[9] = {0, 11, 9, -11, -9, 10, 1, -1, -10};

// Looks from the king along direction n of WATCH_DIRS (1..4 diagonal) for
// the first piece: an enemy slider of that line attacks, an own piece shields.
// A ray without any enemy piece can neither check nor pin, so its shield
// need not be known (king_test finds such a move safe either way).
template <int ENEMY, int N>
DRAKO_INLINE void watch_ray(const sbyte* pl, bits::Bits all, bits::Bits enemy, KingWatch& w) {
    constexpr int D = WATCH_DIRS[N];
    constexpr sbyte SLIDER = N <= 4 ? ENEMY + 3 : ENEMY + 4, QUEEN = ENEMY + 5;
    constexpr int OWN_BIT = ENEMY == 8 ? 16 : 8;
    if (!(bits::T.ray[bits::dir_index(D)][w.king] & enemy)) return;
    const int t = bits::nearest<D>(all, w.king);  // 0, a frame cell, when the ray meets nothing
    if (pl[t] == SLIDER || pl[t] == QUEEN) {
        w.check_sq[w.checks] = t;
        w.check_dir[w.checks] = D;
        w.checks++;
    } else if (pl[t] & OWN_BIT) {
        w.shields |= bits::T.bit[t];
        w.shield_sq[N] = t;
    }
}

// Fills w for the king on square k, attacked by the side whose codes start
// at ENEMY (8 white, 16 black); all: the occupied squares, enemy: the
// enemy's. The enemy king is never next to it here: the node's generator
// would have found it capturable and returned at once.
template <int ENEMY>
DRAKO_INLINE void watch_king(const sbyte* pl, bits::Bits all, bits::Bits enemy, int k, KingWatch& w) {
    constexpr sbyte PAWN = ENEMY + 1, KNIGHT = ENEMY + 2;
    // A white pawn takes toward +9 and +11, so it stands 9 or 11 below k.
    constexpr int P1 = ENEMY == 8 ? -9 : 9, P2 = ENEMY == 8 ? -11 : 11;
    w.king = k;
    w.checks = 0;
    w.shields = 0;
    for (int& s : w.shield_sq) s = 0;
    auto check = [&w](int sq) {
        w.check_sq[w.checks] = sq;
        w.check_dir[w.checks] = 0;
        w.checks++;
    };
    if (pl[k + P1] == PAWN) check(k + P1);
    if (pl[k + P2] == PAWN) check(k + P2);
    if (bits::T.knight[k] & enemy)
        for (int j = 0; j < ILS[k]; j++)
            if (pl[SKO[k][j]] == KNIGHT) check(SKO[k][j]);
    watch_ray<ENEMY, 1>(pl, all, enemy, w);
    watch_ray<ENEMY, 2>(pl, all, enemy, w);
    watch_ray<ENEMY, 3>(pl, all, enemy, w);
    watch_ray<ENEMY, 4>(pl, all, enemy, w);
    watch_ray<ENEMY, 5>(pl, all, enemy, w);
    watch_ray<ENEMY, 6>(pl, all, enemy, w);
    watch_ray<ENEMY, 7>(pl, all, enemy, w);
    watch_ray<ENEMY, 8>(pl, all, enemy, w);
}

// Whether x is one of the squares k + dir, k + 2 dir, ..., up to end
// (included when closed).
inline bool on_line(int k, int dir, int end, int x, bool closed) {
    const int diff = x - k;
    if (diff % dir != 0) return false;
    const int i = diff / dir, n = (end - k) / dir;
    return i >= 1 && (closed ? i <= n : i < n);
}

// Whether the enemy can take the king after a move from one square to
// another on board pl, by a piece other than the king and not en passant:
// the enemy's pieces stay where they were, so only a shield that leaves its
// line uncovers an attack, and an attack stays unless the move takes or
// blocks that attacker. Unknown where the move may take or block them all.
template <int ENEMY>
inline KingTest king_test(const KingWatch& w, const sbyte* pl, int from, int to) {
    if (w.checks == 0) {
        if (!(w.shields & bits::T.bit[from])) return KingTest::Safe;
        int n = 1;
        while (w.shield_sq[n] != from) n++;
        const int d = WATCH_DIRS[n];
        const sbyte slider = n <= 4 ? ENEMY + 3 : ENEMY + 4;
        int u = from + d;
        while (pl[u] == 0) u += d;
        if (pl[u] != slider && pl[u] != ENEMY + 5) return KingTest::Safe;
        return on_line(w.king, d, u, to, true) ? KingTest::Safe : KingTest::Taken;
    }
    for (int c = 0; c < w.checks; c++)
        if (to != w.check_sq[c] &&
            (w.check_dir[c] == 0 || !on_line(w.king, w.check_dir[c], w.check_sq[c], to, false)))
            return KingTest::Taken;
    return KingTest::Unknown;
}

// White's capture layer: captures are scored as if unanswered, with a
// discount for distance. A king capture anywhere in the list decides the
// node, so a cutoff is only taken once no piece reaches the black king.
// dist: the distance discount's (PLY - ply) / 2, gain: its row of
// CAPTURE_GAIN (found once by the caller); black_king: its square;
// enemy, all: black's and every occupied square.
// king_safe: the parent has shown that the black king cannot be taken;
// live: the entries of white's list that may take anything (bit i for
// entry i), the others are passed over.
DRAKO_INLINE int capture_layer_b(sbyte ply, const int* gain, int dist, const sbyte* pl, const Entry* bp,
                                 unsigned live, sbyte ep, int black_king, bits::Bits enemy, bits::Bits all, int d,
                                 int alfa, int beta, bool king_safe) {
    NODES++;
    if (STOP.load(std::memory_order_relaxed)) [[unlikely]] return 0;
    HorizonB h{pl, gain, bp, ep, dist, alfa - d, beta - d};
    if (!gen::captures_white_of(pl, bp, live, ep, enemy, all, h)) {
        if (!h.cut || (!king_safe && gen::reaches<8>(pl, all, all & ~enemy, black_king))) return 10000 + ply;
        L += h.scored;
        return d + h.cut_score;
    }
    if (h.scored == 0) return d;
    L += h.scored;
    return d + h.alfa;
}

// Black's twin of capture_layer_b.
DRAKO_INLINE int capture_layer_c(sbyte ply, const int* gain, int dist, const sbyte* pl, const Entry* cp,
                                 unsigned live, sbyte ep, int white_king, bits::Bits enemy, bits::Bits all, int d,
                                 int alfa, int beta, bool king_safe) {
    NODES++;
    if (STOP.load(std::memory_order_relaxed)) [[unlikely]] return 0;
    HorizonC h{pl, gain, cp, ep, dist, alfa - d, beta - d};
    if (!gen::captures_black_of(pl, cp, live, ep, enemy, all, h)) {
        if (!h.cut || (!king_safe && gen::reaches<16>(pl, all, all & ~enemy, white_king))) return -10000 - ply;
        L += h.scored;
        return d + h.cut_score;
    }
    if (h.scored == 0) return d;
    L += h.scored;
    return d + h.beta;
}

// White's captures in a black node at remaining depth 1, as the capture
// layer below would score them after a black reply that changes no square
// they depend on: such a reply leaves every white capture, its order and its
// score as they are, so its leaf is answered without making it. Built once
// per node, when its move list is searched.
struct StandingCaptures {
    // Squares whose change can change white's captures: every square a
    // white piece reaches (its lines up to their first piece) and the
    // squares ahead of white's pawns on the seventh rank. All of them when
    // white could already take the king.
    bits::Bits touched;
    // touched and the squares where a black pawn's move changes them by
    // itself: the first rank (a promotion), the en-passant square and the
    // fifth-rank squares beside white pawns (a double step there gives
    // white an en-passant capture; a single step there is left to the walk).
    bits::Bits pawn_touched;
    int n;                // captures, in walk order
    int best;             // the highest score among them
    int e[MAX_CAPTURES];  // their scores

    // Adds a capture of the white piece of the given code on square t, with
    // the capture layer's score.
    DRAKO_INLINE void add(const sbyte* pl, sbyte code, int t, int d, int dist) {
        const int s = white_capture_score(pl, capture_gains(dist), code, t, -1, d, dist);  // no en passant before black moves
        e[n++] = s;
        if (s > best) best = s;
    }

    // The capture on ray D of a slider on a, if its reach holds one.
    template <int D>
    DRAKO_INLINE void ray(const sbyte* pl, sbyte code, int a, bits::Bits hits, int d, int dist) {
        if (const bits::Bits h = hits & bits::T.ray[bits::dir_index(D)][a]) add(pl, code, bits::T.square[__builtin_ctzll(h)], d, dist);
    }

    // A king's or knight's captures among hits, in step-table order.
    DRAKO_INLINE void steps(const sbyte* pl, sbyte code, const sbyte* row, int count, bits::Bits hits, int d,
                            int dist) {
        if ((hits & (hits - 1)) == 0) {
            add(pl, code, bits::T.square[__builtin_ctzll(hits)], d, dist);
            return;
        }
        for (int j = 0; j < count; j++)
            if (hits & bits::T.bit[row[j]]) add(pl, code, row[j], d, dist);
    }

    // From the node's position: board pl, white's list bp, black's squares
    // and every occupied square, the black king's square; d and dist as the
    // leaves get them. One pass over white's list gives each piece's reach
    // and, in the capture walk's order, its captures. known: the reach of
    // each entry of the mask idle, which takes nothing here, as the parent
    // found it. ep: the square black's pawns may take on.
    void build(const sbyte* pl, const Entry* bp, bits::Bits black, bits::Bits all, int black_king, int d,
               int dist, const bits::Bits* known, unsigned idle, sbyte ep) {
        using bits::T;
        n = 0;
        best = INT_MIN;
        touched = idle ? bits::union_of(known, idle) : 0;
#ifdef DRAKO_CHECK_INPLACE
        for (unsigned q = idle; q; q &= q - 1) {
            const int i = __builtin_ctz(q);
            const bits::Bits r = bits::attacks<WHITE_KING>(bp[i][0], bp[i][1], all);
            if (r != known[i] || (r & black) || (bp[i][0] == WHITE_PAWN && bp[i][1] / 10 == 7)) std::abort();
        }
#endif
        bits::Bits reached = 0;  // black's pieces white can take
        bits::each_attack<WHITE_KING>(bp, ~idle & ((1u << ILB) - 1), all,
                                      [&]<int KIND>(int, int a, bits::Bits reach) {
            if constexpr (KIND < 0) return;  // a taken entry
            constexpr sbyte code = static_cast<sbyte>(WHITE_KING + KIND);
            touched |= reach;
            const bits::Bits hits = reach & black;
            if constexpr (code == WHITE_PAWN) {
                // Toward the a-file first, then the step onto the eighth rank.
                reached |= hits;
                if (hits & T.bit[a + 9]) add(pl, code, a + 9, d, dist);
                if (hits & T.bit[a + 11]) add(pl, code, a + 11, d, dist);
                if (static_cast<unsigned>(a - 71) < 8u) {
                    touched |= T.bit[a + 10];
                    if (pl[a + 10] == EMPTY) add(pl, code, a + 10, d, dist);
                }
                return;
            }
            if (!hits) return;
            reached |= hits;
            if constexpr (code == WHITE_KING) steps(pl, code, KRO[a], ILK[a], hits, d, dist);
            else if constexpr (code == WHITE_KNIGHT) steps(pl, code, SKO[a], ILS[a], hits, d, dist);
            else if constexpr (code == WHITE_BISHOP) {
                ray<11>(pl, code, a, hits, d, dist);
                ray<9>(pl, code, a, hits, d, dist);
                ray<-11>(pl, code, a, hits, d, dist);
                ray<-9>(pl, code, a, hits, d, dist);
            } else if constexpr (code == WHITE_ROOK) {
                ray<10>(pl, code, a, hits, d, dist);
                ray<1>(pl, code, a, hits, d, dist);
                ray<-1>(pl, code, a, hits, d, dist);
                ray<-10>(pl, code, a, hits, d, dist);
            } else {
                ray<11>(pl, code, a, hits, d, dist);
                ray<9>(pl, code, a, hits, d, dist);
                ray<10>(pl, code, a, hits, d, dist);
                ray<1>(pl, code, a, hits, d, dist);
                ray<-1>(pl, code, a, hits, d, dist);
                ray<-11>(pl, code, a, hits, d, dist);
                ray<-9>(pl, code, a, hits, d, dist);
                ray<-10>(pl, code, a, hits, d, dist);
            }
        });
        // White could take the king: no reply keeps the captures.
        if (reached & T.bit[black_king]) touched = ~bits::Bits{0};
        // White's pawns on the fifth rank, a bit a file.
#ifdef __SSE2__
        const auto fifth = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pl + 51)), _mm_set1_epi8(WHITE_PAWN)))) &
                           0xFFu;
#else
        unsigned fifth = 0;
        for (int f = 0; f < 8; f++) fifth |= unsigned{pl[51 + f] == WHITE_PAWN} << f;
#endif
        pawn_touched = touched | 0xFFu | T.at(ep) | bits::Bits{((fifth << 1) | (fifth >> 1)) & 0xFFu} << 32;
    }

    // Whether black's quiet move of a piece of the given code from one
    // square to another (empty) square leaves white's captures as they are:
    // neither square touched, and for a pawn no promotion, no en-passant
    // capture and no double step beside a white pawn, which would give white
    // one. One test for every kind: a pawn's move is unpredictable here.
    DRAKO_INLINE bool keeps(sbyte code, int from, int to) const {
        return !((bits::T.bit[from] | bits::T.bit[to]) & (code == BLACK_PAWN ? pawn_touched : touched));
    }

    // capture_layer_b's answer for these captures: the first that reaches
    // beta cuts, else the best of them and alfa, or d without any.
    DRAKO_INLINE int answer(int d, int alfa, int beta) const {
        NODES++;
        if (STOP.load(std::memory_order_relaxed)) [[unlikely]] return 0;
        if (best >= beta) {
            int j = 0;
            while (e[j] < beta) j++;
            L += j + 1;
            return e[j];
        }
        if (n == 0) return d;
        L += n;
        return best > alfa ? best : alfa;
    }
};

// The capture layer entered with a whole position (from the root ordering).
__attribute__((noinline)) int horizon_b(sbyte ply, const sbyte* spl, const Entry* sbp,
                                        const Entry* scp, const sbyte* swyj, int d, int alfa,
                                        int beta) {
    const bits::Bits enemy = bits::occupancy(scp, ILC);
    const int dist = (PLY - ply) / 2;
    return capture_layer_b(ply, capture_gains(dist), dist, spl, sbp, (1u << ILB) - 1, swyj[3], scp[KROLC][1],
                           enemy, enemy | bits::occupancy(sbp, ILB), d, alfa, beta, false);
}

// Black's twin of horizon_b.
__attribute__((noinline)) int horizon_c(sbyte ply, const sbyte* spl, const Entry* sbp,
                                        const Entry* scp, const sbyte* swyj, int d, int alfa,
                                        int beta) {
    const bits::Bits enemy = bits::occupancy(sbp, ILB);
    const int dist = (PLY - ply) / 2;
    return capture_layer_c(ply, capture_gains(dist), dist, spl, scp, (1u << ILC) - 1, swyj[2], sbp[KROLB][1],
                           enemy, enemy | bits::occupancy(scp, ILC), d, alfa, beta, false);
}

// The sanitized and fuzzing builds check after every unmake that the node's
// copy is the position it came from again.
#ifdef DRAKO_CHECK_INPLACE
inline void check_restored(const sbyte* pl, const sbyte* spl, const Entry* list, const Entry* slist,
                           int count) {
    if (std::memcmp(pl, spl, 100) != 0 || std::memcmp(list, slist, sizeof(Entry) * static_cast<unsigned>(count)) != 0)
        std::abort();
}

// A selective setting made of what the parent kept is the one made from the
// position: the map, the flags, the king test and every live entry's kind.
inline void check_setting(const Selective& s, const sbyte* pl, const Entry* bp, const Entry* cp,
                          const sbyte* wyj) {
    Selective t;
    PRZEDOSTATNIEB_SETUP(pl, bp, cp, wyj, t);
    if (s.si.b != t.si.b || s.black != t.black || s.zk != t.zk || s.zh != t.zh || s.zw != t.zw ||
        s.zl != t.zl || s.king_taken != t.king_taken)
        std::abort();
    for (int i = 0; i < 16; i++)
        if (s.kind[i] != t.kind[i] && (i < ILB && bp[i][0] != 0)) std::abort();
}

// The occupied squares a parent hands a node are its board's.
inline void check_occupancy(const sbyte* pl, bits::Bits white, bits::Bits black) {
    bits::Bits w, b;
    bits::board_occupancy(pl, w, b);
    if (w != white || b != black) std::abort();
}

// A child's score worked out from its parent's terms is its whole evaluation.
inline void check_score(int e, const sbyte* pl, const Entry* bp, const Entry* cp) {
    if (e != OCPOZ(pl, bp, cp)) std::abort();
}

// The killers searched before an inner node's list was made are exactly the
// killers its list holds, in slot order, and the list cannot take the king.
inline void check_killers_scan(int n, const Entry* captures, int ncaptures, const Entry* quiets, int b,
                               const Entry* row, int slots, const sbyte* pl, const Entry* list,
                               const sbyte* wyj, bool white) {
    if (n == -1) std::abort();
    const auto held = [&](sbyte x1, sbyte x2) {
        for (int i = 0; i < ncaptures; i++)
            if (captures[i][0] == x1 && captures[i][1] == x2) return true;
        for (int i = 0; i < n; i++)
            if (quiets[i][0] == x1 && quiets[i][1] == x2) return true;
        return false;
    };
    int tried = 0;
    for (int k = 0; k < slots; k++) {
        const sbyte x1 = row[k][0], x2 = row[k][1];
        if (x2 == 0) continue;
        const bool says = white ? gen::lists_white(pl, list, wyj, x1, x2) : gen::lists_black(pl, list, wyj, x1, x2);
        if (says != held(x1, x2)) std::abort();
        tried += says;
    }
    if (tried != b) std::abort();
}


// Bringing the held killers to the front orders the list as the plain
// killer scan before every entry does.
inline void check_held_killers(const Entry* row, int slots, const sbyte* held, int b, const Entry* ru,
                               int total) {
    Entry plain[MAX_MOVES], fast[MAX_MOVES];
    const auto bytes = sizeof(Entry) * static_cast<unsigned>(total);
    std::memcpy(plain, ru, bytes);
    std::memcpy(fast, ru, bytes);
    int k = 0;
    for (int r = 0; r < total; r++) killer_to_front(row, slots, k, plain, r, total);
    held_killers_to_front(row, held, b, fast, total);
    if (std::memcmp(plain, fast, bytes) != 0) std::abort();
}
// Terms handed down to a child are the child's own: its pawn terms field
// by field, its split's sums, each live piece's and rook's term and the
// rooks' squares, and the other pieces' squares among those handed down.
inline void check_terms(const PawnTerms& given, const PieceTerms& t, const sbyte* pl, const Entry* bp,
                        const Entry* cp) {
    PawnTerms p;
    OCPOZ_PIONY(bp, cp, p);
    if (given.score != p.score || given.side_b != p.side_b || given.side_c != p.side_c ||
        given.values_b != p.values_b || given.values_c != p.values_c || given.chains_b != p.chains_b ||
        given.chains_c != p.chains_c || given.m.w != p.m.w || given.m.b != p.m.b || given.qb.n != p.qb.n ||
        given.qc.n != p.qc.n)
        std::abort();
    for (int i = 0; i < p.qb.n; i++)
        if (given.qb.sq[i] != p.qb.sq[i]) std::abort();
    for (int i = 0; i < p.qc.n; i++)
        if (given.qc.sq[i] != p.qc.sq[i]) std::abort();
    PieceTerms f;
    OCPOZ_FIGURY_SPLIT(pl, bp, cp, p, f);
    if (t.others_b != f.others_b || t.others_c != f.others_c || t.rooks_b != f.rooks_b || t.rooks_c != f.rooks_c)
        std::abort();
    if ((f.reads_b & ~t.reads_b) || (f.reads_c & ~t.reads_c) || (f.contact_b & ~t.contact_b) ||
        (f.contact_c & ~t.contact_c) || f.rook_reads_b != t.rook_reads_b || f.rook_reads_c != t.rook_reads_c ||
        (f.rook_queens_b & ~t.rook_queens_b) || (f.rook_queens_c & ~t.rook_queens_c))
        std::abort();
    for (int i = 0; i < 16; i++) {
        if (i < ILB && bp[i][0] != 0 && t.own_b[i] != f.own_b[i]) std::abort();
        if (i < ILC && cp[i][0] != 0 && t.own_c[i] != f.own_c[i]) std::abort();
    }
    for (int c = 0; c < PieceTerms::ROOKS; c++) {
        if (c < ILEWB && ILEWB <= PieceTerms::ROOKS && (t.rook_b[c] != f.rook_b[c] || t.rook_sq_b[c] != f.rook_sq_b[c]))
            std::abort();
        if (c < ILEWC && ILEWC <= PieceTerms::ROOKS && (t.rook_c[c] != f.rook_c[c] || t.rook_sq_c[c] != f.rook_sq_c[c]))
            std::abort();
    }
}
#else
inline void check_terms(const PawnTerms&, const PieceTerms&, const sbyte*, const Entry*, const Entry*) {}
inline void check_held_killers(const Entry*, int, const sbyte*, int, const Entry*, int) {}
inline void check_killers_scan(int, const Entry*, int, const Entry*, int, const Entry*, int, const sbyte*,
                               const Entry*, const sbyte*, bool) {}
inline void check_occupancy(const sbyte*, bits::Bits, bits::Bits) {}
inline void check_score(int, const sbyte*, const Entry*, const Entry*) {}
inline void check_setting(const Selective&, const sbyte*, const Entry*, const Entry*, const sbyte*) {}
#endif

// Copies count moves to the entries just before end, sixteen bytes at a time
// from the last one back: the first block may also copy the eight entries
// before src, which must be room, onto entries before the list's start that
// no one reads.
inline void put_before(const Entry* src, int count, Entry* end) {
    for (int i = count; i > 0; i -= 8) std::memcpy(end - count + i - 8, src + i - 8, 16);
}

// The ray index of bits::DIRS that leads from a square to another 77 +
// (to - from) away on the board; on a common line the difference names
// one direction, any other difference reads 0.
struct RayOf {
    sbyte k[155] = {};
    constexpr RayOf() {
        for (int d = 0; d < 8; d++)
            for (int n = 1; n <= 7; n++) k[77 + n * bits::DIRS[d]] = static_cast<sbyte>(d);
    }
    constexpr int operator[](int i) const { return k[i]; }
};
constexpr RayOf RAY_OF{};

// The squares ray k of bits::DIRS from a reaches through empty squares of
// blockers, its first occupied square included.
DRAKO_INLINE bits::Bits ray_reach(int k, bits::Bits blockers, int a) {
    using bits::T;
    const bits::Bits r = T.ray[k][a];
    const bits::Bits m = r & blockers;
    // As bits::ray_reach: the bits below the first blocker or above it, all
    // of r on an empty ray, chosen without a branch.
    const bits::Bits up = m ^ (m - 1), down = ~bits::Bits{0} << (63 - __builtin_clzll(m | 1));
    return r & (bits::DIRS[k] > 0 ? up : down);
}

// A slider's lines from a, p up to their first piece, after a move that
// emptied from and passed and filled to (b: the squares occupied after it).
// Only the lines through a changed square it reached change: past a square
// emptied the line runs on to its next piece, past the square filled it
// ends. The rays of one square are disjoint, so the cut touches no other.
DRAKO_INLINE bits::Bits lines_after(bits::Bits p, int a, int from, int to, int passed, bits::Bits b) {
    using bits::T;
    if (p & T.bit[from]) p |= ray_reach(RAY_OF[from - a + 77], b, from);
    if (p & T.bit[passed]) p |= ray_reach(RAY_OF[passed - a + 77], b, passed);
    // Whether the filled square cuts is data: a mask, not a branch (a square
    // off the slider's lines reads ray 0, masked out).
    const bits::Bits cut = bits::Bits{0} - ((p & T.bit[to]) != 0);
    return p & ~(T.ray[RAY_OF[to - a + 77]][to] & cut);
}

// The lines of white's entries on a black node's board (above remaining
// depth 2), handed with its move to the white child at remaining depth 2,
// whose takers' table takes them and makes again only those the move
// changed; none otherwise. The child takes them at its start.
struct HandedLines {
    const bits::Bits* lines;  // by white's list index; a pawn's whole reach
    int from, to, passed;     // the move's squares, as InnerMove's

    DRAKO_INLINE bits::Bits changed() const { return bits::T.bit[from] | bits::T.bit[to] | bits::T.bit[passed]; }

    // Entry i's lines after the move, from its handed ones (code and a: the
    // entry now; slider: it is a bishop, rook or queen; b: the squares
    // occupied after the move): the entry the move took is empty now, and
    // only a slider's lines through a changed square change.
    DRAKO_INLINE bits::Bits after(int i, sbyte code, bool slider, int a, bits::Bits changed, bits::Bits b) const {
        const bits::Bits r = code ? lines[i] : 0;
        return slider && (r & changed) ? lines_after(r, a, from, to, passed, b) : r;
    }
};
HandedLines HANDED_LINES{nullptr, 0, 0, 0};

// The same for black's attack map: the parts of black's entries on a white
// node's board (the white king not blocking), handed with a move of any
// piece but the king to the black child at remaining depth 2.
HandedLines HANDED_PARTS{nullptr, 0, 0, 0};

// White's part of the setting on the same white node's board, handed with
// HANDED_PARTS: the child's is the same but for the mover's square.
const SelectiveWhite* HANDED_WHITE = nullptr;

// The entries of one side's list that may take something after the other
// side's reply: one left out reaches no enemy piece from where it stands,
// so it can take only if a move changes a square it reaches (an enemy
// piece stepping into it, a line opened) or, a pawn, if the reply's
// en-passant square is one of its diagonals. Made once in a node at
// remaining depth 2 for all its children, which have the same entries but
// the mover, fewer enemy pieces, and one square emptied that may wake an
// entry. index: the list index of the side's piece on a square, read only
// where the side has a piece; a child's mover is entered at its square.
// White: the side is white (its list walked by white's capture layer).
template <bool White>
struct LiveEntries {
    unsigned live;
    std::uint16_t woken[100];  // by square: the entries left out that reach it
    sbyte index[100];
    bits::Bits lines[16];      // by prepare_on: each entry's lines up to their first piece
    HandedLines handed;        // read by prepare_on, set before it

    // The side's whole reach of entry e: its steps or whole lines, every
    // square for a pawn one step from its last rank.
    static bits::Bits whole(const Entry& e) { return White ? gen::WHITE_REACH(e) : gen::BLACK_REACH(e); }
    static constexpr sbyte PAWN = White ? WHITE_PAWN : BLACK_PAWN;

    // Enters all sixteen entries, of reach r (0 past the list's end),
    // against the enemy's squares: an entry is live when it reaches one,
    // else its squares wake it (out: the reach of each entry left out, 0 for
    // the others). Two entries at a time, without a branch.
    static DRAKO_INLINE unsigned enter_all(const bits::Bits* r, bits::Bits enemy, bits::Bits* out) {
#ifdef __SSE2__
        const __m128i e = _mm_set1_epi64x(static_cast<long long>(enemy)), zero = _mm_setzero_si128();
        unsigned missed = 0;
        for (int i = 0; i < 16; i += 2) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + i));
            __m128i z = _mm_cmpeq_epi32(_mm_and_si128(v, e), zero);
            z = _mm_and_si128(z, _mm_shuffle_epi32(z, _MM_SHUFFLE(2, 3, 0, 1)));  // both halves of a word
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_and_si128(v, z));
            missed |= static_cast<unsigned>(_mm_movemask_pd(_mm_castsi128_pd(z))) << i;
        }
        return ~missed & 0xFFFFu;
#else
        unsigned live = 0;
        for (int i = 0; i < 16; i++) {
            const bits::Bits hit = (r[i] & enemy) != 0;
            live |= static_cast<unsigned>(hit) << i;
            out[i] = r[i] & (hit - 1);
        }
        return live;
#endif
    }

    // Sixteen reach words of 0, stored without a string instruction.
    static void clear(bits::Bits* out) {
#ifdef __SSE2__
        for (int i = 0; i < 16; i += 2) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_setzero_si128());
#else
        for (int i = 0; i < 16; i++) out[i] = 0;
#endif
    }

    // woken from the reach of each entry left out; woken[0] is read for a
    // move that takes nothing en passant.
    void wake(const bits::Bits* out) {
        bits::square_masks(out, woken);
        woken[0] = 0;
#ifdef DRAKO_CHECK_INPLACE
        // The same table square by square.
        std::uint16_t plain[100] = {};
        for (int i = 0; i < 16; i++)
            for (bits::Bits q = out[i]; q; q &= q - 1)
                plain[bits::T.square[__builtin_ctzll(q)]] |= static_cast<std::uint16_t>(1u << i);
        for (int s = 0; s < 100; s++)
            if ((s == 0 || bits::T.bit[s]) && plain[s] != woken[s]) std::abort();
#endif
    }

    // From the side's list and the enemy's squares; reach: each entry's
    // lines up to their first piece (or beyond: more is only slower), or
    // nullptr for the whole lines.
    void prepare(const Entry* list, bits::Bits enemy, const bits::Bits* reach) {
        bits::Bits r[16], out[16];
        clear(r);
        for (int i = 0; i < (White ? ILB : ILC); i++) {
            index[list[i][1]] = static_cast<sbyte>(i);
            // A pawn that may step onto the last rank stays in; only a
            // pawn's whole reach can say so.
            r[i] = reach ? reach[i] : whole(list[i]);
            if (list[i][0] == PAWN && whole(list[i]) == ~bits::Bits{0}) r[i] = ~bits::Bits{0};
        }
        live = enter_all(r, enemy, out);
        wake(out);
    }

    // An entry's lines ending at the first square of all: a pawn's whole
    // reach is its diagonals, or every square one step from its last rank;
    // every other piece's steps are its attacks.
    static DRAKO_INLINE bits::Bits lines_on(const Entry& e, bits::Bits all) {
        return e[0] == PAWN ? whole(e) : bits::attacks<White ? WHITE_KING : BLACK_KING>(e[0], e[1], all);
    }

    // Every entry's lines_on, out of line: made once for many children.
    static __attribute__((noinline)) void all_lines(const Entry* list, bits::Bits all, bits::Bits* out) {
        for (int i = 0; i < (White ? ILB : ILC); i++) out[i] = lines_on(list[i], all);
    }

    // The same with each entry's lines ending at the first square of all,
    // from the lines handed down with the parent's move when there are.
    void prepare_on(const Entry* list, bits::Bits enemy, bits::Bits all) {
        bits::Bits out[16];
        clear(lines);  // all sixteen are read as one
        if (handed.lines) {
            const bits::Bits changed = handed.changed();
            for (int i = 0; i < (White ? ILB : ILC); i++) {
                const sbyte code = list[i][0];
                index[list[i][1]] = static_cast<sbyte>(i);
                const bits::Bits r =
                    handed.after(i, code, code >= (White ? WHITE_BISHOP : BLACK_BISHOP), list[i][1], changed, all);
#ifdef DRAKO_CHECK_INPLACE
                if (r != lines_on(list[i], all)) std::abort();
#endif
                lines[i] = r;
            }
        } else {
            for (int i = 0; i < (White ? ILB : ILC); i++) {
                index[list[i][1]] = static_cast<sbyte>(i);
                lines[i] = lines_on(list[i], all);
            }
        }
        live = enter_all(lines, enemy, out);
        wake(out);
    }
};
using BlackLive = LiveEntries<false>;
using WhiteLive = LiveEntries<true>;

#ifdef DRAKO_CHECK_INPLACE
// Every entry a LiveEntries leaves out of a node's list reaches no enemy
// piece on the node's board pl (its lines up to the first square of
// blockers), is no pawn that may step onto the last rank, and woken names
// it on every square it reaches; index names every entry on its square.
template <bool White>
inline void check_live(unsigned live, const std::uint16_t* woken, const sbyte* index, const sbyte* pl,
                       const Entry* list, bits::Bits enemy, bits::Bits blockers) {
    for (int i = 0; i < (White ? ILB : ILC); i++) {
        if (list[i][0] && index[list[i][1]] != i) std::abort();
        if (live >> i & 1) continue;
        if (list[i][0] && pl[list[i][1]] != list[i][0]) std::abort();
        if (LiveEntries<White>::whole(list[i]) == ~bits::Bits{0}) std::abort();
        const bits::Bits r = bits::attacks<White ? WHITE_KING : BLACK_KING>(list[i][0], list[i][1], blockers);
        if (r & enemy) std::abort();
        for (bits::Bits q = r; q; q &= q - 1)
            if (!(woken[bits::T.square[__builtin_ctzll(q)]] >> i & 1)) std::abort();
    }
}
#else
template <bool White>
inline void check_live(unsigned, const std::uint16_t*, const sbyte*, const sbyte*, const Entry*, bits::Bits,
                       bits::Bits) {}
#endif

// The distance discounts of a node at remaining depth 1 and of its leaves,
// (PLY - 1) / 2 and PLY / 2: PLY is at least 1 there, so both are shifts.
struct FrontierDists {
    int node, leaf;
};
DRAKO_INLINE FrontierDists frontier_dists() {
    const auto ply = static_cast<unsigned>(PLY);
    return {static_cast<int>((ply - 1) / 2), static_cast<int>(ply / 2)};
}

// What a white node at remaining depth 2 hands a black child for its
// leaves: white's entries that may take something, and the table that
// wakes the others.
struct GivenTakers {
    unsigned live;
    const std::uint16_t* woken;
    const sbyte* index;
    // The entries left out whose lines no square the parent's move changed
    // ends (idle), and every entry's reach on the parent's board.
    unsigned idle;
    const bits::Bits* reach;
    FrontierDists dists;
};

// What a black node at remaining depth 2 hands a white child for its
// selective generator: black's attack map, white's part of the setting, and
// the squares of white pieces the move took; for the leaves, black's
// entries that may take something and the parent's copy of the board, on
// which the child makes its replies in place and takes them back.
struct GivenSetting {
    FrontierDists dists;
    bits::Bits black_map;
    const SelectiveWhite* white;
    bits::Bits gone;
    unsigned black_live;
    const std::uint16_t* black_woken;
    const sbyte* black_index;
    sbyte* board;
};

#ifdef DRAKO_CHECK_INPLACE
// A leaf of a node at remaining depth 1 (White: white's) searched on the
// board alone over the enemy's entries that may take gives the answer, the
// nodes and the captures scored of the plain leaf: the reply made on copies
// of the board and the enemy's list and every entry walked. Counters are
// put back after.
template <bool White>
inline void check_leaf(int g, long long nodes, long scored, const sbyte* spl, const Entry* sbp,
                       const Entry* scp, const sbyte* swyj, sbyte x1, sbyte x2, int d, int dist,
                       int leaf_dist, int alfa, int beta) {
    sbyte pl[100];
    Entry enemy_list[16];
    std::memcpy(pl, spl, sizeof pl);
    std::memcpy(enemy_list, White ? scp : sbp, sizeof enemy_list);
    bits::Bits white, black;
    bits::board_occupancy(spl, white, black);
    const LeafMove m = White ? leaf_make_b(pl, enemy_list, sbp, swyj, x1, x2)
                             : leaf_make_c(pl, enemy_list, scp, swyj, x1, x2);
    const int e = m.f == 0 ? d : d + m.f - (m.f / 100) * dist;
    const bits::Bits own = White ? white : black, enemy = White ? black : white;
    const bits::Bits movers = (own & ~bits::T.bit[m.from]) | bits::T.bit[x2];
    const bits::Bits rest = enemy & ~(bits::T.bit[x2] | bits::T.bit[m.passed]);
    const long long n0 = NODES;
    const long l0 = L;
    const int plain =
        White ? capture_layer_c(0, capture_gains(leaf_dist), leaf_dist, pl, enemy_list, (1u << ILC) - 1, m.ep,
                                x1 == KROLB ? x2 : sbp[KROLB][1], movers, movers | rest, e, alfa, beta, false)
              : capture_layer_b(0, capture_gains(leaf_dist), leaf_dist, pl, enemy_list, (1u << ILB) - 1, m.ep,
                                x1 == KROLC ? x2 : scp[KROLC][1], movers, movers | rest, e, alfa, beta, false);
    const bool same = plain == g && NODES - n0 == nodes && L - l0 == scored;
    NODES = n0;
    L = l0;
    // A search stopped meanwhile answers 0 and is thrown away.
    if (!same && !STOP.load()) std::abort();
}
#endif

// The selective setting of each child of a black node at remaining depth 2,
// for the white node below. Black's attack map: each piece's part is made
// once, and a child makes again only its mover's and those of the sliders
// whose lines pass a square the move emptied or filled. White's part is the
// same for every child but for a piece taken.
struct ChildSettings {
    bits::Bits part[16];
    bits::Bits others[16];    // every part but entry i's and the sliders'
    bits::Bits sliders_but[16];  // every slider's part but entry i's
    bits::Bits blockers = 0;  // the node's occupied squares, the white king's excepted
    unsigned sliders = 0;
    bool ready = false;
    HandedLines handed;         // read by prepare, set before it
    SelectiveWhite white_part;  // shared by every child

    // Every black entry's part against blockers, out of line: made once for
    // many children.
    static __attribute__((noinline)) void all_parts(const Entry* scp, bits::Bits blockers, bits::Bits* out) {
        for (int i = 0; i < ILC; i++) out[i] = bits::attacks<BLACK_KING>(scp[i][0], scp[i][1], blockers);
    }

    // Entry i's part, from the parts handed down with the parent's move
    // when there are (changed: the move's squares).
    DRAKO_INLINE bits::Bits part_of(const Entry* scp, int i, bits::Bits changed) const {
        const sbyte code = scp[i][0];
        if (!handed.lines) return bits::attacks<BLACK_KING>(code, scp[i][1], blockers);
        const bits::Bits r = handed.after(i, code, code >= BLACK_BISHOP, scp[i][1], changed, blockers);
#ifdef DRAKO_CHECK_INPLACE
        if (r != bits::attacks<BLACK_KING>(code, scp[i][1], blockers)) std::abort();
#endif
        return r;
    }

    // From the node's lists and its occupied squares (all); given: white's
    // part on the parent's board, or nullptr.
    inline __attribute__((always_inline)) void prepare(const Entry* sbp, const Entry* scp, bits::Bits all,
                                                       const SelectiveWhite* given) {
        if (given) white_after(*given);
        else PRZEDOSTATNIEB_WHITE(sbp, white_part);
#ifdef DRAKO_CHECK_INPLACE
        check_white(sbp);
#endif
        blockers = all & ~bits::T.bit[sbp[KROLB][1]];
        const bits::Bits changed = handed.changed();
        const int n = ILC;
        // The parts of the other pieces but sliders, and of the other
        // sliders: those before entry i, then those after it.
        bits::Bits before = 0, sliders_before = 0;
        for (int i = 0; i < n; i++) {
            const sbyte code = scp[i][0];
            part[i] = part_of(scp, i, changed);
            others[i] = before;
            sliders_but[i] = sliders_before;
            if (code >= BLACK_BISHOP) {
                sliders |= 1u << i;
                sliders_before |= part[i];
            } else {
                before |= part[i];
            }
        }
        bits::Bits after = 0, sliders_after = 0;
        for (int i = n - 1; i >= 0; i--) {
            others[i] |= after;
            sliders_but[i] |= sliders_after;
            (sliders >> i & 1 ? sliders_after : after) |= part[i];
        }
        ready = true;
    }

    // White's part after the parent's move, from the parent's: every kind
    // keeps its entries, and only the mover's kind moves a square.
    DRAKO_INLINE void white_after(const SelectiveWhite& w) {
        using bits::T;
        white_part = w;
        const bits::Bits from = T.bit[handed.from], step = from | T.bit[handed.to];
        SelectiveWhite& n = white_part;
        const auto move = [from, step](bits::Bits& k) { k ^= step & (bits::Bits{0} - ((k & from) != 0)); };
        move(n.queens);
        move(n.rooks);
        move(n.bishops);
        move(n.knights);
        move(n.pawns);
        n.pieces = n.queens | n.rooks | n.bishops | n.knights | n.pawns;
        n.diagonal = n.queens | n.bishops;
        n.line = n.queens | n.rooks;
        n.pawn_reach = ((n.pawns & ~bits::FILE_A) << 7) | ((n.pawns & ~bits::FILE_H) << 9);
    }

#ifdef DRAKO_CHECK_INPLACE
    // White's part is the one made from the node's list.
    void check_white(const Entry* sbp) const {
        SelectiveWhite f;
        PRZEDOSTATNIEB_WHITE(sbp, f);
        const SelectiveWhite& w = white_part;
        if (std::memcmp(f.kind, w.kind, sizeof f.kind) != 0 || f.queens != w.queens || f.rooks != w.rooks ||
            f.bishops != w.bishops || f.knights != w.knights || f.pawns != w.pawns || f.pieces != w.pieces ||
            f.diagonal != w.diagonal || f.line != w.line || f.pawn_reach != w.pawn_reach)
            std::abort();
    }
#endif

    // The map after black's move x1 from one square to another (the child's
    // list ncp; passed: the square of a pawn taken en passant, or 0).
    inline __attribute__((always_inline)) bits::Bits child(const Entry* scp, const Entry* ncp, sbyte x1, int from, int to,
                            int passed) const {
        using bits::T;
        const bits::Bits changed = T.bit[from] | T.bit[to] | T.bit[passed];
        const bits::Bits b = (blockers & ~(T.bit[from] | T.bit[passed])) | T.bit[to];
        bits::Bits m = bits::attacks<BLACK_KING>(ncp[x1][0], to, b) | others[x1];
        // No other slider reached a changed square: their parts stand.
        if (!(sliders_but[x1] & changed)) return m | sliders_but[x1];
        for (unsigned r = sliders & ~(1u << x1); r; r &= r - 1) {
            const int i = __builtin_ctz(r);
            bits::Bits p = part[i];
            if (p & changed) p = lines_after(p, scp[i][1], from, to, passed, b);
            m |= p;
        }
        return m;
    }

};

// The enemy entries a reply's leaf walks: those that may take anything and
// those a square the reply changed wakes. The enemy's list keeps a piece the
// reply takes (VICTIM: the enemy's colour bit), so its entry is left out.
template <int VICTIM>
DRAKO_INLINE unsigned reply_takers(unsigned live, const std::uint16_t* woken, const sbyte* index, const BoardMove& m) {
    unsigned takers = live | woken[m.to] | woken[m.passed] | (m.ep < 0 ? 0u : woken[m.ep]);
    if (m.victim & VICTIM) takers &= ~(1u << index[m.to]);
    else if (m.passed) takers &= ~(1u << index[m.passed]);
    return takers;
}

// A white node of remaining depth 1. Its replies are made in place on the
// board alone and searched by the capture layer inline, which finds a reply
// that leaves the king to be taken by itself (watching the king first costs
// more than the few such replies it would save). With killers, the killers
// the selective generator would list come first in slot order, so they are
// asked of the generator's setting and tried before the list is made; a
// cutoff among them saves the list. Otherwise the list is made and its killer scan run
// again over the moves already tried, which leaves every later move where
// the plain scan puts it.
// white, black: the board's occupied squares, from the parent. Given: the
// node is laid inline in black's node at remaining depth 2, which hands it
// what it kept (given), so that most nodes, which make one killer and
// return, cost no call and read the parent's values where they are;
// otherwise frontier_b enters it with nothing kept.
template <bool Given>
DRAKO_INLINE int frontier_b_at(const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj, int d,
                               int alfa, int beta, bits::Bits white, bits::Bits black,
                               const GivenSetting* given) {
    check_occupancy(spl, white, black);
    NODES++;
    if (STOP.load(std::memory_order_relaxed)) [[unlikely]] return 0;
    const FrontierDists dists = Given ? given->dists : frontier_dists();
    const int dist = dists.node, leaf_dist = dists.leaf;
    const int* const leaf_gain = capture_gains(leaf_dist);

    // Quiet moves go straight after room for every capture, the captures
    // just before them (put_before may write up to 8 entries before).
    Entry list[8 + MAX_CAPTURES + MAX_MOVES];
    Entry* ru = list + 8;
    int total = 0;
    const bool killers = Given || PLY > 2;  // a parent keeps a setting only when PLY > 2
    Selective sel;
    const bits::Bits own = white, enemy = black;
    if (!killers) {
        total = SEGREGUJB(-2, spl, sbp, scp, ru, swyj);
        if (total == -1) return 10000 + 1;
        if (total == 0) return d;
    } else {
        if constexpr (Given) {
            PRZEDOSTATNIEB_SETUP(sbp, scp, own, enemy, given->black_map, *given->white, given->gone, sel);
            check_setting(sel, spl, sbp, scp, swyj);
        } else {
            PRZEDOSTATNIEB_SETUP(spl, sbp, scp, swyj, sel);
        }
        if (sel.king_taken) return 10000 + 1;
    }

    // The replies are made on the parent's copy, or on one of their own.
    sbyte copy[100];
    sbyte* pl = Given ? given->board : copy;
    if constexpr (!Given) std::memcpy(copy, spl, sizeof copy);
#ifdef DRAKO_CHECK_INPLACE
    sbyte before[100];
    std::memcpy(before, spl, sizeof before);
#endif
    const int king = sbp[KROLB][1];
    Entry* row = KILB[1];
    BlackLive made;  // without a parent's
    if constexpr (!Given) made.prepare(scp, own, nullptr);
    const unsigned live = Given ? given->black_live : made.live;
    const std::uint16_t* woken = Given ? given->black_woken : made.woken;
    const sbyte* index = Given ? given->black_index : made.index;
    check_live<false>(live, woken, index, spl, scp, own, (own | enemy) & ~bits::T.bit[sbp[KROLB][1]]);

    // White's reply (x1, x2) searched to the horizon.
    const auto reply = [&](sbyte x1, sbyte x2) __attribute__((always_inline)) {
        const BoardMove m = board_make_b(pl, sbp, swyj, x1, x2);
        const int e = m.f == 0 ? d : d + m.f - (m.f / 100) * dist;
        const bits::Bits movers = (own & ~bits::T.bit[m.from]) | bits::T.bit[x2];
        const bits::Bits rest = enemy & ~(bits::T.bit[x2] | bits::T.bit[m.passed]);
        const unsigned takers = reply_takers<16>(live, woken, index, m);
#ifdef DRAKO_CHECK_INPLACE
        const long long nodes = NODES;
        const long l = L;
#endif
        const int g = capture_layer_c(0, leaf_gain, leaf_dist, pl, scp, takers, m.ep, x1 == KROLB ? x2 : king, movers,
                                      movers | rest, e, alfa, beta, false);
        board_unmake_b(pl, m);
#ifdef DRAKO_CHECK_INPLACE
        check_restored(pl, before, scp, scp, 0);
        check_leaf<true>(g, NODES - nodes, L - l, before, sbp, scp, swyj, x1, x2, d, dist, leaf_dist, alfa, beta);
#endif
        return g;
    };

    // One site searches every reply, the held killers first and then the
    // list, so that the reply's code is laid down once in the parent.
    int b = 0, k = 0;
    bool listing = !killers;
    sbyte held[4];  // the slots whose killer the list holds
    for (;;) {
        sbyte x1, x2;
        if (!listing) {
            while (k < 4 && !PRZEDOSTATNIEB_LISTS(spl, sbp, swyj, sel, row[k][0], row[k][1])) k++;  // nor an empty slot
            if (k == 4) {
                listing = true;
                Entry captures[8 + MAX_CAPTURES];
                Entry* quiet = list + 8 + MAX_CAPTURES;
                int ilb = 0;
                const int n = PRZEDOSTATNIEB(spl, sbp, sel, quiet, captures + 8, swyj, &ilb);
                ru = quiet - ilb;
                put_before(captures + 8, ilb, quiet);
                total = n + ilb;
                if (total == 0) return d;
                check_held_killers(row, 4, held, b, ru, total);
                held_killers_to_front(row, held, b, ru, total);
#ifdef DRAKO_CHECK_INPLACE
                // The scan must have found exactly the killers tried.
                if (n == -1) std::abort();
                for (int r = 0, slot = 0; r < b; r++, slot++) {
                    while (row[slot][1] == 0 || !PRZEDOSTATNIEB_LISTS(spl, sbp, swyj, sel, row[slot][0], row[slot][1]))
                        slot++;
                    if (ru[r][0] != row[slot][0] || ru[r][1] != row[slot][1]) std::abort();
                }
#endif
                continue;
            }
            x1 = row[k][0];
            x2 = row[k][1];
        } else {
            if (b >= total) break;
            x1 = ru[b][0];
            x2 = ru[b][1];
        }
        const int g = reply(x1, x2);
        if (g >= beta) {
            L2 += b + 1;
            if (killers) killer_update(row, 4, x1, x2);
            return g;
        }
        if (g > alfa) alfa = g;
        if (!listing) held[b] = static_cast<sbyte>(k++);
        b++;
    }
    L1 += total + 1;
    return alfa;
}

// frontier_b entered from the root's ordering or a search of depth 1, with
// nothing kept by a parent.
__attribute__((noinline)) int frontier_b(const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj,
                                         int d, int alfa, int beta, bits::Bits white, bits::Bits black) {
    return frontier_b_at<false>(spl, sbp, scp, swyj, d, alfa, beta, white, black, nullptr);
}

// Black's twin of frontier_b; black's moves come from the inner-ply
// generator. With killers, the killers that black's list holds come first
// in slot order, so they are asked of the position directly and tried
// before the list is made; a cutoff among them saves the list. Otherwise the
// list is made and its killer scan run again over the moves already tried,
// which leaves every later move where the plain scan puts it. white, black:
// the board's occupied squares, from the parent; king_safe: the parent has
// shown that black cannot take the white king; given: white's entries that
// may take, from the parent (nullptr: made here). Replies are made on the
// board alone, pl, the caller's copy, and taken back: white's list keeps a
// piece a reply takes, and its entry is left out of the walk. Given: the
// node is laid inline in white's node at remaining depth 2, which hands it
// what it kept, so that most nodes, which make one killer and return, cost
// no call; otherwise frontier_c enters it with nothing kept.
template <bool Given>
DRAKO_INLINE int frontier_c_at(sbyte* pl, const Entry* sbp, const Entry* scp, const sbyte* swyj, int d, int alfa,
                               int beta, bits::Bits white, bits::Bits black, bool king_safe,
                               const GivenTakers* given) {
    const sbyte* spl = pl;  // the node's position, read between replies
    check_occupancy(spl, white, black);
    NODES++;
    if (STOP.load(std::memory_order_relaxed)) [[unlikely]] return 0;
    const FrontierDists dists = Given ? given->dists : frontier_dists();
    const int dist = dists.node, leaf_dist = dists.leaf;
    const int* const leaf_gain = capture_gains(leaf_dist);

    // Quiet moves go straight after room for every capture, the captures
    // just before them (put_before may write up to 8 entries before).
    Entry list[8 + MAX_CAPTURES + MAX_MOVES];
    Entry* ru = list + 8;
    int total = 0;
    const bool killers = Given || PLY > 2;  // a parent hands its tables only when PLY > 2
    const bits::Bits own = black, enemy = white;
    if (!killers) {
        total = SEGREGUJC(-2, spl, sbp, scp, ru, swyj);
        if (total == -1) return -10000 - 1;
        if (total == 0) return 0;  // unlike white, no move scores 0 here
    } else if (!king_safe && gen::reaches<16>(spl, own | enemy, own, sbp[KROLB][1])) {
        return -10000 - 1;  // what the generator would say first
    }
#ifdef DRAKO_CHECK_INPLACE
    if (king_safe && reaches<16>(spl, sbp[KROLB][1])) std::abort();
#endif

#ifdef DRAKO_CHECK_INPLACE
    sbyte before[100];
    std::memcpy(before, spl, sizeof before);
#endif
    const int king = scp[KROLC][1];
    Entry* row = KILC[1];
    // The king watch is made at the second made reply: most nodes end at
    // their first, whose leaf finds a king capture by itself.
    KingWatch w;
    bool watched = false, made_before = false;
    WhiteLive table;  // without a parent's
    if constexpr (!Given) table.prepare(sbp, own, nullptr);
    const unsigned live = Given ? given->live : table.live;
    const std::uint16_t* woken = Given ? given->woken : table.woken;
    const sbyte* index = Given ? given->index : table.index;
    check_live<true>(live, woken, index, spl, sbp, own, own | enemy);

    // White's standing captures, made at the first quiet reply of the list.
    StandingCaptures standing;
    bool listing = !killers, have_standing = false;  // listing: the list's replies, past the killers

    // Black's reply (x1, x2) made and searched to the horizon.
    const auto made = [&](sbyte x1, sbyte x2) __attribute__((always_inline)) {
        const sbyte code = scp[x1][0];
        KingTest kt = KingTest::Unknown;
        if (watched || made_before) {
            if (!watched) watch_king<8>(spl, own | enemy, enemy, king, w);
            watched = true;
            if (code != BLACK_KING && !(code == BLACK_PAWN && x2 == swyj[2]))
                kt = king_test<8>(w, spl, scp[x1][1], x2);
        }
        made_before = true;
        if (kt == KingTest::Taken) {
            NODES++;
            return STOP.load(std::memory_order_relaxed) ? 0 : 10000;
        }
        const BoardMove m = board_make_c(pl, scp, swyj, x1, x2);
        const int e = m.f == 0 ? d : d + m.f - (m.f / 100) * dist;
        const bits::Bits movers = (own & ~bits::T.bit[m.from]) | bits::T.bit[x2];
        const bits::Bits rest = enemy & ~(bits::T.bit[x2] | bits::T.bit[m.passed]);
        const unsigned takers = reply_takers<8>(live, woken, index, m);
#ifdef DRAKO_CHECK_INPLACE
        const long long nodes = NODES;
        const long l = L;
#endif
        const int g = capture_layer_b(0, leaf_gain, leaf_dist, pl, sbp, takers, m.ep, x1 == KROLC ? x2 : king, movers,
                                      movers | rest, e, alfa, beta, kt == KingTest::Safe);
        board_unmake_c(pl, m);
#ifdef DRAKO_CHECK_INPLACE
        check_restored(pl, before, sbp, sbp, 0);
        check_leaf<false>(g, NODES - nodes, L - l, before, sbp, scp, swyj, x1, x2, d, dist, leaf_dist, alfa, beta);
#endif
        return g;
    };

    // Black's reply (x1, x2) searched to the horizon: in the list, a quiet
    // reply that leaves white's captures standing is answered from them.
    const auto reply = [&](sbyte x1, sbyte x2) __attribute__((always_inline)) {
        if (listing && spl[x2] == EMPTY) {
            if (!have_standing)
                standing.build(spl, sbp, own, own | enemy, king, d, leaf_dist, Given ? given->reach : nullptr,
                               Given ? given->idle : 0u, swyj[2]);
            have_standing = true;
            if (standing.keeps(scp[x1][0], scp[x1][1], x2)) {
#ifdef DRAKO_CHECK_INPLACE
                // The answer and the counters are those of the reply made.
                const long long nodes = NODES;
                const long l = L;
                const int fast = standing.answer(d, alfa, beta);
                const long long fast_nodes = NODES;
                const long fast_l = L;
                NODES = nodes;
                L = l;
                const int slow = made(x1, x2);
                if (!STOP.load() && (slow != fast || NODES != fast_nodes || L != fast_l)) std::abort();
                return slow;
#else
                return standing.answer(d, alfa, beta);
#endif
            }
        }
        return made(x1, x2);
    };

    // One site searches every reply, the held killers first and then the
    // list, so that the reply's code is laid down once in the parent.
    int b = 0, k = 0;
    sbyte held[4];  // the slots whose killer the list holds
    for (;;) {
        sbyte x1, x2;
        if (!listing) {
            while (k < 4 && !gen::lists_black(spl, scp, swyj, own | enemy, row[k][0], row[k][1])) k++;  // nor an empty slot
            if (k == 4) {
                listing = true;
                Entry captures[8 + MAX_CAPTURES];
                Entry* quiet = list + 8 + MAX_CAPTURES;
                int ilb = 0;
                const int n = SUPERRUCHYC(spl, scp, quiet, captures + 8, swyj, &ilb);
                ru = quiet - ilb;
                put_before(captures + 8, ilb, quiet);
                total = n + ilb;
                if (total == 0) return 0;
                check_held_killers(row, 4, held, b, ru, total);
                held_killers_to_front(row, held, b, ru, total);
#ifdef DRAKO_CHECK_INPLACE
                // The scan must have found exactly the killers tried.
                if (n == -1) std::abort();
                for (int r = 0, slot = 0; r < b; r++, slot++) {
                    while (row[slot][1] == 0 || !gen::lists_black(spl, scp, swyj, row[slot][0], row[slot][1])) slot++;
                    if (ru[r][0] != row[slot][0] || ru[r][1] != row[slot][1]) std::abort();
                }
#endif
                continue;
            }
            x1 = row[k][0];
            x2 = row[k][1];
        } else {
            if (b >= total) break;
            x1 = ru[b][0];
            x2 = ru[b][1];
        }
        const int g = reply(x1, x2);
        if (g <= alfa) {
            L2 += b + 1;
            if (killers) killer_update(row, 4, x1, x2);
            return g;
        }
        if (g < beta) beta = g;
        if (!listing) held[b] = static_cast<sbyte>(k++);
        b++;
    }
    L1 += total + 1;
    return beta;
}

// frontier_c entered from a search of depth 1 or the root's ordering, with
// nothing kept by a parent; pl: a copy of the board it may make replies on.
__attribute__((noinline)) int frontier_c(sbyte* pl, const Entry* sbp, const Entry* scp, const sbyte* swyj, int d,
                                         int alfa, int beta, bits::Bits white, bits::Bits black, bool king_safe) {
    return frontier_c_at<false>(pl, sbp, scp, swyj, d, alfa, beta, white, black, king_safe, nullptr);
}

// The terms a node worked out for the child it is about to search, taken by
// that child alone (its remaining depth tells it from the nodes the move
// ordering searches first); none otherwise.
struct HandedTerms {
    const PawnTerms* pawns;
    const PieceTerms* pieces;
    int ply;
};
HandedTerms HANDED{nullptr, nullptr, 0};

// How a child's terms follow from its parent's: as they are or with the
// change of a pawn's step along its file or other move, a piece taking a
// pawn or a king leaving its file; any other child is scored whole.
enum class Change { Whole, Kept, PawnStep, PawnMove, TakesPawn, KingFile };
struct ChildChange {
    Change kind;
    int from, taken;  // taken: the pawn a pawn's move takes, 0 for none
};

// The positional evaluation a node at remaining depth 2 adds for each child:
// the pawn terms of the node's position are scored once and kept for every
// child whose move leaves them alone, and such a child's piece terms are the
// node's with the mover's, the victim's and the rooks' changes. A child made
// by a pawn's move takes the node's pawn terms with that pawn's and its
// victim's changes, and the node's piece terms but those reading a square
// the move changed; so do a child made by a piece taking a pawn and one made
// by a king leaving its file. Any other child is scored whole. A node above
// remaining depth 2 works out each child's terms the same way from its own
// and hands them down, so only the first node below the root scores its own.
struct ChildEvaluation {
    const PawnTerms* pawns;    // the node's, worked out here or handed down
    const PieceTerms* pieces;  // split for the children's changes
    bool have_entries = false;
    unsigned entries = 0;  // list indexes of the mover's pawn index array
    PawnTerms own_pawns;
    PieceTerms own_pieces;
    PawnTerms child_pawns;  // above remaining depth 2: of the child searched
    PieceTerms child_pieces;

    // Takes the terms the parent handed down, if any.
    explicit ChildEvaluation(sbyte ply) {
        const bool mine = HANDED.ply == ply;
        pawns = mine ? HANDED.pawns : nullptr;
        pieces = mine ? HANDED.pieces : nullptr;
        HANDED = {nullptr, nullptr, 0};
    }

    // The node's terms, worked out at the first child that needs them: the
    // parent hands down both or neither, so one test serves both.
    inline __attribute__((always_inline)) void ready(const sbyte* spl, const Entry* sbp, const Entry* scp) {
        if (!pieces) [[unlikely]] {
            OCPOZ_PIONY(sbp, scp, own_pawns);
            pawns = &own_pawns;
            OCPOZ_FIGURY_SPLIT(spl, sbp, scp, own_pawns, own_pieces);
            pieces = &own_pieces;
        }
    }

    // Which way the child made by the move of list entry x1 (white's when
    // white) to x2 follows from the node: a pawn's promotion or a queen taken
    // (perhaps a promoted pawn) is scored whole.
    inline __attribute__((always_inline)) ChildChange change(bool white, const sbyte* spl, const Entry* sbp,
                                                             const Entry* scp, const sbyte* swyj, sbyte x1,
                                                             sbyte x2) {
        const Entry* list = white ? sbp : scp;
        const sbyte mover = list[x1][0];
        const int from = list[x1][1];
        const sbyte victim = spl[x2];
        if (mover == (white ? WHITE_PAWN : BLACK_PAWN)) {
            // A push of one or two squares from ranks 2..7 short of the last
            // rank stays on the file within ranks 2..7 (terms::pawn_step).
            const int ahead = white ? x2 - from : from - x2;
            const bool pushed = victim == EMPTY && (ahead == 10 || ahead == 20);
            int taken = 0;
            if (white) {
                if (x2 >= 81 || victim == BLACK_QUEEN) return {Change::Whole, from, 0};
                if (pushed && from >= 21) return {Change::PawnStep, from, 0};
                if (victim == BLACK_PAWN) taken = x2;
                else if (victim == EMPTY && swyj[3] == x2 && spl[x2 - 10] == BLACK_PAWN) taken = x2 - 10;
            } else {
                if (x2 <= 18 || victim == WHITE_QUEEN) return {Change::Whole, from, 0};
                if (pushed && from <= 78) return {Change::PawnStep, from, 0};
                if (victim == WHITE_PAWN) taken = x2;
                else if (victim == EMPTY && swyj[2] == x2 && spl[x2 + 10] == WHITE_PAWN) taken = x2 + 10;
            }
            return {Change::PawnMove, from, taken};
        }
        bool pawn_entry = false;
        if ((mover & 7) == 5) {
            if (!have_entries) entries = white ? pawn_entries(PIONB, ILEPB) : pawn_entries(PIONC, ILEPC);
            have_entries = true;
            pawn_entry = (entries >> x1) & 1;
        }
        if (keeps_pawn_terms(mover, pawn_entry, from, x2, victim)) return {Change::Kept, from, 0};
        if (victim == (white ? BLACK_PAWN : WHITE_PAWN) && keeps_pawn_terms(mover, pawn_entry, from, x2, EMPTY))
            return {Change::TakesPawn, from, 0};
        if ((mover & 7) == 0 && (victim & 7) != 1 && (victim & 7) != 5)  // a king to another file
            return {Change::KingFile, from, 0};
        return {Change::Whole, from, 0};
    }

    inline __attribute__((always_inline)) int score(bool white, const sbyte* spl,
                                                    const Entry* sbp, const Entry* scp,
                                                    const sbyte* swyj, const sbyte* npl,
                                                    const Entry* nbp, const Entry* ncp, sbyte x1,
                                                    sbyte x2) {
        const ChildChange c = change(white, spl, sbp, scp, swyj, x1, x2);
        if (c.kind == Change::Whole) return OCPOZ(npl, nbp, ncp);
        ready(spl, sbp, scp);
        const PawnTerms& p = *pawns;
        const PieceTerms& t = *pieces;
        PawnTerms after;
        int e;
        switch (c.kind) {
            case Change::Kept:
                e = p.score + terms::figury_after(t, spl, npl, nbp, ncp, p, white, x1, c.from, x2);
                break;
            case Change::PawnStep:
                e = white ? terms::pawn_step_child<true>(t, p, npl, nbp, ncp, c.from, x2)
                          : terms::pawn_step_child<false>(t, p, npl, nbp, ncp, c.from, x2);
                break;
            case Change::PawnMove:
                OCPOZ_PIONY_AFTER(p, white, c.from, x2, c.taken, nbp, ncp, after);
                e = after.score + OCPOZ_FIGURY_PAWN(t, spl, npl, nbp, ncp, p, after, c.from, x2, c.taken);
                break;
            case Change::TakesPawn:
                OCPOZ_PIONY_LOSS(p, !white, x2, nbp, ncp, after);
                e = after.score + OCPOZ_FIGURY_TAKING(t, npl, nbp, ncp, p, after, white, x1, c.from, x2);
                break;
            default:  // Change::KingFile
                OCPOZ_PIONY_KING(p, white, c.from, nbp, ncp, after);
                e = after.score + OCPOZ_FIGURY_AFTER(t, spl, npl, nbp, ncp, after, white, x1, c.from, x2);
                break;
        }
        check_score(e, npl, nbp, ncp);
        return e;
    }

    // Above remaining depth 2: works out the terms of the child made by the
    // move of list entry x1 to x2 from the node's and hands them to it (at
    // remaining depth ply).
    inline __attribute__((always_inline)) void hand_down(bool white, const sbyte* spl, const Entry* sbp,
                                                         const Entry* scp, const sbyte* swyj, const sbyte* npl,
                                                         const Entry* nbp, const Entry* ncp, sbyte x1, sbyte x2,
                                                         int ply) {
        const ChildChange c = change(white, spl, sbp, scp, swyj, x1, x2);
        const PawnTerms* given = &child_pawns;
        if (c.kind == Change::Whole) {
            OCPOZ_PIONY(nbp, ncp, child_pawns);
            OCPOZ_FIGURY_SPLIT(npl, nbp, ncp, child_pawns, child_pieces);
        } else {
            ready(spl, sbp, scp);
            const PawnTerms& p = *pawns;
            const PieceTerms& t = *pieces;
            switch (c.kind) {
                case Change::Kept:
                    given = &p;
                    OCPOZ_FIGURY_SPLIT_AFTER(t, spl, npl, nbp, ncp, p, white, x1, c.from, x2, child_pieces);
                    break;
                case Change::PawnStep:
                case Change::PawnMove:
                    OCPOZ_PIONY_AFTER(p, white, c.from, x2, c.taken, nbp, ncp, child_pawns);
                    OCPOZ_FIGURY_SPLIT_PAWN(t, spl, npl, nbp, ncp, p, child_pawns, c.from, x2, c.taken, child_pieces);
                    break;
                case Change::TakesPawn:
                    OCPOZ_PIONY_LOSS(p, !white, x2, nbp, ncp, child_pawns);
                    OCPOZ_FIGURY_SPLIT_TAKING(t, npl, nbp, ncp, p, child_pawns, white, x1, c.from, x2, child_pieces);
                    break;
                default:  // Change::KingFile
                    OCPOZ_PIONY_KING(p, white, c.from, nbp, ncp, child_pawns);
                    OCPOZ_FIGURY_SPLIT_AFTER(t, spl, npl, nbp, ncp, child_pawns, white, x1, c.from, x2, child_pieces);
                    break;
            }
        }
        check_terms(*given, child_pieces, npl, nbp, ncp);
        HANDED = {given, &child_pieces, ply};
    }
};

template <bool Two>
int inner_c(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj, int d,
            int alfa, int beta, bits::Bits white, bits::Bits black);

// A white node of remaining depth 2 or more: full move lists with killers
// in the inner plies, every child made in place on one copy of the node's
// position, and the positional score added below remaining depth 2. In the
// inner plies the killers the list would hold come first in slot order, so
// they are asked of the position and searched before the list is made; a
// cutoff among them saves the list. Otherwise the list is made and its
// killer scan run again over the moves already searched, which leaves every
// later move where the plain scan puts it. Two: the node is at remaining
// depth 2 (ply 2), its children at depth 1; white, black: its occupied
// squares, which each child is handed with the move applied.
template <bool Two>
int inner_b(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj, int d,
            int alfa, int beta, bits::Bits white, bits::Bits black) {
    check_occupancy(spl, white, black);
    // The lines the parent handed down, taken by this node alone.
    const HandedLines handed = Two ? HANDED_LINES : HandedLines{nullptr, 0, 0, 0};
    if constexpr (Two) HANDED_LINES.lines = nullptr;
    NODES++;
    if (STOP.load(std::memory_order_relaxed)) [[unlikely]] return 0;
    const int dist = (PLY - ply) / 2;
    // What the black nodes below read of PLY, once for all children.
    const FrontierDists below = frontier_dists();
    const bool shallow = PLY <= 2;

    Entry list[MAX_CAPTURES + MAX_MOVES];
    Entry* ru = list;
    int total = 0;
    const bool killers = ply < PLY - 1;
    if (!killers) {
        total = SEGREGUJB(static_cast<sbyte>(ply - 3), spl, sbp, scp, ru, swyj);
        if (total == -1) return 10000 + ply;
        if (total == 0) return 0;
    } else {
        if (gen::reaches<8>(spl, white | black, white, scp[KROLC][1])) return 10000 + ply;  // what the generator would say first
    }

    // The children are made in place on one copy of the node's position.
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    inner_copy(spl, sbp, scp, swyj, npl, nbp, ncp, nwyj);
    Entry* row = KILB[ply];
    const int slots = ply + 3;
    ChildEvaluation child_eval(ply);
    // At remaining depth 2, what black's pieces aim at the white king: a
    // child the watch finds safe need not be asked whether black takes it.
    KingWatch w;
    if constexpr (Two) watch_king<16>(spl, white | black, black, sbp[KROLB][1], w);
    // At remaining depth 2, white's entries that may take in the leaves
    // below, made at the first child.
    WhiteLive takers;
    takers.handed = handed;
    bool have_takers = false;
    // Above remaining depth 2, black's parts for the children at remaining
    // depth 2, made at the first of them.
    bits::Bits black_parts[16];
    SelectiveWhite white_part;
    bool have_parts = false;
    // White's move (x1, x2) searched below.
    const auto child = [&](sbyte x1, sbyte x2) __attribute__((always_inline)) {
        const InnerMove m = inner_make_b(npl, nbp, ncp, nwyj, swyj[3], x1, x2);
        check_inner_make(true, m, spl, sbp, scp, swyj, npl, nbp, ncp, nwyj, x1, x2);
        int e = m.f == 0 ? d : d + m.f - (m.f / 100) * dist;
        int g;
        if constexpr (Two) {
            e += child_eval.score(true, spl, sbp, scp, swyj, npl, nbp, ncp, x1, x2);
            if (shallow) {
                g = OBLICZC(1, npl, nbp, ncp, nwyj, e, alfa, beta);
            } else {
                const bits::Bits moved = (white & ~bits::T.bit[m.from]) | bits::T.bit[x2];
                const bits::Bits left = black & ~(bits::T.bit[x2] | bits::T.bit[m.passed]);
                const sbyte code = sbp[x1][0];
                const bool safe = code != WHITE_KING && !(code == WHITE_PAWN && x2 == swyj[3]) &&
                                  king_test<16>(w, spl, m.from, x2) == KingTest::Safe;
                if (!have_takers) takers.prepare_on(sbp, black, white | black);
                have_takers = true;
                takers.index[x2] = x1;  // no other child reads that square's entry
                // A line through the square the mover left may now reach a black piece.
                const unsigned live = takers.live | takers.woken[m.from] | 1u << x1;
                // The mover's square ends the lines of the entries woken there.
                const GivenTakers given{live, takers.woken, takers.index,
                                        ~(live | takers.woken[x2]) & ((1u << ILB) - 1), takers.lines, below};
                g = frontier_c_at<true>(npl, nbp, ncp, nwyj, e, alfa, beta, moved, left, safe, &given);  // what OBLICZC would call
            }
        } else {
            child_eval.hand_down(true, spl, sbp, scp, swyj, npl, nbp, ncp, x1, x2, ply - 1);
            // An inner child: its occupied squares are the node's with the move.
            const bits::Bits moved = (white & ~bits::T.bit[m.from]) | bits::T.bit[x2];
            const bits::Bits left = black & ~(bits::T.bit[x2] | bits::T.bit[m.passed]);
            const auto p = static_cast<sbyte>(ply - 1);
            if (p == 2) {
                if (!have_parts) {
                    ChildSettings::all_parts(scp, (white | black) & ~bits::T.bit[sbp[KROLB][1]], black_parts);
                    PRZEDOSTATNIEB_WHITE(sbp, white_part);
                }
                have_parts = true;
                // The king's move changes which square does not block, and
                // castling moves a rook too.
                if (sbp[x1][0] != WHITE_KING) {
                    HANDED_PARTS = {black_parts, m.from, m.to, m.passed};
                    HANDED_WHITE = &white_part;
                }
                g = inner_c<true>(p, npl, nbp, ncp, nwyj, e, alfa, beta, moved, left);  // which takes them
            } else {
                g = inner_c<false>(p, npl, nbp, ncp, nwyj, e, alfa, beta, moved, left);
            }
            HANDED = {nullptr, nullptr, 0};
        }
        inner_unmake(spl, sbp, scp, npl, nbp, ncp, nwyj, m);
        check_inner_restored(spl, sbp, scp, swyj, npl, nbp, ncp, nwyj);
        return g;
    };

    // One site searches every child, the held killers first and then the
    // list, so that at remaining depth 2 the black node below is laid down
    // once.
    int b = 0, k = 0;
    bool listing = !killers;
    sbyte held[MAX_PLY + 3];  // the slots whose killer the list holds
    for (;;) {
        sbyte x1, x2;
        if (!listing) {
            while (k < slots && !gen::lists_white(spl, sbp, swyj, white | black, row[k][0], row[k][1]))
                k++;  // nor an empty slot
            if (k == slots) {
                listing = true;
                // Quiet moves go straight after room for every capture, the
                // captures just before them.
                Entry captures[8 + MAX_CAPTURES];
                Entry* quiet = list + MAX_CAPTURES;
                int ilb = 0;
                const int n = SUPERRUCHYB(spl, sbp, quiet, captures + 8, swyj, &ilb);
                ru = quiet - ilb;
                put_before(captures + 8, ilb, quiet);
                check_killers_scan(n, ru, ilb, quiet, b, row, slots, spl, sbp, swyj, true);
                total = n + ilb;
                if (total == 0) return 0;
                check_held_killers(row, slots, held, b, ru, total);
                held_killers_to_front(row, held, b, ru, total);
                continue;
            }
            x1 = row[k][0];
            x2 = row[k][1];
        } else {
            if (b >= total) break;
            x1 = ru[b][0];
            x2 = ru[b][1];
        }
        const int g = child(x1, x2);
        if (g >= beta) {
            L2 += b + 1;
            if (killers) killer_update(row, slots, x1, x2);
            return g;
        }
        if (g > alfa) alfa = g;
        if (!listing) held[b] = static_cast<sbyte>(k++);
        b++;
    }
    L1 += total + 1;
    return alfa;
}

// Black's twin of inner_b.
template <bool Two>
int inner_c(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj, int d,
            int alfa, int beta, bits::Bits white, bits::Bits black) {
    check_occupancy(spl, white, black);
    // The parts the parent handed down, taken by this node alone.
    const HandedLines handed = Two ? HANDED_PARTS : HandedLines{nullptr, 0, 0, 0};
    const SelectiveWhite* const handed_white = Two ? HANDED_WHITE : nullptr;
    if constexpr (Two) {
        HANDED_PARTS.lines = nullptr;
        HANDED_WHITE = nullptr;
    }
    NODES++;
    if (STOP.load(std::memory_order_relaxed)) [[unlikely]] return 0;
    const int dist = (PLY - ply) / 2;
    // What the white nodes below read of PLY, once for all children.
    const FrontierDists below = frontier_dists();
    const bool shallow = PLY <= 2;

    Entry list[MAX_CAPTURES + MAX_MOVES];
    Entry* ru = list;
    int total = 0;
    const bool killers = ply < PLY - 1;
    if (!killers) {
        total = SEGREGUJC(static_cast<sbyte>(ply - 3), spl, sbp, scp, ru, swyj);
        if (total == -1) return -10000 - ply;
        if (total == 0) return 0;
    } else {
        if (gen::reaches<16>(spl, white | black, black, sbp[KROLB][1])) return -10000 - ply;
    }

    // The children are made in place on one copy of the node's position.
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    inner_copy(spl, sbp, scp, swyj, npl, nbp, ncp, nwyj);
    Entry* row = KILC[ply];
    const int slots = ply + 3;
    ChildEvaluation child_eval(ply);
    ChildSettings maps;          // remaining depth 2 with killers below only
    maps.handed = handed;
    BlackLive takers;            // made with maps
    // Above remaining depth 2, white's lines for the children at remaining
    // depth 2, made at the first of them.
    bits::Bits white_lines[16];
    bool have_lines = false;
    // The child made by m searched below, with its evaluation e.
    const auto search = [&](const InnerMove& m, int e) __attribute__((always_inline)) {
        if constexpr (!Two) {
            child_eval.hand_down(false, spl, sbp, scp, swyj, npl, nbp, ncp, m.x1, m.to, ply - 1);
            // An inner child: its occupied squares are the node's with the move.
            const bits::Bits moved = (black & ~bits::T.bit[m.from]) | bits::T.bit[m.to];
            const bits::Bits left = white & ~(bits::T.bit[m.to] | bits::T.bit[m.passed]);
            const auto p = static_cast<sbyte>(ply - 1);
            int g;
            if (p == 2) {
                if (!have_lines) WhiteLive::all_lines(sbp, white | black, white_lines);
                have_lines = true;
                HANDED_LINES = {white_lines, m.from, m.to, m.passed};
                g = inner_b<true>(p, npl, nbp, ncp, nwyj, e, alfa, beta, left, moved);  // which takes them
            } else {
                g = inner_b<false>(p, npl, nbp, ncp, nwyj, e, alfa, beta, left, moved);
            }
            HANDED = {nullptr, nullptr, 0};
            return g;
        }
        e += child_eval.score(false, spl, sbp, scp, swyj, npl, nbp, ncp, m.x1, m.to);
        if (shallow) return OBLICZB(1, npl, nbp, ncp, nwyj, e, alfa, beta);
        if (!maps.ready) {
            maps.prepare(sbp, scp, white | black, handed_white);
            takers.prepare(scp, white, maps.part);
        }
        const bits::Bits gone = bits::T.bit[m.to] | bits::T.bit[m.passed];
        takers.index[m.to] = m.x1;  // no other child reads that square's entry
        const GivenSetting given{below,
                                 maps.child(scp, ncp, m.x1, m.from, m.to, m.passed),
                                 &maps.white_part,
                                 gone,
                                 takers.live | takers.woken[m.from] | 1u << m.x1,
                                 takers.woken,
                                 takers.index,
                                 npl};
        const bits::Bits moved = (black & ~bits::T.bit[m.from]) | bits::T.bit[m.to];
        const bits::Bits left = white & ~gone;
        return frontier_b_at<true>(npl, nbp, ncp, nwyj, e, alfa, beta, left, moved, &given);
    };
    // Black's move (x1, x2) searched below.
    const auto child = [&](sbyte x1, sbyte x2) __attribute__((always_inline)) {
        const InnerMove m = inner_make_c(npl, nbp, ncp, nwyj, swyj[2], x1, x2);
        check_inner_make(false, m, spl, sbp, scp, swyj, npl, nbp, ncp, nwyj, x1, x2);
        const int g = search(m, m.f == 0 ? d : d + m.f - (m.f / 100) * dist);
        inner_unmake(spl, sbp, scp, npl, nbp, ncp, nwyj, m);
        check_inner_restored(spl, sbp, scp, swyj, npl, nbp, ncp, nwyj);
        return g;
    };

    // One site searches every child, the held killers first and then the
    // list, so that at remaining depth 2 the white node below is laid down
    // once.
    int b = 0, k = 0;
    bool listing = !killers;
    sbyte held[MAX_PLY + 3];  // the slots whose killer the list holds
    for (;;) {
        sbyte x1, x2;
        if (!listing) {
            while (k < slots && !gen::lists_black(spl, scp, swyj, white | black, row[k][0], row[k][1]))
                k++;  // nor an empty slot
            if (k == slots) {
                listing = true;
                // Quiet moves go straight after room for every capture, the
                // captures just before them.
                Entry captures[8 + MAX_CAPTURES];
                Entry* quiet = list + MAX_CAPTURES;
                int ilb = 0;
                const int n = SUPERRUCHYC(spl, scp, quiet, captures + 8, swyj, &ilb);
                ru = quiet - ilb;
                put_before(captures + 8, ilb, quiet);
                check_killers_scan(n, ru, ilb, quiet, b, row, slots, spl, scp, swyj, false);
                total = n + ilb;
                if (total == 0) return 0;
                check_held_killers(row, slots, held, b, ru, total);
                held_killers_to_front(row, held, b, ru, total);
                continue;
            }
            x1 = row[k][0];
            x2 = row[k][1];
        } else {
            if (b >= total) break;
            x1 = ru[b][0];
            x2 = ru[b][1];
        }
        const int g = child(x1, x2);
        if (g <= alfa) {
            L2 += b + 1;
            if (killers) killer_update(row, slots, x1, x2);
            return g;
        }
        if (g < beta) beta = g;
        if (!listing) held[b] = static_cast<sbyte>(k++);
        b++;
    }
    L1 += total + 1;
    return beta;
}

}  // namespace

// A white node of any remaining depth: the horizon, the last move before
// it, or a node with full lists (the search's entry for every depth).
int OBLICZB(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj,
            int d, int alfa, int beta) {
    if (ply <= 0) return horizon_b(ply, spl, sbp, scp, swyj, d, alfa, beta);
    bits::Bits white, black;
    bits::board_occupancy(spl, white, black);
    if (ply == 1) return frontier_b(spl, sbp, scp, swyj, d, alfa, beta, white, black);
    if (ply == 2) return inner_b<true>(ply, spl, sbp, scp, swyj, d, alfa, beta, white, black);
    return inner_b<false>(ply, spl, sbp, scp, swyj, d, alfa, beta, white, black);
}

// Black's twin of OBLICZB.
int OBLICZC(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj,
            int d, int alfa, int beta) {
    if (ply <= 0) return horizon_c(ply, spl, sbp, scp, swyj, d, alfa, beta);
    bits::Bits white, black;
    bits::board_occupancy(spl, white, black);
    if (ply == 1) {
        sbyte pl[100];  // the node's replies are made on a copy
        std::memcpy(pl, spl, sizeof pl);
        return frontier_c(pl, sbp, scp, swyj, d, alfa, beta, white, black, false);
    }
    if (ply == 2) return inner_c<true>(ply, spl, sbp, scp, swyj, d, alfa, beta, white, black);
    return inner_c<false>(ply, spl, sbp, scp, swyj, d, alfa, beta, white, black);
}

}  // namespace drako
