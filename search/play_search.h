// The play mode of the search, for games against other engines and people
// through a GUI: it plays by the rules of chess where the console's search
// does not. A side with no move that keeps its king is mated only when its
// king is attacked (otherwise stalemated, a draw); a position that repeats
// one of the game's or of the search line, or the fifty-move rule, is a
// draw; mate scores count the moves to mate. Each depth is a
// principal-variation search in an aspiration window, with a capture search
// bounded by static exchange at the horizon (search/see.h), check
// extensions, null moves, pruning near the horizon, reductions of late
// moves, a transposition table, killers and history, and keeps the
// principal variation. It shares the generators, make-move and the
// console's evaluation, to which it adds terms of its own
// (search/play_eval.h), but none of the console search's code, so the
// console program keeps its numbers and its speed.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "position/INIC2.h"
#include "position/game.h"

namespace drako {

// A move as squares: from, to, and whether a pawn becomes a queen (the
// make-move routine makes only queens). Castling is the king's two steps.
struct PlayMove {
    sbyte from, to;
    bool promotes;
};

constexpr int PLAY_MAX_PLY = 96;   // plies of a search line, extensions and captures included
constexpr int PLAY_MAX_DEPTH = 64;  // deepest nominal depth
constexpr int PLAY_MATE = 30000;    // mate now; mate in k plies scores PLAY_MATE - k
constexpr int PLAY_MATE_BOUND = PLAY_MATE - 2 * PLAY_MAX_PLY;
constexpr int PLAY_TIME_CHECK = 1024;  // nodes between two looks at the clock

// The best line of a search: its score from the side to move's view.
struct PlayLine {
    int score = 0;
    int length = 0;  // 0: no move searched in full yet
    PlayMove moves[PLAY_MAX_PLY];
};

// One search of the play mode with all it keeps between searches: the
// transposition table, killers, history, the search stack and the root.
class PlaySearcher {
public:
    explicit PlaySearcher(std::size_t hash_mb = 16);
    ~PlaySearcher();
    PlaySearcher(const PlaySearcher&) = delete;
    PlaySearcher& operator=(const PlaySearcher&) = delete;

    // Forgets what earlier searches learnt (transposition table, killers,
    // history), as for a new game.
    void clear();
    // A transposition table of hash_mb megabytes, empty.
    void resize_hash(std::size_t hash_mb);

    // Prepares a search of the game position (PL, BP, CP, WYJ) with the
    // record of the game that led to it. `only`, when not empty, restricts
    // the root to those moves (unless none of them is legal). Returns the
    // number of legal root moves to search.
    int begin(const GameRecord& game, const std::vector<PlayMove>& only = {});

    // How many of the best root moves each depth scores exactly (1..).
    void set_multipv(int lines);
    // Evaluation noise of up to `noise` centipawns (0: none), a weaker
    // level's view of each position, the same for the position every time.
    void set_noise(int noise);
    // What ends a depth early besides STOP, which is looked at in every
    // node: NODES reaching node_limit (when >= 0), looked at in every node,
    // and time_up() (when given) every PLAY_TIME_CHECK nodes.
    void set_limits(long long node_limit, std::function<bool()> time_up);

    // Searches the prepared position to the given depth; false when it was
    // stopped. `best` gets the best line of the moves searched in full at
    // this depth (on a stop the previous depth's best move is searched
    // first, so a stopped depth is still at least as good when length > 0).
    bool depth(int depth, PlayLine* best);
    // The k-th best root move (0 the best) after a finished depth, with its
    // line; k below the multipv count and the number of root moves.
    PlayLine line(int k) const;
    // The k-th root move in the present order, searched or not.
    PlayMove root_move(int k) const;

    struct State;

private:
    std::unique_ptr<State> s_;
};

// Moves to mate in a score: N > 0 when the side to move mates in N, -N when
// it is mated in N, 0 for no mate.
int play_mate_in(int score);

}  // namespace drako
