// The play mode of the search: negamax alpha-beta by the rules of chess, with
// its own hash keys, transposition table, killers and history, on the shared
// generators, make-move and evaluation. White's and black's nodes are the two
// instances of each template.
#include "search/play_search.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "eval/OCENAPOZ.h"
#include "movegen/GEN2.h"
#include "movegen/reach.h"
#include "search/OBLIC7.h"

namespace drako {

namespace {

// ---- hash keys ---------------------------------------------------------

struct Zobrist {
    Key piece[100][22];
    Key side;
    Key ep_white[100], ep_black[100];
    Key castle[2][4];
    Zobrist() {
        Key s = 0x2545F4914F6CDD1DULL;
        auto next = [&s] {
            Key z = (s += 0x9E3779B97F4A7C15ULL);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            return z ^ (z >> 31);
        };
        for (auto& sq : piece)
            for (Key& k : sq) k = next();
        // An empty square adds nothing, so a move changes only what it moves.
        for (auto& sq : piece) sq[EMPTY] = 0;
        side = next();
        for (int i = 0; i < 100; i++) {
            ep_white[i] = next();
            ep_black[i] = next();
        }
        for (auto& c : castle)
            for (Key& k : c) k = next();
    }
};

const Zobrist Z;

inline Key ep_key(const sbyte* wyj) {
    Key k = 0;
    if (wyj[2] > 0 && wyj[2] < 100) k ^= Z.ep_white[wyj[2]];
    if (wyj[3] > 0 && wyj[3] < 100) k ^= Z.ep_black[wyj[3]];
    return k;
}

// ---- positions of the search line ----------------------------------------

struct Pos {
    const sbyte* pl;
    const Entry* bp;
    const Entry* cp;
    const sbyte* wyj;
    int mat;  // material sum, white's view
    Key key;
    int r50;  // plies since the last capture or pawn move
};

struct Child {
    sbyte pl[100];
    Entry bp[16], cp[16];
    sbyte wyj[4];
};

constexpr int INF = 32000;
// Returned by a node whose side to move can take the enemy king: the move
// that led to it left its own king attacked and is not a move at all.
constexpr int ILLEGAL = 32700;

// The play mode's make-move: the shared routine on the child buffers, and
// the key, material and fifty-move counter kept up from what changed.
// Returns whether the move captured or moved a pawn.
template <bool W>
inline bool make(const Pos& p, sbyte x1, sbyte x2, Child& c, Pos& n) {
    const Entry* own = W ? p.bp : p.cp;
    const sbyte from = own[x1][1];
    const sbyte code = own[x1][0];
    const int f = W ? NOWAPLB(p.pl, c.pl, p.bp, c.bp, p.cp, c.cp, p.wyj, c.wyj, x1, x2)
                    : NOWAPLC(p.pl, c.pl, p.bp, c.bp, p.cp, c.cp, p.wyj, c.wyj, x1, x2);
    Key k = p.key ^ Z.side ^ ep_key(p.wyj) ^ ep_key(c.wyj);
    k ^= Z.piece[from][p.pl[from]];
    k ^= Z.piece[x2][p.pl[x2]] ^ Z.piece[x2][c.pl[x2]];
    // A pawn taken en passant stands just behind the destination square.
    const int v = W ? x2 - 10 : x2 + 10;
    bool taken = p.pl[x2] != EMPTY;
    if (v != from && p.pl[v] != c.pl[v]) {
        k ^= Z.piece[v][p.pl[v]];
        taken = true;
    }
    n.pl = c.pl;
    n.bp = c.bp;
    n.cp = c.cp;
    n.wyj = c.wyj;
    n.mat = p.mat + f;
    n.key = k;
    const bool irreversible = taken || code == (W ? WHITE_PAWN : BLACK_PAWN);
    n.r50 = irreversible ? 0 : p.r50 + 1;
    return irreversible;
}

template <bool W>
inline bool in_check(const Pos& p) {
    return W ? gen::reaches<16>(p.pl, p.bp[KROLB][1]) : gen::reaches<8>(p.pl, p.cp[KROLC][1]);
}

template <bool W>
inline int evaluate(const Pos& p) {
    const int e = p.mat + OCPOZ(p.pl, p.bp, p.cp);
    return W ? e : -e;
}

// Whether the side has nothing but its king and pawns (captured entries are
// code 0), where a stalemate at the horizon is likely enough to look for.
template <bool W>
inline bool king_and_pawns(const Pos& p) {
    const Entry* own = W ? p.bp : p.cp;
    const int count = W ? ILB : ILC;
    for (int i = 0; i < count; i++) {
        const sbyte c = own[i][0];
        if (c != EMPTY && c != (W ? WHITE_KING : BLACK_KING) && c != (W ? WHITE_PAWN : BLACK_PAWN))
            return false;
    }
    return true;
}

// Pieces other than pawns and the king: a null move is safe only with them.
template <bool W>
inline bool has_pieces(const Pos& p) { return !king_and_pawns<W>(p); }

// ---- tables --------------------------------------------------------------

enum : std::uint8_t { BOUND_UPPER = 1, BOUND_LOWER = 2, BOUND_EXACT = 3 };

struct TTEntry {
    Key key;
    std::int16_t score;
    std::int8_t depth;
    std::uint8_t bound;
    sbyte from, to;
};

constexpr int TT_BITS = 20;
TTEntry TT[1 << TT_BITS];

inline int to_tt(int s, int ply) {
    if (s >= PLAY_MATE_BOUND) return s + ply;
    if (s <= -PLAY_MATE_BOUND) return s - ply;
    return s;
}

inline int from_tt(int s, int ply) {
    if (s >= PLAY_MATE_BOUND) return s - ply;
    if (s <= -PLAY_MATE_BOUND) return s + ply;
    return s;
}

sbyte KILLER[PLAY_MAX_PLY][2][2];
int HISTORY[2][100][100];

PlayMove PV[PLAY_MAX_PLY + 1][PLAY_MAX_PLY];
int PV_LEN[PLAY_MAX_PLY + 1];

// The game's earlier positions, then the search line: LINE[BASE + ply] is
// the key of the node at that ply.
constexpr int MAX_HISTORY = 1024;
Key LINE[MAX_HISTORY + PLAY_MAX_PLY + 2];
int BASE = 0;

bool ABORTED = false;
long long NODE_LIMIT = -1;

inline bool stopped() {
    if (ABORTED) return true;
    if (STOP.load(std::memory_order_relaxed) || (NODE_LIMIT >= 0 && NODES >= NODE_LIMIT))
        ABORTED = true;
    return ABORTED;
}

inline bool repeats(const Pos& p, int ply) {
    const int i = BASE + ply;
    const int back = std::min(p.r50, i);
    for (int j = 2; j <= back; j += 2)
        if (LINE[i - j] == p.key) return true;
    return false;
}

// Ordering value of a capture or promotion: the most valuable victim first,
// the least valuable attacker among equals.
template <bool W>
inline int capture_value(const Pos& p, sbyte x1, sbyte x2) {
    const Entry* own = W ? p.bp : p.cp;
    const sbyte code = own[x1][0];
    const sbyte pawn = W ? WHITE_PAWN : BLACK_PAWN;
    int v = std::abs(WART[p.pl[x2]]);
    if (p.pl[x2] == EMPTY && code == pawn && x2 == p.wyj[W ? 3 : 2]) v = 100;
    if (code == pawn && (W ? x2 >= 81 : x2 <= 18)) v += 800;
    return v * 16 - std::abs(WART[code]) / 100;
}

inline void pick(Entry* ru, int* score, int i, int n) {
    int b = i;
    for (int j = i + 1; j < n; j++)
        if (score[j] > score[b]) b = j;
    if (b != i) {
        std::swap(score[i], score[b]);
        std::swap(ru[i][0], ru[b][0]);
        std::swap(ru[i][1], ru[b][1]);
    }
}

template <bool W>
inline PlayMove move_of(const Pos& p, sbyte x1, sbyte x2) {
    const Entry* own = W ? p.bp : p.cp;
    const bool promotes = own[x1][0] == (W ? WHITE_PAWN : BLACK_PAWN) && (W ? x2 >= 81 : x2 <= 18);
    return {own[x1][1], x2, promotes};
}

inline void set_pv(int ply, const PlayMove& m) {
    PV[ply][0] = m;
    const int n = std::min(PV_LEN[ply + 1], PLAY_MAX_PLY - 1);
    std::memcpy(&PV[ply][1], &PV[ply + 1][0], sizeof(PlayMove) * static_cast<unsigned>(n));
    PV_LEN[ply] = n + 1;
}

// ---- the capture search ----------------------------------------------------

template <bool W>
int qsearch(const Pos& p, int ply, int alpha, int beta) {
    PV_LEN[ply] = 0;
    NODES++;
    if (stopped()) return 0;
    Entry ru[MAX_MOVES];
    const int n = W ? TYLKOBICIAB(p.pl, p.bp, ru, p.wyj) : TYLKOBICIAC(p.pl, p.cp, ru, p.wyj);
    if (n < 0) return ILLEGAL;
    int best = evaluate<W>(p);
    if (best >= beta || ply >= PLAY_MAX_PLY - 1) return best;
    if (best > alpha) alpha = best;
    int score[MAX_MOVES];
    for (int i = 0; i < n; i++) score[i] = capture_value<W>(p, ru[i][0], ru[i][1]);
    for (int i = 0; i < n; i++) {
        pick(ru, score, i, n);
        Child c;
        Pos np;
        make<W>(p, ru[i][0], ru[i][1], c, np);
        const int r = qsearch<!W>(np, ply + 1, -beta, -alpha);
        if (ABORTED) return 0;
        if (r == ILLEGAL) continue;
        const int v = -r;
        if (v > best) {
            best = v;
            if (v > alpha) {
                alpha = v;
                if (v >= beta) break;
            }
        }
    }
    return best;
}

// Whether the side to move has a move that keeps its king; ILLEGAL when it
// could take the enemy king.
template <bool W>
int any_legal(const Pos& p) {
    Entry ru[MAX_MOVES];
    const int n = W ? JAKIERUCHYB(p.pl, p.bp, ru, p.wyj) : JAKIERUCHYC(p.pl, p.cp, ru, p.wyj);
    if (n < 0) return ILLEGAL;
    for (int i = 0; i < n; i++) {
        Child c;
        Pos np;
        make<W>(p, ru[i][0], ru[i][1], c, np);
        if (!in_check<W>(np)) return 1;
    }
    return 0;
}

// ---- the full-width node ---------------------------------------------------

template <bool W>
int search(const Pos& p, int depth, int ply, int alpha, int beta, bool null_ok) {
    PV_LEN[ply] = 0;
    const bool check = in_check<W>(p);
    if (check) depth++;
    if (depth <= 0) {
        // A stalemate needs a side with few pieces; look for it there only,
        // so the horizon stays a capture search.
        if (king_and_pawns<W>(p)) {
            const int a = any_legal<W>(p);
            if (a == ILLEGAL) return ILLEGAL;
            if (a == 0) return 0;
        }
        return qsearch<W>(p, ply, alpha, beta);
    }
    NODES++;
    if (stopped()) return 0;
    Entry ru[MAX_MOVES];
    const int n = W ? JAKIERUCHYB(p.pl, p.bp, ru, p.wyj) : JAKIERUCHYC(p.pl, p.cp, ru, p.wyj);
    if (n < 0) return ILLEGAL;
    if (p.r50 >= 100 || repeats(p, ply)) return 0;
    if (ply >= PLAY_MAX_PLY - 2) return evaluate<W>(p);
    // No line from here can beat a mate found nearer the root.
    alpha = std::max(alpha, -(PLAY_MATE - ply));
    beta = std::min(beta, PLAY_MATE - ply - 1);
    if (alpha >= beta) return alpha;
    const bool pv_node = beta - alpha > 1;

    TTEntry& e = TT[p.key & ((1u << TT_BITS) - 1)];
    sbyte tt_from = 0, tt_to = 0;
    if (e.key == p.key) {
        tt_from = e.from;
        tt_to = e.to;
        if (!pv_node && e.depth >= depth) {
            const int s = from_tt(e.score, ply);
            if (e.bound == BOUND_EXACT || (e.bound == BOUND_LOWER && s >= beta) ||
                (e.bound == BOUND_UPPER && s <= alpha))
                return s;
        }
    }

    // Null move: if passing still holds beta, a real move will too.
    if (null_ok && !pv_node && !check && depth >= 3 && std::abs(beta) < PLAY_MATE_BOUND &&
        has_pieces<W>(p) && evaluate<W>(p) >= beta) {
        sbyte nwyj[4] = {p.wyj[0], p.wyj[1], -1, -1};
        Pos np = p;
        np.wyj = nwyj;
        np.key = p.key ^ Z.side ^ ep_key(p.wyj) ^ ep_key(nwyj);
        np.r50 = 0;  // no repetition across a pass
        LINE[BASE + ply + 1] = np.key;
        const int r = search<!W>(np, depth - 1 - (depth >= 7 ? 3 : 2), ply + 1, -beta, -beta + 1, false);
        if (ABORTED) return 0;
        if (r != ILLEGAL && -r >= beta) return -r >= PLAY_MATE_BOUND ? beta : -r;
    }

    const Entry* own = W ? p.bp : p.cp;
    int score[MAX_MOVES];
    for (int i = 0; i < n; i++) {
        const sbyte from = own[ru[i][0]][1], to = ru[i][1];
        const bool noisy = p.pl[to] != EMPTY || (own[ru[i][0]][0] == (W ? WHITE_PAWN : BLACK_PAWN) &&
                                                 (to == p.wyj[W ? 3 : 2] || (W ? to >= 81 : to <= 18)));
        if (from == tt_from && to == tt_to) score[i] = 1 << 30;
        else if (noisy) score[i] = (1 << 26) + capture_value<W>(p, ru[i][0], to);
        else if (KILLER[ply][0][0] == from && KILLER[ply][0][1] == to) score[i] = (1 << 25) + 1;
        else if (KILLER[ply][1][0] == from && KILLER[ply][1][1] == to) score[i] = 1 << 25;
        else score[i] = HISTORY[W][from][to];
    }

    int legal = 0;
    int best = -INF;
    PlayMove best_move{0, 0, false};
    std::uint8_t bound = BOUND_UPPER;
    for (int i = 0; i < n; i++) {
        pick(ru, score, i, n);
        Child c;
        Pos np;
        const bool irreversible = make<W>(p, ru[i][0], ru[i][1], c, np);
        LINE[BASE + ply + 1] = np.key;
        const bool quiet = score[i] < (1 << 25);
        int r;
        if (legal == 0) {
            r = search<!W>(np, depth - 1, ply + 1, -beta, -alpha, true);
        } else {
            // Late quiet moves are searched one ply less unless they surprise.
            const int red = depth >= 3 && legal >= 3 && quiet && !check && !irreversible
                                ? (legal >= 10 && depth >= 6 ? 2 : 1)
                                : 0;
            r = search<!W>(np, depth - 1 - red, ply + 1, -alpha - 1, -alpha, true);
            if (!ABORTED && r != ILLEGAL && -r > alpha && (red > 0 || pv_node))
                r = search<!W>(np, depth - 1, ply + 1, -beta, -alpha, true);
        }
        if (ABORTED) return 0;
        if (r == ILLEGAL) continue;
        legal++;
        const int v = -r;
        if (v > best) {
            best = v;
            best_move = move_of<W>(p, ru[i][0], ru[i][1]);
            if (v > alpha) {
                alpha = v;
                bound = BOUND_EXACT;
                set_pv(ply, best_move);
                if (v >= beta) {
                    bound = BOUND_LOWER;
                    if (quiet) {
                        if (KILLER[ply][0][0] != best_move.from || KILLER[ply][0][1] != best_move.to) {
                            std::memcpy(KILLER[ply][1], KILLER[ply][0], 2);
                            KILLER[ply][0][0] = best_move.from;
                            KILLER[ply][0][1] = best_move.to;
                        }
                        int& h = HISTORY[W][best_move.from][best_move.to];
                        h = std::min(h + depth * depth, 1 << 24);
                    }
                    break;
                }
            }
        }
    }
    if (legal == 0) return check ? -(PLAY_MATE - ply) : 0;
    e.key = p.key;
    e.score = static_cast<std::int16_t>(to_tt(best, ply));
    e.depth = static_cast<std::int8_t>(depth);
    e.bound = bound;
    e.from = best_move.from;
    e.to = best_move.to;
    return best;
}

// ---- the root ----------------------------------------------------------------

struct RootMove {
    PlayMove move;
    Child child;
    Pos pos;
    int score;
};

RootMove ROOT[MAX_MOVES + 2];
int ROOT_COUNT = 0;
bool ROOT_WHITE = true;

template <bool W>
int begin_root(const Key* history, int count, int halfmoves) {
    const int keep = std::min(count, MAX_HISTORY);
    if (keep > 0) std::memcpy(LINE, history + (count - keep), sizeof(Key) * static_cast<unsigned>(keep));
    BASE = keep;
    const Pos root{PL, BP, CP, WYJ, OCENAMAT(PL), position_key(PL, WYJ, W), halfmoves};
    LINE[BASE] = root.key;
    ROOT_COUNT = 0;
    Entry ru[MAX_MOVES];
    const int n = W ? JAKIERUCHYB(PL, BP, ru, WYJ) : JAKIERUCHYC(PL, CP, ru, WYJ);
    for (int i = 0; i < n; i++) {
        RootMove& m = ROOT[ROOT_COUNT];
        make<W>(root, ru[i][0], ru[i][1], m.child, m.pos);
        if (in_check<W>(m.pos)) continue;
        m.move = move_of<W>(root, ru[i][0], ru[i][1]);
        m.score = -INF;
        ROOT_COUNT++;
    }
    // Castling, never out of check; the king's path is the move check's.
    const sbyte home = W ? 15 : 85;
    const sbyte rights = WYJ[W ? 0 : 1];
    if (n >= 0 && !in_check<W>(root) && PL[home] == (W ? WHITE_KING : BLACK_KING)) {
        static RootSearch unused;
        for (int side = 0; side < 2; side++) {
            const sbyte to = static_cast<sbyte>(side == 0 ? home + 2 : home - 2);
            if (!(rights & (side == 0 ? 1 : 2)) || !poprawny(W ? KROLB : KROLC, to, PL, W ? 'b' : 'c'))
                continue;
            RootMove& m = ROOT[ROOT_COUNT];
            Child& c = m.child;
            if (W) root_child_b(unused, side, c.pl, c.bp, c.cp, c.wyj);
            else root_child_c(unused, side, c.pl, c.bp, c.cp, c.wyj);
            m.pos = Pos{c.pl, c.bp, c.cp, c.wyj, root.mat, position_key(c.pl, c.wyj, !W), 0};
            if (in_check<W>(m.pos)) continue;
            m.move = {home, to, false};
            m.score = -INF;
            ROOT_COUNT++;
        }
    }
    return ROOT_COUNT;
}

template <bool W>
bool root_depth(int depth, PlayLine* line) {
    line->length = 0;
    int alpha = -INF;
    const int beta = INF;
    int best = -INF, best_i = -1;
    for (int i = 0; i < ROOT_COUNT; i++) {
        RootMove& m = ROOT[i];
        LINE[BASE + 1] = m.pos.key;
        int v;
        if (i == 0) {
            v = -search<!W>(m.pos, depth - 1, 1, -beta, -alpha, true);
        } else {
            v = -search<!W>(m.pos, depth - 1, 1, -alpha - 1, -alpha, true);
            if (!ABORTED && v > alpha) v = -search<!W>(m.pos, depth - 1, 1, -beta, -alpha, true);
        }
        if (ABORTED) break;
        m.score = v;
        if (v > best) {
            best = v;
            best_i = i;
            alpha = std::max(alpha, v);
            line->score = v;
            line->moves[0] = m.move;
            const int k = std::min(PV_LEN[1], PLAY_MAX_PLY - 1);
            std::memcpy(&line->moves[1], &PV[1][0], sizeof(PlayMove) * static_cast<unsigned>(k));
            line->length = k + 1;
        }
    }
    // The best move first next time, then the others by their scores.
    if (best_i > 0) std::rotate(ROOT, ROOT + best_i, ROOT + best_i + 1);
    if (!ABORTED && ROOT_COUNT > 1)
        std::stable_sort(ROOT + 1, ROOT + ROOT_COUNT,
                         [](const RootMove& a, const RootMove& b) { return a.score > b.score; });
    // The sorted copies moved the children: point each position at its own.
    for (int i = 0; i < ROOT_COUNT; i++) {
        RootMove& m = ROOT[i];
        m.pos.pl = m.child.pl;
        m.pos.bp = m.child.bp;
        m.pos.cp = m.child.cp;
        m.pos.wyj = m.child.wyj;
    }
    return !ABORTED;
}

}  // namespace

Key position_key(const sbyte* pl, const sbyte* wyj, bool white_to_move) {
    Key k = 0;
    for (int s = 11; s <= 88; s++)
        if (pl[s] > EMPTY && pl[s] < 22) k ^= Z.piece[s][pl[s]];
    if (!white_to_move) k ^= Z.side;
    return k ^ ep_key(wyj) ^ Z.castle[0][wyj[0] & 3] ^ Z.castle[1][wyj[1] & 3];
}

void play_clear() {
    std::memset(TT, 0, sizeof TT);
    std::memset(KILLER, 0, sizeof KILLER);
    std::memset(HISTORY, 0, sizeof HISTORY);
}

int play_begin(bool white, const Key* history, int count, int halfmoves) {
    ROOT_WHITE = white;
    std::memset(KILLER, 0, sizeof KILLER);
    // Old history counts for less in a new position.
    for (auto& side : HISTORY)
        for (auto& row : side)
            for (int& h : row) h /= 8;
    return white ? begin_root<true>(history, count, halfmoves)
                 : begin_root<false>(history, count, halfmoves);
}

bool play_depth(int depth, long long node_limit, PlayLine* line) {
    ABORTED = false;
    NODE_LIMIT = node_limit;
    return ROOT_WHITE ? root_depth<true>(depth, line) : root_depth<false>(depth, line);
}

int play_mate_in(int score) {
    if (score >= PLAY_MATE_BOUND) return (PLAY_MATE - score + 1) / 2;
    if (score <= -PLAY_MATE_BOUND) return -((PLAY_MATE + score) / 2);
    return 0;
}

}  // namespace drako
