// Static exchange evaluation: what a capture wins or loses once both sides
// have taken back on its square, least valuable piece first, for the play
// mode's capture search.
#pragma once

#include "position/INIC2.h"

namespace drako {

// Value of a piece code in the exchange (pawn 100 ... queen 900, the king
// worth more than everything else); 0 for an empty square.
int see_value(sbyte code);

// The material the side moving the piece on `from` gains by moving it to
// `to` on board pl and letting both sides recapture there while it pays,
// x-rays through the pieces that took part included. A pawn moving
// diagonally onto an empty square takes en passant. A pawn reaching the
// last rank counts as a pawn (the search orders promotions apart).
int see(const sbyte* pl, int from, int to);

// Whether see(pl, from, to) >= threshold, cut short once the answer is known.
bool see_at_least(const sbyte* pl, int from, int to, int threshold);

}  // namespace drako
