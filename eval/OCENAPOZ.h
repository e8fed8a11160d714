// Game phase, piece-square tables and the positional evaluation.
#pragma once

#include "position/INIC2.h"

namespace drako {

// Sets STANB and STANC from PL and R.
void wstawstan();

// Positional score of a position, white's point of view, material excluded.
int OCPOZ(const sbyte* pl, const Entry* bp, const Entry* cp);

// 1 when no pawn of either colour stands on ranks 1..7 of file c (1..8).
sbyte otwartalinia(const sbyte* pl, int c);

// The piece-square tables, indexed by square like the board.
extern const sbyte BPDEB[100], CPDEB[100], SDEB[100], GBDEB[100], GCDEB[100];
extern const sbyte WBDEB[100], WCDEB[100], KBDEB[100], KCDEB[100], HBDEB[100], HCDEB[100];
extern const sbyte SSROD[100], GSROD[100], KBSROD[100], KCSROD[100], WBSROD[100], WCSROD[100];
extern const sbyte PBSROD[100], PCSROD[100], HBSROD[100], HCSROD[100];
extern const sbyte KKONC[100], PBKONC[100], PCKONC[100], HKONC[100], WKONC[100];

}  // namespace drako
