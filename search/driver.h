// The drivers of the two searches that a GUI can ask for: each deepens its
// search depth by depth within the limits of one `go`, stops when told to
// or when its clock says so, and reports every finished depth through an
// observer. The protocol layer only starts them on a thread and prints.
#pragma once

#include <vector>

#include "position/game.h"
#include "search/OBLIC7.h"
#include "search/clock.h"
#include "search/limits.h"
#include "search/play_search.h"
#include "search/stop.h"

namespace drako {

// One line of one depth.
struct DepthReport {
    int depth = 0;
    int multipv = 0;     // 1.. the rank of the line; 0 when one line is all there is
    bool mate = false;   // value: moves to mate (negative: mated), else centipawns
    int value = 0;       // from the side to move's view
    long long nodes = 0;
    long long ms = 0;
    std::vector<PlayMove> pv;
};

struct SearchObserver {
    virtual ~SearchObserver() = default;
    virtual void depth_done(const DepthReport& report) = 0;
    // What the whole search cost, a stopped depth included.
    virtual void searched(long long nodes, long long ms) {
        (void)nodes;
        (void)ms;
    }
};

struct SearchResult {
    bool found = false;  // false: no legal move
    PlayMove best{0, 0, false};
};

// The deepest depth a search with its own deepest `own` may reach under
// the limits: `go depth N` and `go mate N` (2N + 1 plies) clamped to it.
int deepest_depth(const SearchLimits& limits, int own);

// The play mode from depth 1 on the game position: the first depth always
// finishes unless the node or hard time limit ends it. An infinite search
// returns only once a stop is asked.
SearchResult run_play_search(PlaySearcher& searcher, const GameRecord& game, const SearchLimits& limits,
                             const SearchOptions& options, StopControl& stop, SearchObserver& obs,
                             TimeSource now = steady_ms);

// The console's search: a fixed depth is exactly the console's computer
// turn; other limits deepen it from depth 2, which always finishes, and
// look at the node limit between depths.
SearchResult run_exact_search(bool white, const SearchLimits& limits, const SearchOptions& options,
                              StopControl& stop, SearchObserver& obs, TimeSource now = steady_ms);

// ---- the console search's root read as moves ----

// Root entry p (0 king-side castling, 1 queen-side, 2.. ordered) as a move.
PlayMove exact_entry_move(const RootSearch& rs, int p, bool white);
// Whether root entry p leaves the mover's king safe from capture.
bool exact_entry_legal(const RootSearch& rs, int p, bool white);
// The best-scoring legal entry of a finished root search (the first of equal
// scores), or -1 when no searched entry is legal; among the moves of `only`
// when it names any legal entry.
int exact_choose(const RootSearch& rs, bool white, const std::vector<PlayMove>& only = {});
// The first searched entry that is legal, whatever its score; -1 for none.
int exact_first_legal(const RootSearch& rs, bool white, const std::vector<PlayMove>& only = {});
// A root score (white's view, material included) as the side to move sees
// it: centipawns, or moves to mate for a king capture found at `depth`.
void exact_score(int score, bool white, int depth, bool* mate, int* value);

}  // namespace drako
