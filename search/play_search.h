// The play mode of the search, for games against other engines and people
// through a GUI: it plays by the rules of chess where the console's search
// does not. A side with no move that keeps its king is mated only when its
// king is attacked (otherwise stalemated, a draw); a position that repeats
// one of the game's or of the search line, or the fifty-move rule, is a
// draw; mate scores count the moves to mate. It searches with iterative
// deepening, a principal-variation window, a capture search at the horizon,
// check extensions, null moves and a transposition table, and keeps the
// principal variation. It shares the generators, make-move and evaluation
// with the console's search but none of that search's code, so the console
// program keeps its numbers and its speed.
#pragma once

#include <cstdint>

#include "position/INIC2.h"

namespace drako {

using Key = std::uint64_t;

// Hash key of a position: board, side to move, castling rights, en-passant
// bytes. The play mode's make-move keeps it up incrementally.
Key position_key(const sbyte* pl, const sbyte* wyj, bool white_to_move);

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

// The best line of a search: its score from the side to move's view.
struct PlayLine {
    int score = 0;
    int length = 0;  // 0: no move searched in full yet
    PlayMove moves[PLAY_MAX_PLY];
};

// Forgets what earlier searches learnt (transposition table, killers,
// history), as for a new game.
void play_clear();

// Prepares a search of the game position (PL, BP, CP, WYJ) with the given side
// to move. history: keys of the game's earlier positions, oldest first, back
// to the last capture, pawn move or castling (count of them); halfmoves: the
// fifty-move counter of the current position. Returns the number of legal
// moves.
int play_begin(bool white, const Key* history, int count, int halfmoves);

// Searches the prepared position to the given depth. Stops at once when STOP
// is set or, with node_limit >= 0, when NODES reaches it; false then. line
// gets the best line of the moves searched in full at this depth (on a stop
// the previous depth's best move is searched first, so a stopped depth is
// still at least as good when length > 0).
bool play_depth(int depth, long long node_limit, PlayLine* line);

// Evaluation noise of up to `noise` centipawns (0: none), a weaker level's
// view of each position, the same for the position every time.
void play_set_noise(int noise);

// Moves to mate in a score: N > 0 when the side to move mates in N, -N when
// it is mated in N, 0 for no mate.
int play_mate_in(int score);

}  // namespace drako
