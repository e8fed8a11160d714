// The move check: a person's typed move, the computer's castling, a GUI's move.
#include "movegen/GEN2.h"

namespace drako {

// 1 when the piece at list index x1 of side kto ('b' white, 'c' black) may go
// to x2 on board pl: castling (king index, rights bit, path empty and not
// attacked, rook on its corner) or one of the generated moves. Nothing is
// accepted when the side has no move or could take the enemy king. Castling
// also wants the king on its home square: rights read from a position file
// need not match the board.
int poprawny(sbyte x1, sbyte x2, const sbyte* pl, char kto) {
    Entry list[MAX_MOVES];
    sbyte map[100];
    int n;
    if (kto == 'b') {
        n = JAKIERUCHYB(pl, BP, list, WYJ);
        if (n <= 0) return 0;
        if (x1 == KROLB && x2 == 17 && (WYJ[0] & 1) && pl[15] == WHITE_KING) {
            SIATKAC(pl, map, CP);
            if (!map[15] && !map[16] && !map[17] && pl[16] == 0 && pl[17] == 0 && pl[18] == WHITE_ROOK)
                return 1;
        }
        if (x1 == KROLB && x2 == 13 && (WYJ[0] & 2) && pl[15] == WHITE_KING) {
            SIATKAC(pl, map, CP);
            if (!map[15] && !map[14] && !map[13] && pl[12] == 0 && pl[13] == 0 && pl[14] == 0 &&
                pl[11] == WHITE_ROOK)
                return 1;
        }
    } else {
        n = JAKIERUCHYC(pl, CP, list, WYJ);
        if (n <= 0) return 0;
        if (x1 == KROLC && x2 == 87 && (WYJ[1] & 1) && pl[85] == BLACK_KING) {
            SIATKAB(pl, map, BP);
            if (!map[85] && !map[86] && !map[87] && pl[86] == 0 && pl[87] == 0 && pl[88] == BLACK_ROOK)
                return 1;
        }
        if (x1 == KROLC && x2 == 83 && (WYJ[1] & 2) && pl[85] == BLACK_KING) {
            SIATKAB(pl, map, BP);
            if (!map[85] && !map[84] && !map[83] && pl[82] == 0 && pl[83] == 0 && pl[84] == 0 &&
                pl[81] == BLACK_ROOK)
                return 1;
        }
    }
    for (int k = 0; k < n; k++) {
        if (list[k][0] == x1 && list[k][1] == x2) return 1;
    }
    return 0;
}

}  // namespace drako
