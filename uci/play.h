// The engine side of the UCI front end: setting up the game position from a
// FEN and a list of moves in long algebraic form, and reading a root search's
// choice as a legal move.
#pragma once

#include <string>

#include "position/game.h"
#include "search/OBLIC7.h"
#include "search/play_search.h"

namespace drako {

extern const char* const START_FEN;

// Clears the killer tables, as a fresh process has them, and what the play
// mode's searches learnt. (The depth of each
// side's next turn belongs to the console's computer turn; UCI's `go` gives
// the depth itself.)
void uci_new_game();

// Sets up the game position from a FEN, ready for a turn, and starts the
// game's record (when given) there; false (and nothing changed) on a bad FEN.
bool uci_set_fen(const char* fen, GameRecord* game, std::string* error);

// Plays one move given as e2e4, e7e8q or e1g1 (castling as the king's move)
// for the side to move, the way a turn writes it into the game position, and
// then prepares the next turn as the game loop does; the game's record
// follows. An unacceptable move changes nothing and returns false with the
// reason in *error; so does a move that leaves the mover's king attacked.
bool uci_apply_move(const std::string& move, GameRecord* game, std::string* error);

// The long algebraic text of root entry p (0 king-side castling, 1
// queen-side, 2.. ordered moves) of the side to move.
std::string uci_entry_text(const RootSearch& rs, int p, bool white);

// Whether root entry p leaves the mover's king safe from capture.
bool uci_entry_legal(const RootSearch& rs, int p, bool white);

// The best-scoring legal entry of a finished root search (the first of equal
// scores), or -1 when no searched entry is legal.
int uci_choose(const RootSearch& rs, bool white);

// The first searched entry that is legal, whatever its score; -1 for none.
int uci_first_legal(const RootSearch& rs, bool white);

// A root score (white's view, material included) as seen by the side to
// move: "cp N", or "mate N" / "mate -N" for a king capture found at search
// depth `depth`.
std::string uci_score(int score, bool white, int depth);

// The long algebraic text of a play-mode move.
std::string uci_move_text(const PlayMove& m);

// A play-mode score (the side to move's view): "cp N", "mate N" or "mate -N".
std::string uci_play_score(int score);

}  // namespace drako
