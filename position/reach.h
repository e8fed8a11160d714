// The attack test: whether a side could capture on a square of a framed
// board. The search asks it of the king squares, and a FEN is checked with
// it before it becomes the game position, so it reads the board alone (no
// step tables, which are built at start-up).
#pragma once

#include "position/INIC2.h"

namespace drako {

// Whether a piece of the side whose codes start at OWN (8 white, 16 black)
// could capture on square k: the same reach as the generators' king test,
// looked at from k. Board and lists agree during a search, so the board alone
// tells. A jump off the 100 cells meets the frame.
template <int OWN>
inline __attribute__((always_inline)) bool reaches(const sbyte* pl, int k) {
    constexpr sbyte KING = OWN, PAWN = OWN + 1, KNIGHT = OWN + 2, BISHOP = OWN + 3, ROOK = OWN + 4,
                    QUEEN = OWN + 5;
    const auto at = [pl](int t) { return t >= 0 && t < 100 ? pl[t] : OFF; };
    // A white pawn takes toward +9 and +11, so it stands 9 or 11 below k.
    constexpr int P1 = OWN == 8 ? -9 : 9, P2 = OWN == 8 ? -11 : 11;
    if (at(k + P1) == PAWN || at(k + P2) == PAWN) return true;
    static constexpr int JUMPS[8] = {21, 19, 12, 8, -8, -12, -19, -21};
    for (int o : JUMPS)
        if (at(k + o) == KNIGHT) return true;
    static constexpr int DIAG[4] = {11, 9, -11, -9}, LINE[4] = {10, 1, -1, -10};
    for (int d : DIAG) {
        if (at(k + d) == KING) return true;
        int t = k + d;
        while (at(t) == EMPTY) t += d;
        if (at(t) == BISHOP || at(t) == QUEEN) return true;
    }
    for (int d : LINE) {
        if (at(k + d) == KING) return true;
        int t = k + d;
        while (at(t) == EMPTY) t += d;
        if (at(t) == ROOK || at(t) == QUEEN) return true;
    }
    return false;
}

}  // namespace drako
