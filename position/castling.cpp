// Castling on a board and the castling rights a move leaves, for every turn
// that writes a move into a position: a person's, the computer's, a GUI's, and
// a FEN read in.
#include <cstring>

#include "position/INIC2.h"

namespace drako {

namespace {

// King and rook codes and their home rank of each side (0 white, 1 black).
constexpr sbyte KING[2] = {WHITE_KING, BLACK_KING};
constexpr sbyte ROOK[2] = {WHITE_ROOK, BLACK_ROOK};
constexpr sbyte BASE[2] = {10, 80};

}  // namespace

// The rook goes from its corner (h or a) to beside the king's destination (f or
// d). The entry is found in the source list as (rook, corner): a position file
// may hold more than one rook.
void castle_rook(sbyte* pl, bool white, bool king_side, const Entry* list, int count,
                 Entry* nlist) {
    const int s = white ? 0 : 1;
    const sbyte from = static_cast<sbyte>(BASE[s] + (king_side ? 8 : 1));
    const sbyte to = static_cast<sbyte>(BASE[s] + (king_side ? 6 : 4));
    pl[from] = EMPTY;
    pl[to] = ROOK[s];
    if (!list) return;
    for (int i = 0; i < count; i++) {
        if (list[i][0] == ROOK[s] && list[i][1] == from) {
            nlist[i][1] = to;
            return;
        }
    }
}

void castle_on_board(sbyte* pl, bool white, bool king_side) {
    const int s = white ? 0 : 1;
    pl[BASE[s] + 5] = EMPTY;
    pl[BASE[s] + (king_side ? 7 : 3)] = KING[s];
    castle_rook(pl, white, king_side, nullptr, 0, nullptr);
}

// A person's turn keeps only the king-side bit when the a-rook has gone,
// the other turns clear only the queen-side bit; they differ for a rights
// byte read from a file with bits beyond the two.
void lose_castling_rights(const sbyte* pl, sbyte* rights, bool white, bool king_moved,
                          RightsRule rule) {
    const int s = white ? 0 : 1;
    if (king_moved) *rights = 0;
    if (pl[BASE[s] + 1] != ROOK[s]) *rights &= rule == RightsRule::Person ? 1 : ~2;
    if (pl[BASE[s] + 8] != ROOK[s]) *rights &= ~1;
}

bool king_at_home(const sbyte* pl, bool white) {
    const int s = white ? 0 : 1;
    return pl[BASE[s] + 5] == KING[s];
}

void write_game(const sbyte* npl, const Entry* nbp, const Entry* ncp, const sbyte* nwyj) {
    std::memcpy(PL, npl, sizeof PL);
    std::memcpy(BP, nbp, sizeof BP);
    std::memcpy(CP, ncp, sizeof CP);
    std::memcpy(WYJ, nwyj, sizeof WYJ);
}

}  // namespace drako
