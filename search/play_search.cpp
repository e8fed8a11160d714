// The play mode of the search: negamax alpha-beta by the rules of chess, with
// its own hash keys, transposition table, killers and history, on the shared
// generators, make-move and evaluation. White's and black's nodes are the two
// instances of each template.
#include "search/play_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "eval/OCENAPOZ.h"
#include "movegen/GEN2.h"
#include "movegen/reach.h"
#include "search/OBLIC7.h"
#include "search/play_eval.h"
#include "search/see.h"
#include "search/tt.h"

namespace drako {

namespace {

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
    Key k = p.key ^ KEYS.side ^ ep_key(p.wyj) ^ ep_key(c.wyj);
    k ^= KEYS.piece[from][p.pl[from]];
    k ^= KEYS.piece[x2][p.pl[x2]] ^ KEYS.piece[x2][c.pl[x2]];
    // A pawn taken en passant stands just behind the destination square.
    const int v = W ? x2 - 10 : x2 + 10;
    bool taken = p.pl[x2] != EMPTY;
    if (v != from && p.pl[v] != c.pl[v]) {
        k ^= KEYS.piece[v][p.pl[v]];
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

// Beyond this margin over alpha no capture is worth trying (delta pruning).
constexpr int DELTA_MARGIN = 200;

// What a quiet move can still gain this close to the horizon.
inline int futility_margin(int depth) { return 100 + 120 * depth; }

// Quiet moves past this count are not tried at a node near the horizon.
inline int late_move_count(int depth) { return 4 + 3 * depth * depth; }

// The reduction of a late quiet move: growing with the depth left and the
// move's place in the list (logarithmically in both).
struct Reductions {
    std::int8_t r[PLAY_MAX_DEPTH + 2][64];
    Reductions() {
        for (int d = 0; d < PLAY_MAX_DEPTH + 2; d++)
            for (int m = 0; m < 64; m++)
                r[d][m] = static_cast<std::int8_t>(
                    d == 0 || m == 0 ? 0 : 0.75 + std::log(d) * std::log(m) / 2.25);
    }
};
const Reductions REDUCTIONS;

inline int reduction(int depth, int legal) {
    return REDUCTIONS.r[std::min(depth, PLAY_MAX_DEPTH + 1)][std::min(legal, 63)];
}

// A root move with the child position it leads to, and its line.
struct RootMove {
    PlayMove move;
    Child child;
    Pos pos;
    int score;
    int length;  // of pv; 0 until the move is scored exactly
    PlayMove pv[PLAY_MAX_PLY];
};

// The game's earlier positions kept for repetitions.
constexpr int MAX_HISTORY = 1024;

}  // namespace

// Everything one searcher keeps: the tables that live from search to search
// and the stack of the running one.
struct PlaySearcher::State {
    TranspositionTable tt;
    sbyte killer[PLAY_MAX_PLY][2][2] = {};
    int history[2][100][100] = {};

    PlayMove pv[PLAY_MAX_PLY + 1][PLAY_MAX_PLY];
    int pv_len[PLAY_MAX_PLY + 1] = {};

    // The game's earlier positions, then the search line: line[base + ply]
    // is the key of the node at that ply.
    Key line[MAX_HISTORY + PLAY_MAX_PLY + 2] = {};
    int base = 0;

    bool aborted = false;
    long long node_limit = -1;
    std::function<bool()> time_up;

    RootMove root[MAX_MOVES + 2];
    int root_count = 0;
    bool white = true;
    int multipv = 1;
    // Largest evaluation noise of a weaker level (0 at full strength).
    int noise = 0;
    // The score of the last depth searched in full, where the next one's
    // window is centred.
    int last_score = 0;

    explicit State(std::size_t mb) : tt(mb) {}

    // What a new game must not inherit.
    void clear() {
        tt.clear();
        std::memset(killer, 0, sizeof killer);
        std::memset(history, 0, sizeof history);
    }

    // Whether the depth must end now: once true, true until the next depth.
    bool stopped() {
        if (aborted) return true;
        if (STOP.load(std::memory_order_relaxed) || (node_limit >= 0 && NODES >= node_limit) ||
            (time_up && NODES % PLAY_TIME_CHECK == 0 && time_up()))
            aborted = true;
        return aborted;
    }

    // Whether the node repeats a position of the game or of the line with
    // the same side to move since the last irreversible move.
    bool repeats(const Pos& p, int ply) const {
        const int i = base + ply;
        const int back = std::min(p.r50, i);
        for (int j = 2; j <= back; j += 2)
            if (line[i - j] == p.key) return true;
        return false;
    }

    // The line of the node at ply: its move, then the child's line.
    void set_pv(int ply, const PlayMove& m) {
        pv[ply][0] = m;
        const int n = std::min(pv_len[ply + 1], PLAY_MAX_PLY - 1);
        std::memcpy(&pv[ply][1], &pv[ply + 1][0], sizeof(PlayMove) * static_cast<unsigned>(n));
        pv_len[ply] = n + 1;
    }

    // The noise of a position: a hash of its key, the same every time.
    int noise_of(Key key) const {
        Key z = key * 0x9E3779B97F4A7C15ULL;
        z ^= z >> 29;
        return static_cast<int>(z % static_cast<Key>(2 * noise + 1)) - noise;
    }

    template <bool W>
    int evaluate(const Pos& p) const {
        int e = play_evaluate(p.pl, p.bp, p.cp, p.mat);
        if (noise > 0) e += noise_of(p.key);
        return W ? e : -e;
    }

    // The evaluation where only its side of the window matters: without the
    // added terms when the rest is far outside (alpha, beta).
    template <bool W>
    int evaluate_within(const Pos& p, int alpha, int beta) const {
        int e = p.mat + OCPOZ(p.pl, p.bp, p.cp);
        if (noise > 0) e += noise_of(p.key);
        const int own = W ? e : -e;
        if (own - PLAY_TERMS_BOUND >= beta || own + PLAY_TERMS_BOUND <= alpha) return own;
        const int t = play_eval_terms(p.pl);
        return own + (W ? t : -t);
    }

    template <bool W>
    int qsearch(const Pos& p, int ply, int alpha, int beta, int qply);
    template <bool W>
    int evasions(const Pos& p, int ply, int alpha, int beta, int qply, Entry* ru);
    template <bool W>
    int any_legal(const Pos& p);
    template <bool W>
    int search(const Pos& p, int depth, int ply, int alpha, int beta, bool null_ok);
    template <bool W>
    int begin_root(const GameRecord& game, const std::vector<PlayMove>& only);
    template <bool W>
    int root_window(int depth, int low, int high, PlayLine* best_line);
    template <bool W>
    bool root_depth(int depth, PlayLine* best_line);

    // A root move's position points into its own child; after the moves
    // are copied or sorted, each is pointed at its child again.
    void repoint_children() {
        for (int i = 0; i < root_count; i++) {
            RootMove& m = root[i];
            m.pos.pl = m.child.pl;
            m.pos.bp = m.child.bp;
            m.pos.cp = m.child.cp;
            m.pos.wyj = m.child.wyj;
        }
    }
};

// ---- the capture search ----------------------------------------------------

// Every reply to a check in the capture search, with no standing pat: a
// side with none is mated.
template <bool W>
int PlaySearcher::State::evasions(const Pos& p, int ply, int alpha, int beta, int qply, Entry* ru) {
    const int n = W ? JAKIERUCHYB(p.pl, p.bp, ru, p.wyj) : JAKIERUCHYC(p.pl, p.cp, ru, p.wyj);
    if (n < 0) return ILLEGAL;
    int score[MAX_MOVES];
    for (int i = 0; i < n; i++) score[i] = capture_value<W>(p, ru[i][0], ru[i][1]);
    int best = -(PLAY_MATE - ply);
    for (int i = 0; i < n; i++) {
        pick(ru, score, i, n);
        Child c;
        Pos np;
        make<W>(p, ru[i][0], ru[i][1], c, np);
        const int r = qsearch<!W>(np, ply + 1, -beta, -std::max(alpha, best), qply + 1);
        if (aborted) return 0;
        if (r == ILLEGAL) continue;
        best = std::max(best, -r);
        if (best >= beta) break;
    }
    return best;
}

// The capture search: standing pat, then the captures that do not lose
// material by exchange (deeper down, that win some) and could still lift the
// score to alpha, best victim first. In check in its first plies it tries
// every move instead, so a capture that mates is seen.
template <bool W>
int PlaySearcher::State::qsearch(const Pos& p, int ply, int alpha, int beta, int qply) {
    pv_len[ply] = 0;
    NODES++;
    if (stopped()) return 0;
    Entry ru[MAX_MOVES];
    if (qply < 2 && ply < PLAY_MAX_PLY - 1 && in_check<W>(p)) return evasions<W>(p, ply, alpha, beta, qply, ru);
    const int n = W ? TYLKOBICIAB(p.pl, p.bp, ru, p.wyj) : TYLKOBICIAC(p.pl, p.cp, ru, p.wyj);
    if (n < 0) return ILLEGAL;
    // The table answers for an exchange reached in another order.
    if (const TranspositionTable::Entry* e = tt.probe(p.key)) {
        const int s = from_tt(e->score, ply);
        if (e->bound == TranspositionTable::EXACT || (e->bound == TranspositionTable::LOWER && s >= beta) ||
            (e->bound == TranspositionTable::UPPER && s <= alpha))
            return s;
    }
    const int alpha0 = alpha;
    int best = evaluate_within<W>(p, alpha, beta);
    if (best >= beta || ply >= PLAY_MAX_PLY - 1) return best;
    if (best > alpha) alpha = best;
    const Entry* own = W ? p.bp : p.cp;
    int score[MAX_MOVES];
    for (int i = 0; i < n; i++) score[i] = capture_value<W>(p, ru[i][0], ru[i][1]);
    for (int i = 0; i < n; i++) {
        pick(ru, score, i, n);
        const int from = own[ru[i][0]][1], to = ru[i][1];
        const bool promotes = own[ru[i][0]][0] == (W ? WHITE_PAWN : BLACK_PAWN) && (W ? to >= 81 : to <= 18);
        if (!promotes) {
            const int victim = p.pl[to] == EMPTY ? 100 : see_value(p.pl[to]);
            if (best + victim + DELTA_MARGIN <= alpha) continue;
            if (!see_at_least(p.pl, from, to, qply >= 2 ? 1 : 0)) continue;
        }
        Child c;
        Pos np;
        make<W>(p, ru[i][0], ru[i][1], c, np);
        const int r = qsearch<!W>(np, ply + 1, -beta, -alpha, qply + 1);
        if (aborted) return 0;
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
    tt.store_shallow(p.key, to_tt(best, ply),
                     best >= beta    ? TranspositionTable::LOWER
                     : best > alpha0 ? TranspositionTable::EXACT
                                     : TranspositionTable::UPPER);
    return best;
}

// Whether the side to move has a move that keeps its king; ILLEGAL when it
// could take the enemy king.
template <bool W>
int PlaySearcher::State::any_legal(const Pos& p) {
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
int PlaySearcher::State::search(const Pos& p, int depth, int ply, int alpha, int beta, bool null_ok) {
    pv_len[ply] = 0;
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
        return qsearch<W>(p, ply, alpha, beta, 0);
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

    sbyte tt_from = 0, tt_to = 0;
    if (const TranspositionTable::Entry* e = tt.probe(p.key)) {
        tt_from = e->from;
        tt_to = e->to;
        if (!pv_node && e->depth >= depth) {
            const int s = from_tt(e->score, ply);
            if (e->bound == TranspositionTable::EXACT || (e->bound == TranspositionTable::LOWER && s >= beta) ||
                (e->bound == TranspositionTable::UPPER && s <= alpha))
                return s;
        }
    }

    const int static_eval = check ? -INF : evaluate<W>(p);
    const bool no_mate_near = std::abs(beta) < PLAY_MATE_BOUND && std::abs(alpha) < PLAY_MATE_BOUND;
    // Far enough above beta this close to the horizon, a move will not fall
    // below it.
    if (!pv_node && !check && no_mate_near && depth <= 3 && static_eval - futility_margin(depth) >= beta)
        return static_eval;

    // Null move: if passing still holds beta, a real move will too.
    if (null_ok && !pv_node && !check && depth >= 3 && std::abs(beta) < PLAY_MATE_BOUND &&
        has_pieces<W>(p) && static_eval >= beta) {
        sbyte nwyj[4] = {p.wyj[0], p.wyj[1], -1, -1};
        Pos np = p;
        np.wyj = nwyj;
        np.key = p.key ^ KEYS.side ^ ep_key(p.wyj) ^ ep_key(nwyj);
        np.r50 = 0;  // no repetition across a pass
        line[base + ply + 1] = np.key;
        const int r = search<!W>(np, depth - 1 - (depth >= 7 ? 3 : 2), ply + 1, -beta, -beta + 1, false);
        if (aborted) return 0;
        if (r != ILLEGAL && -r >= beta) return -r >= PLAY_MATE_BOUND ? beta : -r;
    }

    const Entry* own = W ? p.bp : p.cp;
    int score[MAX_MOVES];
    for (int i = 0; i < n; i++) {
        const sbyte from = own[ru[i][0]][1], to = ru[i][1];
        const bool noisy = p.pl[to] != EMPTY || (own[ru[i][0]][0] == (W ? WHITE_PAWN : BLACK_PAWN) &&
                                                 (to == p.wyj[W ? 3 : 2] || (W ? to >= 81 : to <= 18)));
        if (from == tt_from && to == tt_to) score[i] = 1 << 30;
        else if (noisy && (p.pl[to] == EMPTY || see_at_least(p.pl, from, to, 0)))
            score[i] = (1 << 26) + capture_value<W>(p, ru[i][0], to);
        // A capture that loses material by exchange comes after the killers.
        else if (noisy) score[i] = (1 << 24) + capture_value<W>(p, ru[i][0], to);
        else if (killer[ply][0][0] == from && killer[ply][0][1] == to) score[i] = (1 << 25) + 1;
        else if (killer[ply][1][0] == from && killer[ply][1][1] == to) score[i] = 1 << 25;
        else score[i] = history[W][from][to];
    }

    int legal = 0;
    int best = -INF;
    PlayMove best_move{0, 0, false};
    TranspositionTable::Bound bound = TranspositionTable::UPPER;
    for (int i = 0; i < n; i++) {
        pick(ru, score, i, n);
        Child c;
        Pos np;
        const bool irreversible = make<W>(p, ru[i][0], ru[i][1], c, np);
        line[base + ply + 1] = np.key;
        const bool quiet = score[i] <= (1 << 24);  // no capture, killer or table move
        // Near the horizon, a quiet move that gives no check is not tried
        // when the position is far below alpha, nor late in a long list; a
        // move was already found, so the node is no mate.
        if (legal > 0 && quiet && !pv_node && !check && !irreversible && no_mate_near && depth <= 3 &&
            (static_eval + futility_margin(depth) <= alpha || legal >= late_move_count(depth)) &&
            !in_check<!W>(np))
            continue;
        int r;
        if (legal == 0) {
            r = search<!W>(np, depth - 1, ply + 1, -beta, -alpha, true);
        } else {
            // Late quiet moves are searched less deep unless they surprise.
            int red = 0;
            if (depth >= 3 && legal >= 3 && quiet && !check && !irreversible) {
                red = reduction(depth, legal) - (pv_node ? 1 : 0);
                red = std::clamp(red, 1, depth - 2);
            }
            r = search<!W>(np, depth - 1 - red, ply + 1, -alpha - 1, -alpha, true);
            if (!aborted && r != ILLEGAL && -r > alpha && (red > 0 || pv_node))
                r = search<!W>(np, depth - 1, ply + 1, -beta, -alpha, true);
        }
        if (aborted) return 0;
        if (r == ILLEGAL) continue;
        legal++;
        const int v = -r;
        if (v > best) {
            best = v;
            best_move = move_of<W>(p, ru[i][0], ru[i][1]);
            if (v > alpha) {
                alpha = v;
                bound = TranspositionTable::EXACT;
                set_pv(ply, best_move);
                if (v >= beta) {
                    bound = TranspositionTable::LOWER;
                    if (quiet) {
                        if (killer[ply][0][0] != best_move.from || killer[ply][0][1] != best_move.to) {
                            std::memcpy(killer[ply][1], killer[ply][0], 2);
                            killer[ply][0][0] = best_move.from;
                            killer[ply][0][1] = best_move.to;
                        }
                        int& h = history[W][best_move.from][best_move.to];
                        h = std::min(h + depth * depth, 1 << 24);
                    }
                    break;
                }
            }
        }
    }
    if (legal == 0) return check ? -(PLAY_MATE - ply) : 0;
    tt.store(p.key, to_tt(best, ply), depth, bound, best_move.from, best_move.to);
    return best;
}

// ---- the root ----------------------------------------------------------------

// The legal moves of the game position, castling last, restricted to `only`
// when it names any of them.
template <bool W>
int PlaySearcher::State::begin_root(const GameRecord& game, const std::vector<PlayMove>& only) {
    const int count = static_cast<int>(game.keys.size());
    const int keep = std::min(count, MAX_HISTORY);
    if (keep > 0)
        std::memcpy(line, game.keys.data() + (count - keep), sizeof(Key) * static_cast<unsigned>(keep));
    base = keep;
    const Pos start{PL, BP, CP, WYJ, OCENAMAT(PL), position_key(PL, WYJ, W), game.halfmoves};
    line[base] = start.key;
    root_count = 0;
    Entry ru[MAX_MOVES];
    const int n = W ? JAKIERUCHYB(PL, BP, ru, WYJ) : JAKIERUCHYC(PL, CP, ru, WYJ);
    for (int i = 0; i < n; i++) {
        RootMove& m = root[root_count];
        make<W>(start, ru[i][0], ru[i][1], m.child, m.pos);
        if (in_check<W>(m.pos)) continue;
        m.move = move_of<W>(start, ru[i][0], ru[i][1]);
        m.score = -INF;
        m.length = 0;
        root_count++;
    }
    // Castling, never out of check; the king's path is the move check's.
    const sbyte home = W ? 15 : 85;
    const sbyte rights = WYJ[W ? 0 : 1];
    if (n >= 0 && !in_check<W>(start) && PL[home] == (W ? WHITE_KING : BLACK_KING)) {
        for (int side = 0; side < 2; side++) {
            const sbyte to = static_cast<sbyte>(side == 0 ? home + 2 : home - 2);
            if (!(rights & (side == 0 ? 1 : 2)) || !poprawny(W ? KROLB : KROLC, to, PL, W ? 'b' : 'c'))
                continue;
            RootMove& m = root[root_count];
            Child& c = m.child;
            std::memcpy(c.pl, PL, sizeof c.pl);
            std::memcpy(c.bp, BP, sizeof c.bp);
            std::memcpy(c.cp, CP, sizeof c.cp);
            std::memcpy(c.wyj, WYJ, sizeof c.wyj);
            // The king's step as a move, then its rook beside it.
            if (W) NOWAPLB(PL, c.pl, BP, c.bp, CP, c.cp, WYJ, c.wyj, KROLB, to);
            else NOWAPLC(PL, c.pl, BP, c.bp, CP, c.cp, WYJ, c.wyj, KROLC, to);
            castle_rook(c.pl, W, side == 0, W ? BP : CP, W ? ILB : ILC, W ? c.bp : c.cp);
            m.pos = Pos{c.pl, c.bp, c.cp, c.wyj, start.mat, position_key(c.pl, c.wyj, !W), 0};
            if (in_check<W>(m.pos)) continue;
            m.move = {home, to, false};
            m.score = -INF;
            m.length = 0;
            root_count++;
        }
    }
    const auto named = [&only](const PlayMove& m) {
        for (const PlayMove& o : only)
            if (o.from == m.from && o.to == m.to) return true;
        return false;
    };
    if (std::any_of(root, root + root_count, [&](const RootMove& m) { return named(m.move); })) {
        int kept = 0;
        for (int i = 0; i < root_count; i++)
            if (named(root[i].move)) {
                if (kept != i) root[kept] = root[i];
                kept++;
            }
        root_count = kept;
    }
    repoint_children();
    return root_count;
}

// One depth over the root moves. A move is searched with a window that
// opens at the score it must beat to be among the multipv best; those that
// beat it are scored exactly and keep their lines.
template <bool W>
int PlaySearcher::State::root_window(int depth, int low, int high, PlayLine* best_line) {
    best_line->length = 0;
    const int beta = high;
    int best = -INF, best_i = -1;
    for (int i = 0; i < root_count; i++) {
        RootMove& m = root[i];
        line[base + 1] = m.pos.key;
        int alpha = low;
        if (i >= multipv) {
            // The multipv-th best score of the moves before this one.
            int above[MAX_MOVES + 2];
            for (int j = 0; j < i; j++) above[j] = root[j].score;
            std::nth_element(above, above + multipv - 1, above + i, std::greater<int>());
            alpha = std::max(low, above[multipv - 1]);
        }
        int v;
        if (i < multipv) {
            v = -search<!W>(m.pos, depth - 1, 1, -beta, -alpha, true);
        } else {
            v = -search<!W>(m.pos, depth - 1, 1, -alpha - 1, -alpha, true);
            if (!aborted && v > alpha) v = -search<!W>(m.pos, depth - 1, 1, -beta, -alpha, true);
        }
        if (aborted) break;
        m.score = v;
        if (i < multipv || v > alpha) {
            m.pv[0] = m.move;
            const int k = std::min(pv_len[1], PLAY_MAX_PLY - 1);
            std::memcpy(&m.pv[1], &pv[1][0], sizeof(PlayMove) * static_cast<unsigned>(k));
            m.length = k + 1;
        }
        if (v > best) {
            best = v;
            best_i = i;
            best_line->score = v;
            best_line->length = m.length;
            std::memcpy(best_line->moves, m.pv, sizeof(PlayMove) * static_cast<unsigned>(m.length));
        }
    }
    // The best moves first next time: all by their scores after a full
    // depth, the best move alone after a stopped one.
    if (!aborted)
        std::stable_sort(root, root + root_count,
                         [](const RootMove& a, const RootMove& b) { return a.score > b.score; });
    else if (best_i > 0)
        std::rotate(root, root + best_i, root + best_i + 1);
    repoint_children();
    return best;
}

// A depth at the root: with one line, first in a narrow window around the
// last depth's score, widened on the side that failed until the score falls
// inside it.
template <bool W>
bool PlaySearcher::State::root_depth(int depth, PlayLine* best_line) {
    int delta = 35;
    int low = -INF, high = INF;
    if (multipv == 1 && depth >= 4 && std::abs(last_score) < PLAY_MATE_BOUND) {
        low = last_score - delta;
        high = last_score + delta;
    }
    best_line->length = 0;
    for (;;) {
        PlayLine pass;
        const int best = root_window<W>(depth, low, high, &pass);
        // A failed-high move is better than the last best; a failed-low
        // pass says only that every move is worse, so its line is kept
        // only when there is no other.
        if (pass.length > 0 && (best > low || best_line->length == 0)) *best_line = pass;
        if (aborted) return false;
        if (best <= low && low > -INF) {
            high = (low + high) / 2;
            low = delta > 500 ? -INF : std::max(-INF, low - delta);
        } else if (best >= high && high < INF) {
            high = delta > 500 ? INF : std::min(INF, high + delta);
        } else {
            break;
        }
        delta *= 2;
    }
    last_score = best_line->score;
    return true;
}

PlaySearcher::PlaySearcher(std::size_t hash_mb) : s_(std::make_unique<State>(hash_mb)) {}

PlaySearcher::~PlaySearcher() = default;

void PlaySearcher::clear() { s_->clear(); }

void PlaySearcher::resize_hash(std::size_t hash_mb) { s_->tt.resize(hash_mb); }

int PlaySearcher::begin(const GameRecord& game, const std::vector<PlayMove>& only) {
    State& s = *s_;
    s.white = game.white;
    s.last_score = 0;
    std::memset(s.killer, 0, sizeof s.killer);
    // Old history counts for less in a new position.
    for (auto& side : s.history)
        for (auto& row : side)
            for (int& h : row) h /= 8;
    return game.white ? s.begin_root<true>(game, only) : s.begin_root<false>(game, only);
}

void PlaySearcher::set_multipv(int lines) { s_->multipv = std::max(1, lines); }

void PlaySearcher::set_noise(int noise) { s_->noise = std::max(0, noise); }

void PlaySearcher::set_limits(long long node_limit, std::function<bool()> time_up) {
    s_->node_limit = node_limit;
    s_->time_up = std::move(time_up);
}

bool PlaySearcher::depth(int depth, PlayLine* best) {
    s_->aborted = false;
    return s_->white ? s_->root_depth<true>(depth, best) : s_->root_depth<false>(depth, best);
}

PlayLine PlaySearcher::line(int k) const {
    PlayLine l;
    if (k < 0 || k >= s_->root_count) return l;
    const RootMove& m = s_->root[k];
    l.score = m.score;
    l.length = m.length;
    std::memcpy(l.moves, m.pv, sizeof(PlayMove) * static_cast<unsigned>(m.length));
    return l;
}

PlayMove PlaySearcher::root_move(int k) const { return s_->root[k].move; }

int play_mate_in(int score) {
    if (score >= PLAY_MATE_BOUND) return (PLAY_MATE - score + 1) / 2;
    if (score <= -PLAY_MATE_BOUND) return -((PLAY_MATE + score) / 2);
    return 0;
}

}  // namespace drako
