// The full move walk told where the enemy stands: the same moves in the
// same order as walk.h's, with the pawns' diagonals looked at only where
// they could list something.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "movegen/bits.h"
#include "movegen/walk.h"
#include "position/INIC2.h"

namespace drako::gen {

// A pawn of the full walk told the squares its diagonals could list: the
// enemy's, the en-passant square. Diagonals toward the a-file first (seen
// from white), then the step, then the double step; FWD is the side's step.
template <int ENEMY, int EKING, int FWD, int EPAWN, class Sink>
DRAKO_INLINE bool pawn_told(const sbyte* pl, int a, sbyte ep, bits::Bits diagonals, int i, Sink& s) {
    constexpr int FIRST = FWD > 0 ? FWD - 1 : FWD + 1, SECOND = FWD > 0 ? FWD + 1 : FWD - 1,
                  HOME = FWD > 0 ? 20 : 70;
    if (diagonals && (!pawn_diagonal<ENEMY, EKING, -FWD, EPAWN>(pl, a + FIRST, ep, i, s) ||
                      !pawn_diagonal<ENEMY, EKING, -FWD, EPAWN>(pl, a + SECOND, ep, i, s)))
        return false;
    // The steps without a branch on the board; a + 2 * FWD is read from the
    // home rank only, where it is on the board; elsewhere the pawn's own
    // square is read, chosen by a mask so that the rank is no branch either.
    const bool one = pl[a + FWD] == 0, home = static_cast<unsigned>(a - HOME) < 10u;
    s.quiet_if(one, i, a + FWD);
    const int two = a + ((0 - static_cast<int>(home)) & (2 * FWD));
    s.quiet_if(one & home & (pl[two] == 0), i, a + 2 * FWD);
    return true;
}

// One slider ray of the told walk, as walk.h's ray, from the slider's
// square at (on the board) and its entry's 16-bit word here (list index in
// the low byte, square in the high one): the word steps with the square,
// so each square costs a load, a store and two adds, and the capture is
// the word where the ray ends. The sink is the two lists, written directly.
template <int ENEMY, int EKING, int D, class Sink>
DRAKO_INLINE bool ray_told(const sbyte* at, std::uint16_t here, Sink& s) {
    const sbyte* p = at + D;
    auto v = static_cast<std::uint16_t>(here + D * 256);
    Entry* q = s.quiets;
    while (*p == 0) {
        std::memcpy(q, &v, sizeof v);
        ++q;
        p += D;
        v = static_cast<std::uint16_t>(v + D * 256);
    }
    s.quiets = q;
    const sbyte c = *p;
    if (c & ENEMY) {
        if (c == EKING) return false;
        std::memcpy(s.captures, &v, sizeof v);
        ++s.captures;
    }
    return true;
}

// The told walk's slider rays, in the orders of rays_white and rays_black
// (walk.h's rays where an entry is not one little-endian word).
template <int CODE, class Sink>
DRAKO_INLINE bool rays_white_told(const sbyte* pl, int a, int i, Sink& s) {
    if constexpr (std::endian::native != std::endian::little) {
        return rays_white<CODE>(pl, a, i, s);
    } else {
        const sbyte* at = pl + a;
        const auto h = static_cast<std::uint16_t>(i | a << 8);
        if constexpr (CODE == WHITE_BISHOP)
            return ray_told<16, BLACK_KING, 11>(at, h, s) && ray_told<16, BLACK_KING, 9>(at, h, s) &&
                   ray_told<16, BLACK_KING, -11>(at, h, s) && ray_told<16, BLACK_KING, -9>(at, h, s);
        else if constexpr (CODE == WHITE_ROOK)
            return ray_told<16, BLACK_KING, 10>(at, h, s) && ray_told<16, BLACK_KING, 1>(at, h, s) &&
                   ray_told<16, BLACK_KING, -1>(at, h, s) && ray_told<16, BLACK_KING, -10>(at, h, s);
        else
            return ray_told<16, BLACK_KING, 11>(at, h, s) && ray_told<16, BLACK_KING, 9>(at, h, s) &&
                   ray_told<16, BLACK_KING, 10>(at, h, s) && ray_told<16, BLACK_KING, 1>(at, h, s) &&
                   ray_told<16, BLACK_KING, -1>(at, h, s) && ray_told<16, BLACK_KING, -11>(at, h, s) &&
                   ray_told<16, BLACK_KING, -9>(at, h, s) && ray_told<16, BLACK_KING, -10>(at, h, s);
    }
}

// Black's twin of rays_white_told.
template <int CODE, class Sink>
DRAKO_INLINE bool rays_black_told(const sbyte* pl, int a, int i, Sink& s) {
    if constexpr (std::endian::native != std::endian::little) {
        return rays_black<CODE>(pl, a, i, s);
    } else {
        const sbyte* at = pl + a;
        const auto h = static_cast<std::uint16_t>(i | a << 8);
        if constexpr (CODE == BLACK_BISHOP)
            return ray_told<8, WHITE_KING, -11>(at, h, s) && ray_told<8, WHITE_KING, -9>(at, h, s) &&
                   ray_told<8, WHITE_KING, 11>(at, h, s) && ray_told<8, WHITE_KING, 9>(at, h, s);
        else if constexpr (CODE == BLACK_ROOK)
            return ray_told<8, WHITE_KING, -10>(at, h, s) && ray_told<8, WHITE_KING, 1>(at, h, s) &&
                   ray_told<8, WHITE_KING, -1>(at, h, s) && ray_told<8, WHITE_KING, 10>(at, h, s);
        else
            return ray_told<8, WHITE_KING, -11>(at, h, s) && ray_told<8, WHITE_KING, -9>(at, h, s) &&
                   ray_told<8, WHITE_KING, -10>(at, h, s) && ray_told<8, WHITE_KING, 1>(at, h, s) &&
                   ray_told<8, WHITE_KING, -1>(at, h, s) && ray_told<8, WHITE_KING, 11>(at, h, s) &&
                   ray_told<8, WHITE_KING, 9>(at, h, s) && ray_told<8, WHITE_KING, 10>(at, h, s);
    }
}

// The king's and the knight's targets of each square in the step tables'
// order, placed at the end of an 8-entry row so that a jump by their number
// runs straight through them.
struct StepRows {
    sbyte king[100][8], knight[100][8];
    sbyte kings[100], knights[100];  // the number of targets

    constexpr StepRows() : king(), knight(), kings(), knights() {
        constexpr int KING_ORDER[8] = {10, 11, 1, -9, -10, -11, -1, 9};
        constexpr int KNIGHT_ORDER[8] = {21, 12, 19, 8, -12, -21, -19, -8};
        for (int a = 0; a < 100; a++) {
            if (!bits::Tables::on_board(a)) continue;
            const auto fill = [a](const int* order, sbyte* row, sbyte& count) {
                int n = 0;
                for (int j = 0; j < 8; j++)
                    if (a + order[j] >= 0 && bits::Tables::on_board(a + order[j])) n++;
                count = static_cast<sbyte>(n);
                for (int j = 0, k = 8 - n; j < 8; j++)
                    if (a + order[j] >= 0 && bits::Tables::on_board(a + order[j]))
                        row[k++] = static_cast<sbyte>(a + order[j]);
            };
            fill(KING_ORDER, king[a], kings[a]);
            fill(KNIGHT_ORDER, knight[a], knights[a]);
        }
    }
};
inline constexpr StepRows STEP_ROWS;

// A king or knight of the full walk by its end-aligned row: the same moves
// as steps(), without a loop test per target.
template <int ENEMY, int EKING, class Sink>
DRAKO_INLINE bool steps_told(const sbyte* pl, const sbyte* row, int n, int i, Sink& s) {
    const auto one = [&](int k) __attribute__((always_inline)) {
        const int t = row[k];
        const sbyte c = pl[t];
        if (c == 0) {
            s.quiet(i, t);
        } else if (c & ENEMY) {
            if (c == EKING || !s.capture(i, t)) return false;
        }
        return true;
    };
    switch (n) {
        case 8: if (!one(0)) return false; [[fallthrough]];
        case 7: if (!one(1)) return false; [[fallthrough]];
        case 6: if (!one(2)) return false; [[fallthrough]];
        case 5: if (!one(3)) return false; [[fallthrough]];
        case 4: if (!one(4)) return false; [[fallthrough]];
        case 3: if (!one(5)) return false; [[fallthrough]];
        case 2: if (!one(6)) return false; [[fallthrough]];
        case 1: return one(7);
        default: return true;
    }
}

// walk_white told the enemy's squares (enemy): a pawn looks at its
// diagonals only when one holds an enemy piece or the en-passant square.
// The same moves in the same order.
template <class Sink>
DRAKO_INLINE bool walk_white_told(const sbyte* pl, const Entry* bp, const sbyte* wyj, bits::Bits enemy, Sink& s) {
    const int n = ILB;
    const sbyte ep = wyj[3];
    const bits::Bits targets = enemy | bits::T.at(ep);
    for (int i = 0; i < n; i++) {
        const int a = bp[i][1];
        const sbyte code = bp[i][0];
        // Most entries are pawns: they are told apart before the other kinds.
        if (code == WHITE_PAWN) {
            if (!pawn_told<16, BLACK_KING, 10, BLACK_PAWN>(pl, a, ep, bits::T.pawn_b[a] & targets, i, s)) return false;
            continue;
        }
        switch (code) {
            case WHITE_KING:
                if (!steps_told<16, BLACK_KING>(pl, STEP_ROWS.king[a], STEP_ROWS.kings[a], i, s)) return false;
                break;
            case WHITE_KNIGHT:
                if (!steps_told<16, BLACK_KING>(pl, STEP_ROWS.knight[a], STEP_ROWS.knights[a], i, s)) return false;
                break;
            case WHITE_BISHOP:
                if (!rays_white_told<WHITE_BISHOP>(pl, a, i, s)) return false;
                break;
            case WHITE_ROOK:
                if (!rays_white_told<WHITE_ROOK>(pl, a, i, s)) return false;
                break;
            case WHITE_QUEEN:
                if (!rays_white_told<WHITE_QUEEN>(pl, a, i, s)) return false;
                break;
            default:
                break;
        }
    }
    return true;
}

// Black's twin of walk_white_told.
template <class Sink>
DRAKO_INLINE bool walk_black_told(const sbyte* pl, const Entry* cp, const sbyte* wyj, bits::Bits enemy, Sink& s) {
    const int n = ILC;
    const sbyte ep = wyj[2];
    const bits::Bits targets = enemy | bits::T.at(ep);
    for (int i = 0; i < n; i++) {
        const int a = cp[i][1];
        const sbyte code = cp[i][0];
        // Most entries are pawns: they are told apart before the other kinds.
        if (code == BLACK_PAWN) {
            if (!pawn_told<8, WHITE_KING, -10, WHITE_PAWN>(pl, a, ep, bits::T.pawn_c[a] & targets, i, s)) return false;
            continue;
        }
        switch (code) {
            case BLACK_KING:
                if (!steps_told<8, WHITE_KING>(pl, STEP_ROWS.king[a], STEP_ROWS.kings[a], i, s)) return false;
                break;
            case BLACK_KNIGHT:
                if (!steps_told<8, WHITE_KING>(pl, STEP_ROWS.knight[a], STEP_ROWS.knights[a], i, s)) return false;
                break;
            case BLACK_BISHOP:
                if (!rays_black_told<BLACK_BISHOP>(pl, a, i, s)) return false;
                break;
            case BLACK_ROOK:
                if (!rays_black_told<BLACK_ROOK>(pl, a, i, s)) return false;
                break;
            case BLACK_QUEEN:
                if (!rays_black_told<BLACK_QUEEN>(pl, a, i, s)) return false;
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace drako::gen
