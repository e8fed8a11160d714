// Search: the alpha-beta node with its capture layer and killer moves, the
// root move ordering, and the computer turn.
#pragma once

#include <atomic>

#include "position/INIC2.h"

namespace drako {

// The search's own state: the nominal depth of the running search, the
// killer moves of white's and black's nodes (one row per remaining depth),
// and the counters of root searches.
extern sbyte PLY;
extern Entry KILB[20][20];
extern Entry KILC[20][20];
extern long L, L1, L2;

// Searches a node with white (B) or black (C) to move; ply is the remaining
// depth, d the running score of the path, alfa/beta the window.
int OBLICZB(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj,
            int d, int alfa, int beta);
int OBLICZC(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj,
            int d, int alfa, int beta);

// Lists every move of the side to move into ru, best first by a search of
// each at remaining depth ply. Returns the count, 0 for none, -1 when the
// enemy king can be captured.
int SEGREGUJB(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, Entry* ru,
              const sbyte* swyj);
int SEGREGUJC(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, Entry* ru,
              const sbyte* swyj);

// The root of a computer move on the game position (PL, BP, CP, WYJ):
// castling first, then the ordered moves, each searched to depth n.
struct RootSearch {
    int count;                  // ordering result: -1 king capture, 0 no move
    Entry ru[MAX_MOVES + 2];    // 0 king-side castling, 1 queen-side, 2.. ordered
    int score[MAX_MOVES + 2];
    bool searched[MAX_MOVES + 2];
    int p;                      // chosen entry; -1 when nothing could be played
    int best;
};

// Told about each root move as it is searched, so a caller can show it.
struct RootObserver {
    virtual ~RootObserver() = default;
    virtual void ordered(int count) { (void)count; }  // after the ordering, before any search
    virtual void begin(int entry, sbyte x1, sbyte x2) = 0;  // x2 -1/-2: castling
    virtual void end(int entry, int score) = 0;
};

// Orders and searches the root; L, L1, L2 count the root searches only.
void root_search_b(sbyte n, RootSearch& rs, RootObserver* obs);
void root_search_c(sbyte n, RootSearch& rs, RootObserver* obs);

// Makes root entry p of the game position on the child buffers (castling
// completed with its rook); a p of -1 leaves the child equal to the game.
void root_child_b(const RootSearch& rs, int p, sbyte* npl, Entry* nbp, Entry* ncp, sbyte* nwyj);
void root_child_c(const RootSearch& rs, int p, sbyte* npl, Entry* nbp, Entry* ncp, sbyte* nwyj);

// Writes a child back as the game position, then clears what the mover's
// castling rights lost: all of them with the king off its home square, one
// wing with its rook off its corner.
void play_child_b(const sbyte* npl, const Entry* nbp, const Entry* ncp, const sbyte* nwyj);
void play_child_c(const sbyte* npl, const Entry* nbp, const Entry* ncp, const sbyte* nwyj);

// Calls of OBLICZB and OBLICZC since the last reset; the benchmark's signature.
extern long long NODES;

// Set from another thread to end a running search at once; every node then
// returns 0, so a search that saw it must be thrown away. The console program
// never sets it.
extern std::atomic<bool> STOP;

// Clears what the searches keep from one to the next (the killer tables,
// PLY, the counters L, L1, L2 and NODES, STOP), as for a new game.
void search_clear();

// Search depth of each side's next computer turn.
extern sbyte NB, NC;

// Lower and upper time limits of a turn in whole seconds, from the side's
// budget and the move counter R.
struct TimeLimits {
    long t1, t2;
};
TimeLimits time_limits(long budget);

// Depth of the side's next turn after a search of t seconds; black's
// comparisons differ from white's.
sbyte next_depth_b(sbyte n, long t, const TimeLimits& lim);
sbyte next_depth_c(sbyte n, long t, const TimeLimits& lim);

// Takes t seconds off a budget; an overdrawn budget becomes 0 and the depth 6.
void spend(long* budget, sbyte* n, long t);

// The root of each side's last computer turn.
extern RootSearch ROOT_B, ROOT_C;

// What a computer turn shows, and the clock it reads.
struct TurnObserver : RootObserver {
    virtual long clock() = 0;  // hundredths of a second since the previous reading
    virtual void depth(sbyte n) { (void)n; }   // the depth about to be searched
    virtual void chosen(int p) { (void)p; }    // root entry played; -1 none
};

// A computer turn's outcome: its limits, seconds used, and the child position
// to write back.
struct ComputerMove {
    TimeLimits lim;
    long t;
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
};

// A computer move up to the write-back: limits, search, choice, next depth
// (NB or NC) and the budget spent (TB or TC).
void think_b(ComputerMove& m, TurnObserver& obs);
void think_c(ComputerMove& m, TurnObserver& obs);

}  // namespace drako
