// The play mode's iterative deepening: depth after depth until a limit, a
// proven mate, a forced move or the clock ends it.
#include <algorithm>

#include "search/driver.h"
#include "search/strength.h"

namespace drako {

namespace {

bool same(const PlayMove& a, const PlayMove& b) { return a.from == b.from && a.to == b.to; }

DepthReport report_of(int depth, int multipv, const PlayLine& line, const SearchClock& clock) {
    DepthReport r;
    r.depth = depth;
    r.multipv = multipv;
    const int mate = play_mate_in(line.score);
    r.mate = mate != 0;
    r.value = mate != 0 ? mate : line.score;
    r.nodes = NODES;
    r.ms = clock.elapsed();
    r.pv.assign(line.moves, line.moves + line.length);
    return r;
}

}  // namespace

int deepest_depth(const SearchLimits& limits, int own) {
    int d = own;
    if (limits.depth > 0) d = std::min(d, limits.depth);
    if (limits.mate > 0) d = std::min(d, 2 * limits.mate + 1);
    return d;
}

SearchResult run_play_search(PlaySearcher& searcher, const GameRecord& game, const SearchLimits& limits,
                             const SearchOptions& options, StopControl& stop, SearchObserver& obs,
                             TimeSource now) {
    SearchClock clock(limits, game.white, options.overhead, std::move(now));
    const int max_depth = deepest_depth(limits, PLAY_MAX_DEPTH);
    const bool endless = limits.infinite || limits.ponder;
    stop.arm(false);
    NODES = 0;
    const int legal = searcher.begin(game, limits.searchmoves);
    const int lines = std::max(1, std::min(options.multipv, legal));
    searcher.set_multipv(lines);
    // A strength level searches fewer nodes and sees each position with noise.
    long long node_limit = limits.nodes;
    int noise = 0;
    if (options.elo > 0) {
        const PlayStrength level = play_strength(options.elo);
        node_limit = node_limit >= 0 ? std::min(node_limit, level.nodes) : level.nodes;
        noise = level.noise;
    }
    searcher.set_noise(noise);
    searcher.set_limits(node_limit, clock.timed() ? std::function<bool()>([&clock] { return clock.hard_passed(); })
                                                    : std::function<bool()>());
    SearchResult result;
    PlayLine line;
    long long last_ms = -1, prev_ms = -1;
    for (int depth = 1; legal > 0 && depth <= max_depth; depth++) {
        // A stop asked for ends the search only after its first depth.
        stop.arm(depth > 1);
        if (depth > 1 && stop.requested()) break;
        const long long began = clock.elapsed();
        const bool done = searcher.depth(depth, &line);
        if (line.length > 0) {
            if (done && lines > 1) {
                for (int k = 0; k < lines; k++) obs.depth_done(report_of(depth, k + 1, searcher.line(k), clock));
            } else {
                obs.depth_done(report_of(depth, lines > 1 ? 1 : 0, line, clock));
            }
            const bool changed = result.found && !same(line.moves[0], result.best);
            result.best = line.moves[0];
            result.found = true;
            if (done) clock.depth_done(changed);
        }
        if (!done) break;
        prev_ms = last_ms;
        last_ms = clock.elapsed() - began;
        if (legal == 1 && !endless) break;  // a forced move needs no thought
        // A mate seen within the full depth searched is proven.
        const int mate = play_mate_in(line.score);
        if ((mate > 0 && depth >= 2 * mate - 1) || (mate < 0 && depth >= -2 * mate)) break;
        if (node_limit >= 0 && NODES >= node_limit) break;
        if (clock.soft_passed()) break;
        // On a clock, a depth that cannot finish by the hard limit is not begun.
        if (limits.movetime < 0 && clock.timed() &&
            !next_depth_fits(clock.elapsed(), last_ms * 1000, prev_ms * 1000, clock.hard()))
            break;
    }
    // A first depth cut short still leaves a legal move to play.
    if (!result.found && legal > 0) {
        result.best = searcher.line(0).length > 0 ? searcher.line(0).moves[0] : searcher.root_move(0);
        result.found = true;
    }
    obs.searched(NODES, clock.elapsed());
    searcher.set_limits(-1, nullptr);
    stop.arm(false);
    // An infinite search answers only when told to stop.
    if (endless) stop.wait();
    return result;
}

}  // namespace drako
