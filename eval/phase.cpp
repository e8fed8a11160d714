// Game phase of each side, decided once per full move.
#include "eval/OCENAPOZ.h"

namespace drako {

// Sets STANB and STANC: opening while a side still has a knight or bishop on
// its back rank, middlegame otherwise or from move 16 on, endgame for both
// once fewer than 9 pieces other than pawns (kings included) remain.
void wstawstan() {
    STANB = 1;
    for (int s = 11; s <= 18; s++)
        if (PL[s] == WHITE_KNIGHT || PL[s] == WHITE_BISHOP) STANB = 0;
    STANC = 1;
    for (int s = 81; s <= 88; s++)
        if (PL[s] == BLACK_KNIGHT || PL[s] == BLACK_BISHOP) STANC = 0;
    if (R > 15) {
        STANB = 1;
        STANC = 1;
    }
    int count = 0;
    for (int s = 11; s <= 88; s++) {
        const sbyte v = PL[s];
        if ((v & 8) && v != WHITE_PAWN) count++;
        if ((v & 16) && v != BLACK_PAWN) count++;
    }
    if (count < 9) {
        STANB = 2;
        STANC = 2;
    }
}

}  // namespace drako
