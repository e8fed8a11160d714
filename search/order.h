// Move-ordering helpers of the search: the killer tables' update and lookup,
// and the exchange sort of the root ordering.
#pragma once

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstdint>
#include <cstring>

#include "position/INIC2.h"

namespace drako {

// Moves a cutoff move to slot 0 of its killer row of n slots: a known killer
// swaps with slot 0, a new one pushes the others one slot down.
inline void killer_update(Entry* row, int n, sbyte x1, sbyte x2) {
    // Each slot read and written as one two-byte word.
    const auto key = static_cast<std::uint16_t>(static_cast<unsigned char>(x1) | static_cast<unsigned char>(x2) << 8);
    std::uint16_t first;
    std::memcpy(&first, row[0], 2);
    for (int i = 0; i < n; i++) {
        std::uint16_t v;
        std::memcpy(&v, row[i], 2);
        if (v == key) {
            std::memcpy(row[i], &first, 2);
            std::memcpy(row[0], &key, 2);
            return;
        }
    }
    std::memmove(row + 1, row, 2 * static_cast<unsigned>(n - 1));
    std::memcpy(row[0], &key, 2);
}

// Index of the first move (x1, x2) in ru[b..total), or -1. A move is two
// bytes, so eight are compared at once; nothing past total is read.
inline int find_move(const Entry* ru, int b, int total, sbyte x1, sbyte x2) {
#ifdef __SSE2__
    const auto key = static_cast<short>(static_cast<unsigned char>(x1) | static_cast<unsigned char>(x2) << 8);
    const __m128i k = _mm_set1_epi16(key);
    int c = b;
    for (; c + 8 <= total; c += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ru + c));
        const int m = _mm_movemask_epi8(_mm_cmpeq_epi16(v, k));
        if (m) return c + (__builtin_ctz(static_cast<unsigned>(m)) >> 1);
    }
    if (c == total) return -1;
    if (total - b >= 8) {
        // The last eight moves, of which those before c were seen already.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ru + total - 8));
        const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, k))) >>
                           (2 * (c - (total - 8)));
        return m ? c + (__builtin_ctz(m) >> 1) : -1;
    }
    for (; c < total; c++)
        if (ru[c][0] == x1 && ru[c][1] == x2) return c;
    return -1;
#else
    for (int c = b; c < total; c++)
        if (ru[c][0] == x1 && ru[c][1] == x2) return c;
    return -1;
#endif
}

// Brings the move at c to entry b; the move at b takes its place.
inline void move_to(Entry* ru, int c, int b) {
    const sbyte x1 = ru[c][0], x2 = ru[c][1];
    ru[c][0] = ru[b][0];
    ru[c][1] = ru[b][1];
    ru[b][0] = x1;
    ru[b][1] = x2;
}

// Brings the next killer (from slot k on) that occurs in ru[b..total) to
// entry b; k advances past every slot tried. An empty slot (0, 0) names no
// move, since no move goes to square 0.
inline void killer_to_front(const Entry* row, int slots, int& k, Entry* ru, int b, int total) {
    while (k < slots) {
        const sbyte x1 = row[k][0], x2 = row[k][1];
        k++;
        if (x2 == 0) continue;
        const int c = find_move(ru, b, total, x1, x2);
        if (c >= 0) {
            move_to(ru, c, b);
            return;
        }
    }
}

// Brings the killers of the slots held[0..n) of a row, in slot order, to the
// front of ru[0..total), each one found to the next entry. Where no slot but
// the held ones names a move of the list, this is killer_to_front run for
// every entry, with one scan per held slot and none for the others.
inline void held_killers_to_front(const Entry* row, const sbyte* held, int n, Entry* ru, int total) {
    int r = 0;
    for (int j = 0; j < n; j++) {
        const sbyte x1 = row[held[j]][0], x2 = row[held[j]][1];
        const int c = find_move(ru, r, total, x1, x2);
        if (c >= 0) move_to(ru, c, r++);
    }
}

// Sorts moves by score, best first for white (descending) or for black
// (ascending), keeping moves of equal score in their order: the order the
// exchange sort that never swaps equal scores gives, by insertion.
template <bool White>
inline void sort_by_score(Entry* ru, int* wart, int n) {
    for (int b = 1; b < n; b++) {
        const int w = wart[b];
        const sbyte x1 = ru[b][0], x2 = ru[b][1];
        int c = b;
        for (; c > 0 && (White ? wart[c - 1] < w : wart[c - 1] > w); c--) {
            wart[c] = wart[c - 1];
            ru[c][0] = ru[c - 1][0];
            ru[c][1] = ru[c - 1][1];
        }
        wart[c] = w;
        ru[c][0] = x1;
        ru[c][1] = x2;
    }
}

}  // namespace drako
