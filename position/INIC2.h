// The position model: board, piece lists, flags, step tables, piece values and
// every other piece of global state the engine and the console share.
#pragma once

#include <cstdint>
#include <string>

namespace drako {

using sbyte = std::int8_t;

// A piece-list entry (code, square) or a move (list index, destination).
using Entry = sbyte[2];

// Squares of the 10x10 mailbox: 10 * rank + file, a1 = 11, h8 = 88.
constexpr sbyte OFF = 64;  // the frame around the 64 playable squares

// Piece codes: 8 + kind for white, 16 + kind for black.
enum : sbyte {
    EMPTY = 0,
    WHITE_KING = 8, WHITE_PAWN = 9, WHITE_KNIGHT = 10,
    WHITE_BISHOP = 11, WHITE_ROOK = 12, WHITE_QUEEN = 13,
    BLACK_KING = 16, BLACK_PAWN = 17, BLACK_KNIGHT = 18,
    BLACK_BISHOP = 19, BLACK_ROOK = 20, BLACK_QUEEN = 21,
};

// Whether a board byte is a piece of white's, or of black's.
constexpr bool white_piece(sbyte c) { return c >= WHITE_KING && c <= WHITE_QUEEN; }
constexpr bool black_piece(sbyte c) { return c >= BLACK_KING && c <= BLACK_QUEEN; }

// Room for every pseudo-legal move of one side: at most 15 queens (27 moves
// each) and a king (8) fit on the board with a side's 16 pieces.
constexpr int MAX_MOVES = 15 * 27 + 8;
// Room for every capture of one side: no piece has more than 8.
constexpr int MAX_CAPTURES = 16 * 8;
// Deepest search the killer tables serve: a node of remaining depth p uses
// slots 0..p+2 of row p, and killers are used up to p = PLY - 2.
constexpr int MAX_PLY = 19;

// ---- the game position -------------------------------------------------
extern sbyte PL[100];   // board of the game
extern Entry BP[16];    // white piece list
extern Entry CP[16];    // black piece list
extern sbyte WYJ[4];    // castling rights white, black; en-passant squares

extern sbyte ILB, ILC;      // entries in use in BP, CP
extern sbyte KROLB, KROLC;  // list index of each king

// Per-type index arrays: room for every piece of a kind (promotions and
// position files can make more than the usual two).
extern sbyte HETMB[16], HETMC[16], WIEZB[16], WIEZC[16], GONIB[16], GONIC[16];
extern sbyte SKOCB[16], SKOCC[16], PIONB[16], PIONC[16];
extern sbyte ILEHB, ILEHC, ILEWB, ILEWC, ILEGB, ILEGC, ILESB, ILESC, ILEPB, ILEPC;

extern int WART[22];  // piece values by code, white positive

// What a capture at the horizon adds to the score for the piece it takes,
// by code and distance factor f: -WART[code] + (WART[code] >> 7) * f, 0 for
// an empty square. A row per factor, padded to 32 so that it is found by a
// shift; made from WART by remake_capture_gains, which follows every write
// of the values.
constexpr int GAIN_ROWS = 64;
extern int CAPTURE_GAIN[GAIN_ROWS][32];

// Remakes CAPTURE_GAIN from WART.
void remake_capture_gains();

// Sets every piece value to 0, as at start-up, and remakes CAPTURE_GAIN.
void clear_piece_values();

// ---- step tables and square order --------------------------------------
extern sbyte KRO[100][8], ILK[100];
extern sbyte SKO[100][8], ILS[100];
extern const sbyte TAB[64];

// ---- remaining global state --------------------------------------------
extern sbyte STANB, STANC;    // game phase: 0 opening, 1 middlegame, 2 endgame
extern long TB, TC;           // thinking time budgets in seconds
extern int R;                 // full-move counter

// Builds KRO/ILK and SKO/ILS for every index 0..99.
void build_step_tables();

// Outcome of reading a position file.
enum class LoadStatus { Ok, Missing, Invalid };
struct LoadResult {
    LoadStatus status;
    std::string message;  // what is wrong, for Missing and Invalid
    bool white_to_move = true;  // false when the word after the numbers is "czarne"
};

// Reads a position file into the 64 playable squares of PL and into WYJ.
// Nothing is written unless the whole file is good: 64 squares, four
// integers, at most 16 pieces and exactly one king per side. A UTF-8
// byte-order mark before the squares is skipped; the word "czarne" after the
// four numbers says black is to move.
LoadResult load(const char* s);

// Parses position-file text (same rules and checks as load) into a board
// whose playable squares are written, and four flag bytes.
LoadResult parse_position(const std::string& text, sbyte* pl, sbyte* wyj);

// Material sum of a board with the current piece values, white positive.
int OCENAMAT(const sbyte* pl);

// Rebuilds the piece lists, counts, king indexes, per-type arrays and the
// piece values from PL.
void skroctablice();

// Make a move on a copy: source position into the destination buffers, then
// the move (x1 list index of the mover, x2 destination). Returns the change of
// the material sum in white's favour.
int NOWAPLB(const sbyte* spl, sbyte* npl, const Entry* sbp, Entry* nbp, const Entry* scp,
            Entry* ncp, const sbyte* swyj, sbyte* nwyj, sbyte x1, sbyte x2);
int NOWAPLC(const sbyte* spl, sbyte* npl, const Entry* sbp, Entry* nbp, const Entry* scp,
            Entry* ncp, const sbyte* swyj, sbyte* nwyj, sbyte x1, sbyte x2);

// ---- writing a move into a position ----

// Copies a child position over the game position (PL, BP, CP, WYJ), list
// entries past the counts included.
void write_game(const sbyte* npl, const Entry* nbp, const Entry* ncp, const sbyte* nwyj);

// Moves a castling's rook on board pl from its corner to beside the king;
// with a source list, the rook's entry (found there by code and corner) gets
// its new square in nlist.
void castle_rook(sbyte* pl, bool white, bool king_side, const Entry* list, int count,
                 Entry* nlist);

// Writes a whole castling, king and rook, on board pl alone; the piece lists
// follow at the next rebuild.
void castle_on_board(sbyte* pl, bool white, bool king_side);

// Whether the side's king stands on e1 / e8.
bool king_at_home(const sbyte* pl, bool white);

// How the a-rook's loss is written: a person's turn keeps only bit 1, the
// computer's turn and the other writers clear bit 2.
enum class RightsRule { Person, Computer };

// Clears what a side's castling rights lost after a move: all of them when its
// king moved (as the caller judges it), one wing when that wing's rook is not
// on its corner.
void lose_castling_rights(const sbyte* pl, sbyte* rights, bool white, bool king_moved,
                          RightsRule rule);

// The check of a sound position, for the tests, the fuzz target and the
// sanitized game: nullptr when sound, else what is wrong (the text lasts until
// the next call). board_fault judges a board alone: every frame square holds
// 64, every playable square is empty or holds a piece code, one king and at
// most 16 pieces a side. position_fault judges the game position: its board,
// then each side's list against it (every board piece in its side's list
// exactly once at its square, every entry within the count on the board or
// captured as (0, 0), entries past the count (253, 253), the king index naming
// the king, the count within 1..16). Rebuilt, right after skroctablice, also
// wants the rebuild's order, no captured entry and the per-type index arrays
// to match the lists; Played, after a turn's write-back, accepts a person's
// castling that stands on the board alone. The flags are not judged: a
// position file may give any castling and en-passant bytes.
enum class Stage { Rebuilt, Played };
const char* board_fault(const sbyte* pl);
const char* position_fault(Stage stage);

// Puts the position's state back to start-up values (step tables built,
// board framed and empty, values zero); for tests and tools. The search's
// own state has search_clear().
void reset_state();

// The standard starting position in the position-file format.
extern const char* const START_POSITION;

}  // namespace drako
