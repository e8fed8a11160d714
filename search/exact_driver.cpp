// The console's search deepened for a GUI: a fixed depth is one computer
// turn's root search; other limits run depths 2, 3, ... with a timer.
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "movegen/GEN2.h"
#include "search/driver.h"

namespace drako {

namespace {

// Runs the root search for one side, at a single depth or at rising depths, and turns the best
// entry it scored into a move. run_exact_search fills a RootSearch, exact_choose picks from the
// entries playable_entries allows, and exact_entry_move and exact_score translate that entry for
// the observer and the result. Entries 0 and 1 are the castlings and list moves start at 2, so
// every scan runs up to last_entry inclusive. Moves are read through the global lists BP and CP,
// which must still hold the root position.
int last_entry(const RootSearch& rs) { return rs.count + 1 > 1 ? rs.count + 1 : 1; }

// Ends the search at the hard limit, as a stop does, unless it ended first.
class Timer {
public:
    // The thread keeps a reference to stop, so stop must outlive the Timer. An untimed clock
    // starts no thread.
    Timer(const SearchClock& clock, StopControl& stop) {
        if (!clock.timed()) return;
        const long long wait = std::max(0LL, clock.hard() - clock.elapsed());
        thread_ = std::thread([this, wait, &stop] {
            std::unique_lock<std::mutex> lock(mutex_);
            // wait_for tests done_ before sleeping and after each wakeup, so an early finish or a
            // spurious wakeup requests nothing; only a timeout with done_ still false does.
            if (!cv_.wait_for(lock, std::chrono::milliseconds(wait), [this] { return done_; })) stop.request();
        });
    }
    ~Timer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace

PlayMove exact_entry_move(const RootSearch& rs, int p, bool white) {
    const sbyte home = white ? 15 : 85;
    // White's entry 0 is 15 to 17 and entry 1 is 15 to 13; black's are 85 to 87 and 85 to 83.
    if (p < 2) return {home, static_cast<sbyte>(p == 0 ? home + 2 : home - 2), false};
    const Entry* list = white ? BP : CP;
    const sbyte index = rs.ru[p][0], to = rs.ru[p][1];
    const bool promotes = list[index][0] == (white ? WHITE_PAWN : BLACK_PAWN) && (white ? to >= 81 : to <= 18);
    return {list[index][1], to, promotes};
}

// The reply side's generator finds the king capturable after an illegal move.
bool exact_entry_legal(const RootSearch& rs, int p, bool white) {
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    Entry replies[MAX_MOVES];
    if (white) {
        root_child_b(rs, p, npl, nbp, ncp, nwyj);
        // Any answer but -1 counts as legal.
        return JAKIERUCHYC(npl, ncp, replies, nwyj) != -1;
    }
    root_child_c(rs, p, npl, nbp, ncp, nwyj);
    return JAKIERUCHYB(npl, nbp, replies, nwyj) != -1;
}

namespace {

// Which legal entries may be played: those `only` names, or all of them
// when it names none.
std::vector<bool> playable_entries(const RootSearch& rs, bool white, const std::vector<PlayMove>& only) {
    // With count 30 the last entry is 31, hence 32 slots; with count 0 the two castlings still get
    // theirs.
    std::vector<bool> legal(static_cast<std::size_t>(last_entry(rs) + 1)), named(legal.size());
    bool any = false;
    for (int e = 0; e <= last_entry(rs); e++) {
        const std::size_t i = static_cast<std::size_t>(e);
        legal[i] = rs.searched[e] && exact_entry_legal(rs, e, white);
        const PlayMove m = exact_entry_move(rs, e, white);
        // The promotion flag is not compared: from and to alone name a move.
        for (const PlayMove& o : only) named[i] = named[i] || (o.from == m.from && o.to == m.to);
        named[i] = named[i] && legal[i];
        any = any || named[i];
    }
    // If the named moves are all illegal or unsearched, the restriction is dropped.
    return any ? named : legal;
}

}  // namespace

int exact_choose(const RootSearch& rs, bool white, const std::vector<PlayMove>& only) {
    const std::vector<bool> ok = playable_entries(rs, white, only);
    int p = -1;
    for (int e = 0; e <= last_entry(rs); e++) {
        if (!ok[static_cast<std::size_t>(e)]) continue;
        // Scores are from white's side, so black takes the lowest. The strict comparison keeps the
        // earliest of equal entries.
        if (p < 0 || (white ? rs.score[e] > rs.score[p] : rs.score[e] < rs.score[p])) p = e;
    }
    return p;
}

int exact_first_legal(const RootSearch& rs, bool white, const std::vector<PlayMove>& only) {
    const std::vector<bool> ok = playable_entries(rs, white, only);
    for (int e = 0; e <= last_entry(rs); e++) {
        if (ok[static_cast<std::size_t>(e)]) return e;
    }
    return -1;
}

// The mover captures the king at a node of remaining depth r, which lies
// depth - r + 1 plies below the root: mate in half that.
void exact_score(int score, bool white, int depth, bool* mate, int* value) {
    const int s = white ? score : -score;
    *mate = s >= 9000 || s <= -9000;
    if (s >= 9000) {
        // A king capture scores 10000 + r: at depth 4, 10002 gives (4 - 2 + 1) / 2 = 1 and 10000
        // gives 2.
        const int n = (depth - (s - 10000) + 1) / 2;
        *value = n > 1 ? n : 1;
    } else if (s <= -9000) {
        // When the mover is mated, the enemy makes the capture: at depth 4, -10000 gives 4 / 2 =
        // 2, stored as -2.
        const int n = (depth - (-s - 10000)) / 2;
        *value = -(n > 1 ? n : 1);
    } else {
        *value = s;
    }
}

SearchResult run_exact_search(bool white, const SearchLimits& limits, const SearchOptions& options,
                              StopControl& stop, SearchObserver& obs, TimeSource now) {
    SearchClock clock(limits, white, options.overhead, std::move(now));
    const bool endless = limits.infinite || limits.ponder;
    const bool fixed = limits.depth > 0 && !clock.timed() && !endless && limits.nodes < 0 && limits.mate < 0;
    const int max_depth = deepest_depth(limits, MAX_PLY);
    NODES = 0;
    SearchResult result;
    {
        Timer timer(clock, stop);
        RootSearch rs, best;
        int best_p = -1;
        bool have = false;
        const auto search = [&](int depth) {
            if (white) root_search_b(static_cast<sbyte>(depth), rs, nullptr);
            else root_search_c(static_cast<sbyte>(depth), rs, nullptr);
            // After a stop rs may be half filled, so report follows only a true answer.
            return !STOP.load();
        };
        const auto report = [&](int depth) {
            // The next depth overwrites rs; this copy keeps the list that best_p indexes.
            best = rs;
            best_p = exact_choose(rs, white, limits.searchmoves);
            have = true;
            // have is already set, so a position without a playable move skips the fallback below
            // and leaves found unset.
            if (best_p < 0) return;
            DepthReport r;
            r.depth = depth;
            exact_score(rs.score[best_p], white, depth, &r.mate, &r.value);
            r.nodes = NODES;
            r.ms = clock.elapsed();
            r.pv.push_back(exact_entry_move(rs, best_p, white));
            obs.depth_done(r);
        };

        if (fixed) {
            stop.arm(max_depth > 2);
            if (search(max_depth)) report(max_depth);
        } else {
            for (int depth = 2; depth <= max_depth; depth++) {
                stop.arm(depth > 2);
                if (depth > 2 && stop.requested()) break;
                // The last finished depth's best and best_p stand.
                if (!search(depth)) break;
                report(depth);
                if (best_p < 0) break;  // no legal move: nothing deeper changes that
                // One look is enough, as legality does not depend on depth. A single playable move
                // left by searchmoves also counts as forced.
                if (depth == 2 && !endless) {
                    const std::vector<bool> ok = playable_entries(rs, white, limits.searchmoves);
                    if (std::count(ok.begin(), ok.end(), true) == 1) break;  // a forced move needs no thought
                }
                // Nodes and soft time are tested only between depths, so a depth once begun may
                // overrun them.
                if (limits.nodes >= 0 && NODES >= limits.nodes) break;
                if (clock.soft_passed()) break;
            }
        }
        if (!have) {
            // A stop before the first result: finish a shallow search after all.
            stop.arm(false);
            // This also serves a max_depth of 1, for which the loop from 2 never runs: the search
            // is then of depth 1.
            const int depth = std::min(2, max_depth);
            if (search(depth)) report(depth);
            best = rs;
            // If this search was stopped too, its scores cannot be compared, so the first playable
            // entry is taken.
            if (best_p < 0) best_p = exact_first_legal(rs, white, limits.searchmoves);
        }
        stop.arm(false);
        if (best_p >= 0) {
            result.found = true;
            result.best = exact_entry_move(best, best_p, white);
        }
    }
    // The Timer's thread has been joined by now. An endless search that ran out of depths still
    // holds its answer here.
    if (endless) stop.wait();
    return result;
}

}  // namespace drako
