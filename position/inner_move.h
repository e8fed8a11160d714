// Making a move in place and taking it back, for the nodes above the last
// move before the horizon: each node keeps one copy of its position for its
// children and makes every child on it, so the child sees exactly what
// NOWAPLB / NOWAPLC would have written (board, both lists within their
// counts, flags, material change). The node's own position stays beside the
// copy, so the unmake restores the few changed squares and both lists from
// it and the make records nothing else.
#pragma once

#ifdef DRAKO_CHECK_INPLACE
#include <cstdlib>
#include <cstring>
#endif

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "position/INIC2.h"

namespace drako {

// What an in-place move changed.
struct InnerMove {
    int f;         // change of the material sum in white's favour
    sbyte x1;      // the mover's list index
    sbyte from, to;
    sbyte passed;  // square of a pawn taken en passant, 0 for none
};

namespace inner_detail {

// Zeroes the first entry of the list (16 entries, count in use) standing on
// sq. The entries' squares are compared all at once, so that no branch
// depends on where the piece stands in the list.
inline __attribute__((always_inline)) void take(Entry* list, int count, sbyte sq) {
#ifdef __SSE2__
    // An entry is one 16-bit lane, its square the high byte.
    const __m128i square = _mm_set1_epi16(static_cast<short>(0xFF00)),
                  want = _mm_set1_epi16(static_cast<short>(static_cast<unsigned char>(sq) << 8));
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(list)),
                  hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(list + 8));
    const __m128i on = _mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(lo, square), want),
                                       _mm_cmpeq_epi16(_mm_and_si128(hi, square), want));
    const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(on)) & ((1u << count) - 1);
    if (m) {
        const int i = __builtin_ctz(m);
        list[i][0] = list[i][1] = 0;
    }
#else
    for (int i = 0; i < count; i++) {
        if (list[i][1] == sq) {
            list[i][0] = list[i][1] = 0;
            return;
        }
    }
#endif
}

// Moves the side's piece of entry x1 (code, from) to x2 on the board and
// its list, and takes the enemy's piece standing there (ENEMY: the bit of
// the enemy's codes), counted in m.f.
template <int ENEMY>
inline __attribute__((always_inline)) void move_and_take(sbyte* pl, Entry* own, Entry* enemy, int enemy_count,
                                                         sbyte code, sbyte from, sbyte x1, sbyte x2,
                                                         sbyte victim, InnerMove& m) {
    pl[from] = EMPTY;
    pl[x2] = code;
    own[x1][1] = x2;
    if (victim & ENEMY) {
        take(enemy, enemy_count, x2);
        m.f = -WART[victim];
    }
}

}  // namespace inner_detail

// Copies a node's position once for its children: the board, both lists
// whole (past the counts too, one fixed-size copy each) and the flags with
// no en-passant square, as every child starts.
inline __attribute__((always_inline)) void inner_copy(const sbyte* spl, const Entry* sbp,
                                                      const Entry* scp, const sbyte* swyj,
                                                      sbyte* pl, Entry* bp, Entry* cp, sbyte* wyj) {
    __builtin_memcpy(pl, spl, 100);
    __builtin_memcpy(bp, sbp, sizeof(Entry) * 16);
    __builtin_memcpy(cp, scp, sizeof(Entry) * 16);
    wyj[0] = swyj[0];
    wyj[1] = swyj[1];
    wyj[2] = wyj[3] = -1;
}

// White's move (list index x1 to x2) on the copy; ep: the square white may
// take en passant on in the node's own position.
inline __attribute__((always_inline)) InnerMove inner_make_b(sbyte* pl, Entry* bp, Entry* cp,
                                                             sbyte* wyj, sbyte ep, sbyte x1,
                                                             sbyte x2) {
    const sbyte code = bp[x1][0], from = bp[x1][1];
    const sbyte victim = pl[x2];
    InnerMove m{0, x1, from, x2, 0};
    if (code == WHITE_PAWN) {
        if (x2 / 10 == 4 && from / 10 == 2) wyj[2] = static_cast<sbyte>(x2 - 10);
        // A byte read from a position file may name a square with no pawn
        // behind it; only a real pawn is taken en passant.
        if (ep == x2 && victim == EMPTY && pl[x2 - 10] == BLACK_PAWN) {
            pl[from] = EMPTY;
            pl[x2] = code;
            bp[x1][1] = x2;
            inner_detail::take(cp, ILC, static_cast<sbyte>(x2 - 10));
            pl[x2 - 10] = EMPTY;
            m.passed = static_cast<sbyte>(x2 - 10);
            m.f = 100;
            return m;
        }
        // Only a pawn's move may queen: the other pieces skip the test.
        inner_detail::move_and_take<16>(pl, bp, cp, ILC, code, from, x1, x2, victim, m);
        if (x2 >= 81) {
            bp[x1][0] = WHITE_QUEEN;
            pl[x2] = WHITE_QUEEN;
            m.f += 800;
        }
        return m;
    }
    inner_detail::move_and_take<16>(pl, bp, cp, ILC, code, from, x1, x2, victim, m);
    return m;
}

// Black's twin of inner_make_b.
inline __attribute__((always_inline)) InnerMove inner_make_c(sbyte* pl, Entry* bp, Entry* cp,
                                                             sbyte* wyj, sbyte ep, sbyte x1,
                                                             sbyte x2) {
    const sbyte code = cp[x1][0], from = cp[x1][1];
    const sbyte victim = pl[x2];
    InnerMove m{0, x1, from, x2, 0};
    if (code == BLACK_PAWN) {
        if (x2 / 10 == 5 && from / 10 == 7) wyj[3] = static_cast<sbyte>(x2 + 10);
        if (ep == x2 && victim == EMPTY && pl[x2 + 10] == WHITE_PAWN) {
            pl[from] = EMPTY;
            pl[x2] = code;
            cp[x1][1] = x2;
            inner_detail::take(bp, ILB, static_cast<sbyte>(x2 + 10));
            pl[x2 + 10] = EMPTY;
            m.passed = static_cast<sbyte>(x2 + 10);
            m.f = -100;
            return m;
        }
        // Only a pawn's move may queen: the other pieces skip the test.
        inner_detail::move_and_take<8>(pl, cp, bp, ILB, code, from, x1, x2, victim, m);
        if (x2 <= 18) {
            cp[x1][0] = BLACK_QUEEN;
            pl[x2] = BLACK_QUEEN;
            m.f -= 800;
        }
        return m;
    }
    inner_detail::move_and_take<8>(pl, cp, bp, ILB, code, from, x1, x2, victim, m);
    return m;
}

// Takes back a move of inner_make_b or inner_make_c on the copy of the
// position spl, sbp, scp: the squares it changed come back from the board
// (square 0, the frame, when nothing was taken en passant), both lists whole
// and the flags to no en-passant square.
inline __attribute__((always_inline)) void inner_unmake(const sbyte* spl, const Entry* sbp,
                                                        const Entry* scp, sbyte* pl, Entry* bp,
                                                        Entry* cp, sbyte* wyj, const InnerMove& m) {
    pl[m.from] = spl[m.from];
    pl[m.to] = spl[m.to];
    pl[m.passed] = spl[m.passed];
    __builtin_memcpy(bp, sbp, sizeof(Entry) * 16);
    __builtin_memcpy(cp, scp, sizeof(Entry) * 16);
    wyj[2] = wyj[3] = -1;
}

// The sanitized and fuzzing builds check every in-place make and unmake.
#ifdef DRAKO_CHECK_INPLACE
// An inner node's in-place child is the position NOWAPLB / NOWAPLC makes on
// a copy: board, both lists within their counts, flags and material change.
inline void check_inner_make(bool white, const InnerMove& m, const sbyte* spl, const Entry* sbp,
                             const Entry* scp, const sbyte* swyj, const sbyte* pl, const Entry* bp,
                             const Entry* cp, const sbyte* wyj, sbyte x1, sbyte x2) {
    sbyte tpl[100];
    Entry tbp[16], tcp[16];
    sbyte twyj[4];
    const int f = white ? NOWAPLB(spl, tpl, sbp, tbp, scp, tcp, swyj, twyj, x1, x2)
                        : NOWAPLC(spl, tpl, sbp, tbp, scp, tcp, swyj, twyj, x1, x2);
    if (f != m.f || std::memcmp(tpl, pl, 100) != 0 ||
        std::memcmp(tbp, bp, sizeof(Entry) * static_cast<unsigned>(ILB)) != 0 ||
        std::memcmp(tcp, cp, sizeof(Entry) * static_cast<unsigned>(ILC)) != 0 || std::memcmp(twyj, wyj, 4) != 0)
        std::abort();
}

// After an inner node's unmake its children's copy is the node's position
// again, past the lists' counts too, with no en-passant square.
inline void check_inner_restored(const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj,
                                 const sbyte* pl, const Entry* bp, const Entry* cp, const sbyte* wyj) {
    if (std::memcmp(pl, spl, 100) != 0 || std::memcmp(bp, sbp, sizeof(Entry) * 16) != 0 ||
        std::memcmp(cp, scp, sizeof(Entry) * 16) != 0 || wyj[0] != swyj[0] || wyj[1] != swyj[1] ||
        wyj[2] != -1 || wyj[3] != -1)
        std::abort();
}
#else
inline void check_inner_make(bool, const InnerMove&, const sbyte*, const Entry*, const Entry*, const sbyte*,
                             const sbyte*, const Entry*, const Entry*, const sbyte*, sbyte, sbyte) {}
inline void check_inner_restored(const sbyte*, const Entry*, const Entry*, const sbyte*, const sbyte*,
                                 const Entry*, const Entry*, const sbyte*) {}
#endif

}  // namespace drako
