// What a search is asked for: its limits of depth, nodes, mate and time, the
// root moves it may play, and how it reports.
#pragma once

#include <vector>

#include "search/play_search.h"

namespace drako {

// -1 where not given.
struct SearchLimits {
    int depth = -1;
    long long movetime = -1;                     // ms for this move
    long long wtime = -1, btime = -1, winc = 0, binc = 0;  // the clock, ms
    int movestogo = 0;                           // moves to the next time control; 0 unknown
    long long nodes = -1;
    int mate = -1;                               // mate in this many moves
    bool infinite = false;                       // until told to stop
    bool ponder = false;
    std::vector<PlayMove> searchmoves;           // the root restricted to these; empty: all
};

// How a search runs, from the engine's options.
struct SearchOptions {
    int multipv = 1;            // best root moves reported each depth (play mode)
    long long overhead = 30;    // ms kept back from every time limit for the answer to travel
    int elo = 0;                // a strength level of the play mode (search/strength.h); 0: full strength
};

}  // namespace drako
