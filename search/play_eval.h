// The play mode's evaluation: the console's material and positional score,
// plus terms that evaluation lacks (passed pawns, mobility, king attack, the
// bishop pair), each blended between a middlegame and an endgame value by
// the material left on the board.
#pragma once

#include "position/INIC2.h"

namespace drako {

// Game phase from the pieces on board pl: 24 with every knight, bishop, rook
// and queen of the start, falling to 0 with none (capped at 24).
int play_phase(const sbyte* pl);

// The added terms alone, white's point of view, read from board pl only.
// A position and its colour mirror score the same for the side to move.
int play_eval_terms(const sbyte* pl);

// The added terms never move the score by more than this, or hardly ever:
// a score this far outside a window stays outside with them.
constexpr int PLAY_TERMS_BOUND = 350;

// The whole evaluation, white's point of view: material sum mat (as the
// make-move routines keep it), the console's positional score and the added
// terms.
int play_evaluate(const sbyte* pl, const Entry* bp, const Entry* cp, int mat);

}  // namespace drako
