// The record of a game beside its position: who moves, the fifty-move
// counter, and the keys of the positions since the last irreversible move,
// so that a repetition of the game can be told from a new position.
#pragma once

#include <cstdint>
#include <vector>

#include "position/INIC2.h"

namespace drako {

using Key = std::uint64_t;

// The random numbers of the hash keys: one per piece code and square, the
// side to move, each side's en-passant square and castling rights.
struct KeyTable {
    Key piece[100][22];
    Key side;
    Key ep_white[100], ep_black[100];
    Key castle[2][4];
    KeyTable();
};

extern const KeyTable KEYS;

// The part of a key that the en-passant bytes give.
inline Key ep_key(const sbyte* wyj) {
    Key k = 0;
    if (wyj[2] > 0 && wyj[2] < 100) k ^= KEYS.ep_white[wyj[2]];
    if (wyj[3] > 0 && wyj[3] < 100) k ^= KEYS.ep_black[wyj[3]];
    return k;
}

// Hash key of a position: board, side to move, castling rights, en-passant
// bytes. A search's make-move keeps it up from what a move changed.
Key position_key(const sbyte* pl, const sbyte* wyj, bool white_to_move);

struct GameRecord {
    bool white = true;     // side to move
    int halfmoves = 0;     // plies since the last capture or pawn move
    // Keys of the positions before the current one, oldest first, back to
    // the last capture, pawn move or castling: none of those can recur.
    std::vector<Key> keys;
};

// A record of a position just set up: nothing before it is known.
void start_record(GameRecord& game, bool white, int halfmoves);

// Records the move from `from` to `to` that is about to be made on the game
// position (pl, wyj) by the side to move: the key of the position it
// leaves, or a fresh start after a capture, a pawn move or a castling; then
// the other side moves.
void record_move(GameRecord& game, const sbyte* pl, const sbyte* wyj, int from, int to);

}  // namespace drako
