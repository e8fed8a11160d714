// Move-ordering helpers of the search: the killer tables' update and lookup,
// and the exchange sort of the root ordering.
#pragma once

#include "position/INIC2.h"

namespace drako {

// Moves a cutoff move to slot 0 of its killer row of n slots: a known killer
// swaps with slot 0, a new one pushes the others one slot down.
inline void killer_update(Entry* row, int n, sbyte x1, sbyte x2) {
    for (int i = 0; i < n; i++) {
        if (row[i][0] == x1 && row[i][1] == x2) {
            row[i][0] = row[0][0];
            row[i][1] = row[0][1];
            row[0][0] = x1;
            row[0][1] = x2;
            return;
        }
    }
    for (int i = n - 2; i >= 0; i--) {
        row[i + 1][0] = row[i][0];
        row[i + 1][1] = row[i][1];
    }
    row[0][0] = x1;
    row[0][1] = x2;
}

// Brings the next killer (from slot k on) that occurs in ru[b..total) to
// entry b; k advances past every slot tried.
inline void killer_to_front(const Entry* row, int slots, int& k, Entry* ru, int b, int total) {
    while (k < slots) {
        const sbyte x1 = row[k][0], x2 = row[k][1];
        k++;
        for (int c = b; c < total; c++) {
            if (ru[c][0] == x1 && ru[c][1] == x2) {
                ru[c][0] = ru[b][0];
                ru[c][1] = ru[b][1];
                ru[b][0] = x1;
                ru[b][1] = x2;
                return;
            }
        }
    }
}

// Exchange sort of moves by score, best first for white (descending) or for
// black (ascending); equal scores are never exchanged.
template <bool White>
inline void sort_by_score(Entry* ru, int* wart, int n) {
    bool swapped;
    do {
        swapped = false;
        for (int b = 0; b < n - 1; b++) {
            if (White ? wart[b + 1] > wart[b] : wart[b + 1] < wart[b]) {
                const int w = wart[b];
                wart[b] = wart[b + 1];
                wart[b + 1] = w;
                const sbyte x1 = ru[b][0], x2 = ru[b][1];
                ru[b][0] = ru[b + 1][0];
                ru[b][1] = ru[b + 1][1];
                ru[b + 1][0] = x1;
                ru[b + 1][1] = x2;
                swapped = true;
            }
        }
    } while (swapped);
}

}  // namespace drako
