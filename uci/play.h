// The engine side of the UCI front end: setting up the game position from a
// FEN and a list of moves in long algebraic form, and a move's text.
#pragma once

#include <string>

#include "position/game.h"
#include "search/play_search.h"

namespace drako {

extern const char* const START_FEN;

// Sets up the game position from a FEN, ready for a turn, and starts the
// game's record (when given) there; false (and nothing changed) on a bad FEN.
bool uci_set_fen(const char* fen, GameRecord* game, std::string* error);

// Plays one move given as e2e4, e7e8q or e1g1 (castling as the king's move)
// for the side to move, the way a turn writes it into the game position, and
// then prepares the next turn as the game loop does; the game's record
// follows. An unacceptable move changes nothing and returns false with the
// reason in *error; so does a move that leaves the mover's king attacked.
bool uci_apply_move(const std::string& move, GameRecord* game, std::string* error);

// The long algebraic text of a play-mode move.
std::string uci_move_text(const PlayMove& m);

}  // namespace drako
