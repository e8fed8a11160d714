// The piece-square tables. Each table is written as it looks from white's
// side of the board, rank 8 first, files a to h; the macros place the rows
// into the 10x10 mailbox and keep the frame at 0.
#include "eval/OCENAPOZ.h"

namespace drako {

// Strips the parentheses from a row. The commas of a row stay inside one macro argument only while
// it is parenthesised; DRAKO_ROW written before it turns the group into a call that leaves eight
// bare values.
#define DRAKO_ROW(...) __VA_ARGS__
// Fills indices 0 to 9 and 90 to 99. With a 0 on either side of each rank, 10 + 8 * 10 + 10 = 100
// entries, and a square is rank * 10 + file: a1 is 11, h8 is 88.
#define DRAKO_FRAME_ROW 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
// Rows given rank 8 first go to ranks 8..1.
#define DRAKO_BOARD_(r8, r7, r6, r5, r4, r3, r2, r1)                               \
    {DRAKO_FRAME_ROW,       0, DRAKO_ROW r1, 0, 0, DRAKO_ROW r2, 0, 0, DRAKO_ROW r3, \
     0, 0, DRAKO_ROW r4, 0, 0, DRAKO_ROW r5, 0, 0, DRAKO_ROW r6, 0, 0, DRAKO_ROW r7,  \
     0, 0, DRAKO_ROW r8, 0, DRAKO_FRAME_ROW}
// A ROWS_ name arrives as one argument, and this extra step expands it into eight rows before
// DRAKO_BOARD_ is called. Handing the name straight to DRAKO_BOARD_ would give it one argument and
// fail to compile.
#define DRAKO_BOARD(...) DRAKO_BOARD_(__VA_ARGS__)
// The same rows turned upside down: black's table of a white one.
#define DRAKO_MIRROR_(r8, r7, r6, r5, r4, r3, r2, r1) DRAKO_BOARD_(r1, r2, r3, r4, r5, r6, r7, r8)
// Only the ranks swap, the files stay: rank r takes the row of rank 9 - r, so white's e2 value at
// 25 lands on e7 at 75.
#define DRAKO_MIRROR(...) DRAKO_MIRROR_(__VA_ARGS__)

// ---- opening ----

#define ROWS_BPDEB                    \
    (0, 0, 0, 0, 0, 0, 0, 0),         \
    (0, 0, 15, 17, 17, 10, 0, 0),     \
    (0, 0, 10, 12, 12, 5, 0, 0),      \
    (0, 0, 7, 9, 9, 2, 0, 0),         \
    (0, 0, 3, 5, 5, 1, 0, 0),         \
    (0, 0, -2, -1, -1, 0, 0, 0),      \
    (0, 0, -2, -10, -10, 2, 2, 2),    \
    (0, 0, 0, 0, 0, 0, 0, 0)
const sbyte BPDEB[100] = DRAKO_BOARD(ROWS_BPDEB);
// The signs are kept, since black's terms are summed as black's gain and subtracted later. e7 to
// e5 goes from -10 at 75 to 5 at 55, the same 15 as white's e2 to e4.
const sbyte CPDEB[100] = DRAKO_MIRROR(ROWS_BPDEB);

// Both colours read this table unmirrored, which is fair only while ranks r and 9 - r hold equal
// rows; change them in pairs.
const sbyte SDEB[100] = DRAKO_BOARD(
    (-8, -7, -6, -6, -6, -6, -7, -8),
    (-5, 0, 0, 0, 0, 0, 0, -5),
    (-3, 0, 3, 3, 3, 3, 0, -3),
    (-1, 0, 3, 5, 5, 3, 0, -1),
    (-1, 0, 3, 5, 5, 3, 0, -1),
    (-3, 0, 3, 3, 3, 3, 0, -3),
    (-5, 0, 0, 0, 0, 0, 0, -5),
    (-8, -7, -6, -6, -6, -6, -7, -8));

// b3 and c4 hold 3 and 4 but b6 and c5 hold 0 and 1, so black needs a mirrored table.
#define ROWS_GBDEB                    \
    (-5, -5, -4, -4, -4, -4, -5, -5), \
    (-3, 2, 0, 1, 1, 0, 2, -3),       \
    (-2, 0, 2, 2, 2, 2, 0, -2),       \
    (-1, 0, 1, 4, 4, 1, 0, -1),       \
    (-1, 0, 4, 4, 4, 4, 0, -1),       \
    (-2, 3, 2, 2, 2, 2, 3, -2),       \
    (-3, 2, 0, 1, 1, 0, 2, -3),       \
    (-5, -5, -4, -4, -4, -4, -5, -5)
// bishop_b takes off 8 when an own pawn stands right behind a bishop on d3 or e3: with a pawn on
// d2, d3 gives 2 - 8 = -6.
const sbyte GBDEB[100] = DRAKO_BOARD(ROWS_GBDEB);
const sbyte GCDEB[100] = DRAKO_MIRROR(ROWS_GBDEB);

#define ROWS_WBDEB                    \
    (1, 0, 0, 0, 0, 0, 0, 1),         \
    (1, 0, 0, 0, 0, 0, 0, 1),         \
    (-3, 0, 0, 0, 0, 0, 0, -3),       \
    (-3, 0, 0, 0, 0, 0, 0, -3),       \
    (-3, 0, 0, 0, 0, 0, 0, -3),       \
    (-3, 0, 0, 0, 0, 0, 0, -3),       \
    (-5, -3, 0, 2, 2, 0, -3, -5),     \
    (-3, -2, 0, 3, 3, 0, -2, -3)
const sbyte WBDEB[100] = DRAKO_BOARD(ROWS_WBDEB);
const sbyte WCDEB[100] = DRAKO_MIRROR(ROWS_WBDEB);

#define ROWS_KBDEB                                    \
    (-60, -60, -60, -60, -60, -60, -60, -60),         \
    (-50, -50, -50, -50, -50, -50, -50, -50),         \
    (-40, -40, -40, -40, -40, -40, -40, -40),         \
    (-30, -30, -30, -30, -30, -30, -30, -30),         \
    (-20, -20, -20, -20, -20, -20, -20, -20),         \
    (-8, -15, -15, -15, -15, -15, -15, -8),           \
    (-3, -4, -4, -7, -7, -4, -4, -3),                 \
    (2, 3, 3, -5, 0, -5, 4, 2)
// king_b adds 2 per own pawn on the three squares ahead: g1 behind pawns on f2, g2 and h2 gives 4
// + 6 = 10.
const sbyte KBDEB[100] = DRAKO_BOARD(ROWS_KBDEB);
const sbyte KCDEB[100] = DRAKO_MIRROR(ROWS_KBDEB);

// Black's table is not built from these rows, so a change here must be carried into HCDEB by hand.
const sbyte HBDEB[100] = DRAKO_BOARD(
    (-1, -1, -1, -1, -1, -1, -1, -1),
    (-1, -1, -1, -1, -1, -1, -1, -1),
    (-1, -3, -4, -4, -4, -4, -3, -1),
    (-1, -3, -4, -6, -6, -4, -3, -1),
    (-1, -3, -4, -6, -6, -4, -3, -1),
    (0, 0, 0, 0, 0, 0, 0, 0),
    (-3, 0, 1, 2, 2, 1, 0, -3),
    (-5, -4, -3, 0, 0, -3, -4, -5));
// Black's opening queen table is the mirror of white's except d3 and e3,
// which hold -6 rather than -4.
const sbyte HCDEB[100] = DRAKO_BOARD(
    (-5, -4, -3, 0, 0, -3, -4, -5),
    (-3, 0, 1, 2, 2, 1, 0, -3),
    (0, 0, 0, 0, 0, 0, 0, 0),
    (-1, -3, -4, -6, -6, -4, -3, -1),
    (-1, -3, -4, -6, -6, -4, -3, -1),
    (-1, -3, -4, -6, -6, -4, -3, -1),
    (-1, -1, -1, -1, -1, -1, -1, -1),
    (-1, -1, -1, -1, -1, -1, -1, -1));

// ---- middlegame (the knight and bishop tables serve the endgame too) ----

const sbyte KBSROD[100] = DRAKO_BOARD(
    (-50, -50, -50, -50, -50, -50, -50, -50),
    (-60, -60, -60, -60, -60, -60, -60, -60),
    (-50, -50, -50, -50, -50, -50, -50, -50),
    (-40, -40, -40, -40, -40, -40, -40, -40),
    (-25, -25, -25, -25, -25, -25, -25, -25),
    (-7, -15, -15, -15, -15, -15, -15, -7),
    (-2, -3, -4, -9, -9, -4, -3, -2),
    (0, 1, 0, -3, -3, 0, 1, 0));
// Black's middlegame king table is the mirror of white's except c7, which
// holds -6 rather than -4.
const sbyte KCSROD[100] = DRAKO_BOARD(
    (0, 1, 0, -3, -3, 0, 1, 0),
    (-2, -3, -6, -9, -9, -4, -3, -2),
    (-7, -15, -15, -15, -15, -15, -15, -7),
    (-25, -25, -25, -25, -25, -25, -25, -25),
    (-40, -40, -40, -40, -40, -40, -40, -40),
    (-50, -50, -50, -50, -50, -50, -50, -50),
    (-60, -60, -60, -60, -60, -60, -60, -60),
    (-50, -50, -50, -50, -50, -50, -50, -50));

// pawn_value_b ignores these values on the king's file and the files beside it: with the king on
// g1, a pawn on g7 counts 8, not 20.
#define ROWS_PBSROD                       \
    (0, 0, 0, 0, 0, 0, 0, 0),             \
    (20, 20, 20, 20, 20, 20, 20, 20),     \
    (9, 10, 12, 14, 14, 12, 10, 9),       \
    (5, 6, 9, 10, 10, 9, 6, 5),           \
    (2, 3, 5, 7, 7, 5, 3, 2),             \
    (1, 2, 3, 4, 4, 3, 2, 1),             \
    (0, 0, -2, -10, -10, -2, 0, 0),       \
    (0, 0, 0, 0, 0, 0, 0, 0)
const sbyte PBSROD[100] = DRAKO_BOARD(ROWS_PBSROD);
const sbyte PCSROD[100] = DRAKO_MIRROR(ROWS_PBSROD);

// Contact comes on top: a white knight on e5 with black pawns on e6, d5 and f5 gets 5 + 2 + 1 + 1
// = 9, in the endgame 5 + 3 + 2 + 2 = 12.
const sbyte SSROD[100] = DRAKO_BOARD(
    (-8, -6, -5, -4, -4, -5, -6, -8),
    (-5, -1, 0, 0, 0, 0, -1, -5),
    (-3, 0, 3, 3, 3, 3, 0, -3),
    (-2, 0, 3, 5, 5, 3, 0, -2),
    (-2, 0, 3, 5, 5, 3, 0, -2),
    (-3, 0, 3, 3, 3, 3, 0, -3),
    (-5, -1, 0, 0, 0, 0, -1, -5),
    (-8, -6, -5, -4, -4, -5, -6, -8));

const sbyte GSROD[100] = DRAKO_BOARD(
    (-6, -5, -4, -3, -3, -4, -5, -6),
    (-3, 1, 0, 0, 0, 0, 1, -3),
    (-2, 0, 3, 3, 3, 3, 0, -2),
    (-1, 0, 3, 5, 5, 3, 0, -1),
    (-1, 0, 3, 5, 5, 3, 0, -1),
    (-2, 0, 3, 3, 3, 3, 0, -2),
    (-3, 1, 0, 0, 0, 0, 1, -3),
    (-6, -5, -4, -3, -3, -4, -5, -6));

// A rook on d1 with no pawns on the d-file, e1 empty and an own rook on f1 gets 2 + 6 + 4 = 12
// before its walk up the file.
#define ROWS_WBSROD                   \
    (3, 3, 3, 3, 3, 3, 3, 3),         \
    (3, 4, 5, 6, 6, 5, 4, 3),         \
    (0, 0, 0, 0, 0, 0, 0, 0),         \
    (-1, 0, 0, 0, 0, 0, 0, -1),       \
    (-1, 0, 0, 0, 0, 0, 0, -1),       \
    (-2, 0, 0, 1, 1, 0, 0, -2),       \
    (-3, -1, 1, 2, 2, 1, -1, -3),     \
    (-4, -2, 1, 2, 2, 1, -2, -4)
const sbyte WBSROD[100] = DRAKO_BOARD(ROWS_WBSROD);
const sbyte WCSROD[100] = DRAKO_MIRROR(ROWS_WBSROD);

#define ROWS_HBSROD                   \
    (-2, 2, 2, 2, 2, 2, 2, -2),       \
    (-3, 4, 4, 5, 5, 4, 4, -2),       \
    (-2, 0, 0, 0, 0, 0, 0, -2),       \
    (-1, 0, 1, 2, 2, 1, 0, -1),       \
    (-1, 0, 1, 2, 2, 1, 0, -1),       \
    (-2, 0, 1, 2, 2, 1, 0, -2),       \
    (-3, 0, 1, 2, 2, 0, 0, -3),       \
    (-6, -5, -4, -3, -3, -4, -5, -6)
const sbyte HBSROD[100] = DRAKO_BOARD(ROWS_HBSROD);
// An open file adds 4 for black's queen against 5 for white's, so mirrored squares can still score
// differently.
const sbyte HCSROD[100] = DRAKO_MIRROR(ROWS_HBSROD);

// ---- endgame ----

const sbyte KKONC[100] = DRAKO_BOARD(
    (-8, -6, -4, -3, -3, -4, -6, -8),
    (-5, -1, 0, 0, 0, 0, -1, -5),
    (-3, 0, 4, 4, 4, 4, 0, -3),
    (-3, 0, 4, 6, 6, 4, 0, -3),
    (-3, 0, 4, 6, 6, 4, 0, -3),
    (-3, 0, 4, 4, 4, 4, 0, -3),
    (-5, -1, 0, 0, 0, 0, -1, -5),
    (-8, -6, -4, -3, -3, -4, -6, -8));

#define ROWS_PBKONC                       \
    (0, 0, 0, 0, 0, 0, 0, 0),             \
    (30, 30, 30, 30, 30, 30, 30, 30),     \
    (20, 20, 20, 20, 20, 20, 20, 20),     \
    (14, 14, 14, 14, 14, 14, 14, 14),     \
    (9, 9, 9, 9, 9, 9, 9, 9),             \
    (5, 5, 5, 5, 5, 5, 5, 5),             \
    (2, 2, 2, 2, 2, 2, 2, 2),             \
    (0, 0, 0, 0, 0, 0, 0, 0)
// The structure terms can outweigh the table: lone white pawns on e4 and e5 give 9 + 14, less 25
// for doubling and 2 * 20 for isolation, so -42.
const sbyte PBKONC[100] = DRAKO_BOARD(ROWS_PBKONC);
const sbyte PCKONC[100] = DRAKO_MIRROR(ROWS_PBKONC);

// Shared by both colours, so ranks r and 9 - r must stay equal here too.
const sbyte WKONC[100] = DRAKO_BOARD(
    (-5, -3, -2, -1, -1, -2, -3, -5),
    (-2, 0, 0, 0, 0, 0, 0, -2),
    (-1, 0, 2, 2, 2, 2, 0, -1),
    (-1, 0, 2, 3, 3, 2, 0, -1),
    (-1, 0, 2, 3, 3, 2, 0, -1),
    (-1, 0, 2, 2, 2, 2, 0, -1),
    (-2, 0, 0, 0, 0, 0, 0, -2),
    (-5, -3, -2, -1, -1, -2, -3, -5));

// Shared by both colours without mirroring; g1 (-2) and g8 (-4) differ.
const sbyte HKONC[100] = DRAKO_BOARD(
    (-5, -4, -3, -2, -2, -3, -4, -5),
    (-3, 1, 0, 0, 0, 0, 1, -3),
    (-2, 0, 3, 3, 3, 3, 0, -2),
    (-1, 0, 3, 5, 5, 3, 0, -1),
    (-1, 0, 3, 5, 5, 3, 0, -1),
    (-2, 0, 3, 3, 3, 3, 0, -2),
    (-3, 1, 0, 0, 0, 0, 1, -3),
    (-5, -4, -3, -2, -2, -3, -2, -5));

}  // namespace drako
