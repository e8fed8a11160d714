// Reading `go depth 8`, `go wtime 60000 btime 60000 winc 500 ...`,
// `go searchmoves e2e4 d2d4 ...` and the rest.
#include "uci/go.h"

#include <algorithm>
#include <vector>

#include "position/square.h"
#include "uci/command.h"

namespace drako {

namespace {

// A move as e2e4 or e7e8q; false for any other word.
bool move_word(const std::string& w, PlayMove* m) {
    if (w.size() != 4 && w.size() != 5) return false;
    for (int at : {0, 2})
        if (w[at] < 'a' || w[at] > 'h' || w[at + 1] < '1' || w[at + 1] > '8') return false;
    m->from = static_cast<sbyte>(square_index(w[0], w[1]));
    m->to = static_cast<sbyte>(square_index(w[2], w[3]));
    m->promotes = w.size() == 5;
    return true;
}

}  // namespace

SearchLimits parse_go(const std::string& args) {
    SearchLimits p;
    const std::vector<std::string> w = words(args);
    for (std::size_t i = 0; i < w.size(); i++) {
        const std::string& k = w[i];
        if (k == "infinite") {
            p.infinite = true;
            continue;
        }
        if (k == "ponder") {
            p.ponder = true;
            continue;
        }
        if (k == "searchmoves") {
            PlayMove m;
            // Looks one word ahead, so the first word that is no move stays for the outer loop:
            // "searchmoves e2e4 d2d4 depth 5" gives two moves and then a depth.
            while (i + 1 < w.size() && move_word(w[i + 1], &m)) {
                p.searchmoves.push_back(m);
                i++;
            }
            continue;
        }
        long long v;
        // v is set only when to_number succeeds, so it must not be read past a failure here. Only
        // the keyword is dropped; the word after it is looked at in its own right.
        if (i + 1 >= w.size() || !to_number(w[i + 1], &v)) continue;
        const long long clipped = std::clamp<long long>(v, -1000000000LL, 1000000000LL);
        // Out-of-range numbers are pulled in, not refused: depth 0 becomes 1 and depth 5000
        // becomes 1000. A time of -50 becomes 0, which still counts as given, since UciSession::go
        // takes a negative limit as absent.
        if (k == "depth") p.depth = static_cast<int>(std::clamp<long long>(clipped, 1, 1000));
        else if (k == "movetime") p.movetime = std::max(0LL, clipped);
        else if (k == "wtime") p.wtime = std::max(0LL, clipped);
        else if (k == "btime") p.btime = std::max(0LL, clipped);
        else if (k == "winc") p.winc = std::max(0LL, clipped);
        else if (k == "binc") p.binc = std::max(0LL, clipped);
        else if (k == "movestogo") p.movestogo = static_cast<int>(std::clamp<long long>(clipped, 0, 1000));
        else if (k == "nodes") p.nodes = std::max(0LL, v);
        else if (k == "mate") p.mate = static_cast<int>(std::clamp<long long>(clipped, 1, 1000));
        else continue;
        // Skips the number only when a keyword has used it.
        i++;
    }
    return p;
}

}  // namespace drako
