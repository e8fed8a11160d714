// Squares as bits of a 64-bit word (a1 bit 0, b1 bit 1, ..., h8 bit 63) and
// the reach of every piece from every square, for tests that decide at once
// whether a piece, a ray or a pawn can capture anything. The mailbox stays
// the authority: a word only tells where an exact walk is worth making.
#pragma once

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "position/INIC2.h"

// Forced inline: the walks and tests compile into each caller.
#define DRAKO_INLINE inline __attribute__((always_inline))

namespace drako::bits {

using Bits = std::uint64_t;

// The mailbox directions of the rays, in the index order of RAY.
constexpr int DIRS[8] = {11, 9, -11, -9, 10, 1, -1, -10};

constexpr int dir_index(int d) {
    for (int k = 0; k < 8; k++)
        if (DIRS[k] == d) return k;
    return -1;
}

struct Tables {
    Bits bit[100];     // the square's bit; 0 for the frame
    sbyte square[64];  // mailbox square of a bit
    Bits ray[8][100];  // squares a ray passes, the nearest excluded
    Bits knight[100], king[100];
    Bits pawn_b[100], pawn_c[100];  // a white / black pawn's two diagonals
    Bits queen[100];                // all eight rays
    Bits bishop[100], rook[100];

    static constexpr bool on_board(int s) { return s / 10 >= 1 && s / 10 <= 8 && s % 10 >= 1 && s % 10 <= 8; }
    constexpr Bits at(int s) const { return s >= 0 && s < 100 ? bit[s] : 0; }

    constexpr Tables() : bit(), square(), ray(), knight(), king(), pawn_b(), pawn_c(), queen(), bishop(), rook() {
        for (int s = 0; s < 100; s++) {
            if (!on_board(s)) continue;
            const int i = 8 * (s / 10 - 1) + s % 10 - 1;
            bit[s] = Bits{1} << i;
            square[i] = static_cast<sbyte>(s);
        }
        constexpr int KN[8] = {21, 19, 12, 8, -21, -19, -12, -8};
        for (int s = 0; s < 100; s++) {
            if (!on_board(s)) continue;
            for (int k = 0; k < 8; k++) {
                for (int t = s + DIRS[k]; on_board(t); t += DIRS[k]) ray[k][s] |= bit[t];
                if (on_board(s + DIRS[k])) king[s] |= bit[s + DIRS[k]];
                if (on_board(s + KN[k])) knight[s] |= bit[s + KN[k]];
                queen[s] |= ray[k][s];
                (k < 4 ? bishop[s] : rook[s]) |= ray[k][s];
            }
            pawn_b[s] = at(s + 9) | at(s + 11);
            pawn_c[s] = at(s - 9) | at(s - 11);
        }
    }
};

inline constexpr Tables T;

// The squares holding white pieces and black pieces, read off the board a
// rank pair at a time: codes of white have bit 8, codes of black bit 16.
inline void board_occupancy(const sbyte* pl, Bits& white, Bits& black) {
#ifdef __SSE2__
    const __m128i w8 = _mm_set1_epi8(8), b16 = _mm_set1_epi8(16);
    Bits w = 0, b = 0;
    for (int r = 0; r < 4; r++) {
        const __m128i v = _mm_unpacklo_epi64(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pl + 11 + 20 * r)),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pl + 21 + 20 * r)));
        const auto mw = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, w8), w8)));
        const auto mb = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, b16), b16)));
        w |= Bits{mw} << (16 * r);
        b |= Bits{mb} << (16 * r);
    }
    white = w;
    black = b;
#else
    white = black = 0;
    for (int s = 11; s <= 88; s++) {
        if (pl[s] & 8) white |= T.bit[s];
        else if (pl[s] & 16) black |= T.bit[s];
    }
#endif
}

// The squares of one side's pieces (codes with bit BIT: 8 white, 16 black),
// as board_occupancy reads them; forced inline, so each caller has its copy.
template <int BIT>
inline __attribute__((always_inline)) Bits side_occupancy(const sbyte* pl) {
#ifdef __SSE2__
    const __m128i bit = _mm_set1_epi8(BIT);
    Bits m = 0;
    for (int r = 0; r < 4; r++) {
        const __m128i v = _mm_unpacklo_epi64(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pl + 11 + 20 * r)),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pl + 21 + 20 * r)));
        m |= Bits{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, bit), bit)))} << (16 * r);
    }
    return m;
#else
    Bits m = 0;
    for (int s = 11; s <= 88; s++)
        if ((pl[s] & 0x18) == BIT) m |= T.bit[s];
    return m;
#endif
}

// The occupied squares of a piece list; a taken entry (square 0) adds nothing.
inline Bits occupancy(const Entry* list, int count) {
    Bits b = 0;
    for (int i = 0; i < count; i++) b |= T.bit[list[i][1]];
    return b;
}

// The occupied square nearest to the start along a ray of direction D in
// occupied, as a mailbox square; 0 when the ray meets nothing.
template <int D>
inline __attribute__((always_inline)) int nearest(Bits occupied, int from) {
    const Bits m = T.ray[dir_index(D)][from] & occupied;
    if (m == 0) return 0;
    return T.square[D > 0 ? __builtin_ctzll(m) : 63 - __builtin_clzll(m)];
}

// The squares a ray of direction D from `from` reaches through empty
// squares (of passable), its first occupied square included.
template <int D>
inline __attribute__((always_inline)) Bits ray_reach(Bits blockers, int from) {
    constexpr int k = dir_index(D);
    const Bits r = T.ray[k][from];
    const Bits m = r & blockers;
    // Bit order follows the board, so the squares up to the first blocker
    // are the bits below it (D > 0) or above it; no branch on an empty ray:
    // m ^ (m - 1) and a shift from bit 0 then keep all of r.
    if constexpr (D > 0) return r & (m ^ (m - 1));
    else return r & (~Bits{0} << (63 - __builtin_clzll(m | 1)));
}

// For every square of the board, the words of w[0..15] that hold it, as
// bit i for w[i], written to by_square[s] by mailbox square; the frame's
// entries are not written. One transpose of the 16 x 64 bit matrix: its
// cost does not depend on how many bits are set, and it has no branch.
inline __attribute__((always_inline)) void square_masks(const Bits* w, std::uint16_t* by_square) {
#ifdef __SSE2__
    // Bytes first: row r gets byte r (rank r) of each word, word i at byte i.
    const auto row = [w](int i) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + i)); };
    __m128i half[2][4];
    for (int h = 0; h < 2; h++) {
        const int o = 8 * h;
        const __m128i t0 = _mm_unpacklo_epi8(row(o), row(o + 1)), t1 = _mm_unpacklo_epi8(row(o + 2), row(o + 3)),
                      t2 = _mm_unpacklo_epi8(row(o + 4), row(o + 5)), t3 = _mm_unpacklo_epi8(row(o + 6), row(o + 7));
        const __m128i u0 = _mm_unpacklo_epi16(t0, t1), u1 = _mm_unpackhi_epi16(t0, t1),
                      u2 = _mm_unpacklo_epi16(t2, t3), u3 = _mm_unpackhi_epi16(t2, t3);
        half[h][0] = _mm_unpacklo_epi32(u0, u2);  // ranks 0 and 1 of words o..o+7
        half[h][1] = _mm_unpackhi_epi32(u0, u2);
        half[h][2] = _mm_unpacklo_epi32(u1, u3);
        half[h][3] = _mm_unpackhi_epi32(u1, u3);
    }
    for (int p = 0; p < 4; p++) {
        for (int k = 0; k < 2; k++) {
            __m128i v = k == 0 ? _mm_unpacklo_epi64(half[0][p], half[1][p]) : _mm_unpackhi_epi64(half[0][p], half[1][p]);
            std::uint16_t* rank = by_square + 11 + 10 * (2 * p + k);
            // The top bit of each byte is the h-file; each shift brings the
            // next file down to it.
            for (int f = 7; f >= 0; f--) {
                rank[f] = static_cast<std::uint16_t>(_mm_movemask_epi8(v));
                v = _mm_add_epi8(v, v);
            }
        }
    }
#else
    for (int s = 0; s < 64; s++) {
        unsigned m = 0;
        for (int i = 0; i < 16; i++) m |= static_cast<unsigned>(w[i] >> s & 1) << i;
        by_square[T.square[s]] = static_cast<std::uint16_t>(m);
    }
#endif
}

constexpr Bits FILE_A = 0x0101010101010101ull, FILE_H = 0x8080808080808080ull;

// The squares one piece (code on a, of the side whose codes start at OWN)
// attacks or defends, its lines ending at the first square of blockers; 0
// for a taken entry.
template <int OWN>
inline __attribute__((always_inline)) Bits attacks(int code, int a, Bits blockers) {
    switch (code - OWN) {
        case 0: return T.king[a];
        case 1: return OWN == WHITE_KING ? T.pawn_b[a] : T.pawn_c[a];
        case 2: return T.knight[a];
        case 3:
            return ray_reach<11>(blockers, a) | ray_reach<9>(blockers, a) | ray_reach<-11>(blockers, a) |
                   ray_reach<-9>(blockers, a);
        case 4:
            return ray_reach<10>(blockers, a) | ray_reach<1>(blockers, a) | ray_reach<-1>(blockers, a) |
                   ray_reach<-10>(blockers, a);
        case 5:
            return ray_reach<11>(blockers, a) | ray_reach<9>(blockers, a) | ray_reach<-11>(blockers, a) |
                   ray_reach<-9>(blockers, a) | ray_reach<10>(blockers, a) | ray_reach<1>(blockers, a) |
                   ray_reach<-1>(blockers, a) | ray_reach<-10>(blockers, a);
        default: return 0;
    }
}

// The union of the words w[i] of the entries of mask (bit i for w[i]), with
// no branch on its bits: the words two at a time, each pair masked by its
// two bits. All sixteen words are read.
inline __attribute__((always_inline)) Bits union_of(const Bits* w, unsigned mask) {
#if defined(__SSE2__) && defined(__x86_64__)
    // A lane's bit in both of its halves, so that a 32-bit compare fills it.
    const __m128i m = _mm_set1_epi32(static_cast<int>(mask));
    __m128i u = _mm_setzero_si128();
    for (int k = 0; k < 16; k += 2) {
        const __m128i b = _mm_set_epi32(2 << k, 2 << k, 1 << k, 1 << k);
        const __m128i on = _mm_cmpeq_epi32(_mm_and_si128(m, b), b);
        u = _mm_or_si128(u, _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(w + k)), on));
    }
    return static_cast<Bits>(_mm_cvtsi128_si64(u)) | static_cast<Bits>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(u, u)));
#else
    Bits u = 0;
    for (unsigned q = mask; q; q &= q - 1) u |= w[__builtin_ctz(q)];
    return u;
#endif
}

// Each entry of the mask live of a side's list (bit i: entry i), in list
// order, with what attacks<OWN> gives for it: f.template operator()<KIND>(i,
// a, reach), the piece's kind (0 king .. 5 queen) known to the compiler and
// a its square; KIND -1 and no squares for a taken entry (code 0). Each
// kind's path goes on to the next entry by a jump of its own, so that each
// jump is predicted by the kind before it rather than by one jump for every
// entry.
#define DRAKO_EACH_DISPATCH                       \
    i = __builtin_ctz(live);                      \
    a = list[i][1];                               \
    switch (list[i][0] - OWN) {                   \
        case 0: goto king;                        \
        case 1: goto pawn;                        \
        case 2: goto knight;                      \
        case 3: goto bishop;                      \
        case 4: goto rook;                        \
        case 5: goto queen;                       \
        default: goto none;                       \
    }
#define DRAKO_EACH_NEXT                           \
    if (!(live &= live - 1)) return;              \
    DRAKO_EACH_DISPATCH
template <int OWN, class F>
inline __attribute__((always_inline)) void each_attack(const Entry* list, unsigned live, Bits blockers, F&& f) {
    int i, a;
    if (!live) return;
    DRAKO_EACH_DISPATCH
king:
    f.template operator()<0>(i, a, T.king[a]);
    DRAKO_EACH_NEXT
pawn:
    f.template operator()<1>(i, a, OWN == WHITE_KING ? T.pawn_b[a] : T.pawn_c[a]);
    DRAKO_EACH_NEXT
knight:
    f.template operator()<2>(i, a, T.knight[a]);
    DRAKO_EACH_NEXT
bishop:
    f.template operator()<3>(i, a, ray_reach<11>(blockers, a) | ray_reach<9>(blockers, a) |
                                       ray_reach<-11>(blockers, a) | ray_reach<-9>(blockers, a));
    DRAKO_EACH_NEXT
rook:
    f.template operator()<4>(i, a, ray_reach<10>(blockers, a) | ray_reach<1>(blockers, a) |
                                       ray_reach<-1>(blockers, a) | ray_reach<-10>(blockers, a));
    DRAKO_EACH_NEXT
queen:
    f.template operator()<5>(i, a, ray_reach<11>(blockers, a) | ray_reach<9>(blockers, a) |
                                       ray_reach<-11>(blockers, a) | ray_reach<-9>(blockers, a) |
                                       ray_reach<10>(blockers, a) | ray_reach<1>(blockers, a) |
                                       ray_reach<-1>(blockers, a) | ray_reach<-10>(blockers, a));
    DRAKO_EACH_NEXT
none:
    f.template operator()<-1>(i, a, Bits{0});
    DRAKO_EACH_NEXT
}
#undef DRAKO_EACH_NEXT
#undef DRAKO_EACH_DISPATCH

// An attack map as a word, read like the byte map: map[t] for a board
// index t (the frame is never attacked).
struct Map {
    Bits b;
    bool operator[](int t) const { return (b & T.bit[t]) != 0; }
};

}  // namespace drako::bits
