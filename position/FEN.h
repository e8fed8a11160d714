// Positions in Forsyth-Edwards notation (FEN), read into and written from the
// game position, and the position-file text of a position.
#pragma once

#include <string>

#include "position/INIC2.h"

namespace drako {

// A FEN read into plain data; nothing global is touched.
struct FenPosition {
    sbyte pl[100];      // framed board (64 on the frame)
    sbyte wyj[4];       // castling rights white, black; en-passant bytes (-1 none)
    bool white_to_move;
    int halfmove;       // half-move clock (read and checked, otherwise unused)
    int fullmove;       // full-move number, 1 for the first
};

// Reads a FEN of four to six fields (placement, side, castling, en passant,
// optional half-move clock and full-move number). Rejects, with a message in
// *error, bad ranks, unknown letters, pawns on the first or last rank, more
// than 16 pieces or not exactly one king a side, a side or castling field that
// is not one, an en-passant square that no double step can have left, bad
// numbers, and a position whose side not to move stands in check. Castling
// letters whose king or rook is not on its home square are dropped.
bool parse_fen(const char* fen, FenPosition* out, std::string* error);

// The FEN of a board and its flags. The en-passant field is taken from the
// byte of the side that just moved (the other side's is ignored).
std::string position_to_fen(const sbyte* pl, const sbyte* wyj, bool white_to_move, int halfmove,
                            int fullmove);

// The FEN of the game position (PL, WYJ, R) with the given side to move.
std::string position_to_fen(bool white_to_move);

// The position-file text of a board and its flags: eight lines of eight
// letters, rank 8 first, then the four integers on a line of their own,
// followed on that line by the word czarne when black is to move.
std::string position_file_text(const sbyte* pl, const sbyte* wyj, bool white_to_move = true);

}  // namespace drako
