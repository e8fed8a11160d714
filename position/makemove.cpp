// Making a move on a copy of a position; nothing is ever undone.
#include <cstring>

#include "INIC2.h"

namespace drako {

namespace {

// Copies the first n entries of a list (n at most 16), nothing beyond them.
// Two overlapping blocks of the largest fitting width cover any length, so
// the copy needs no library call and NOWAPL stays a leaf routine; the counts
// are fixed for a turn, so the width branches are always predicted.
template <int W>
inline void copy_ends(const sbyte* s, sbyte* n, unsigned bytes) {
    std::memcpy(n, s, W);
    std::memcpy(n + bytes - W, s + bytes - W, W);
}

inline void copy_list(const Entry* s, Entry* n, int count) {
    const unsigned bytes = sizeof(Entry) * static_cast<unsigned>(count);
    const sbyte* from = &s[0][0];
    sbyte* to = &n[0][0];
    if (bytes >= 16) copy_ends<16>(from, to, bytes);
    else if (bytes >= 8) copy_ends<8>(from, to, bytes);
    else if (bytes >= 4) copy_ends<4>(from, to, bytes);
    else if (bytes == 2) std::memcpy(to, from, 2);
}

inline void copy_position(const sbyte* spl, sbyte* npl, const Entry* sbp, Entry* nbp,
                          const Entry* scp, Entry* ncp, const sbyte* swyj, sbyte* nwyj) {
    std::memcpy(npl, spl, 100);
    copy_list(sbp, nbp, ILB);
    copy_list(scp, ncp, ILC);
    std::memcpy(nwyj, swyj, 4);
    nwyj[2] = nwyj[3] = -1;
}

// Zeroes the first entry of a list (within its count) that stands on sq.
inline void capture_entry(const Entry* s, Entry* n, int count, sbyte sq) {
    for (int i = 0; i < count; i++) {
        if (s[i][1] == sq) {
            n[i][0] = n[i][1] = 0;
            return;
        }
    }
}

}  // namespace

int NOWAPLB(const sbyte* spl, sbyte* npl, const Entry* sbp, Entry* nbp, const Entry* scp,
            Entry* ncp, const sbyte* swyj, sbyte* nwyj, sbyte x1, sbyte x2) {
    copy_position(spl, npl, sbp, nbp, scp, ncp, swyj, nwyj);
    const sbyte code = sbp[x1][0];
    const sbyte from = sbp[x1][1];
    npl[from] = EMPTY;
    nbp[x1][1] = x2;
    npl[x2] = code;
    if (x2 / 10 == 4 && code == WHITE_PAWN && from / 10 == 2) nwyj[2] = static_cast<sbyte>(x2 - 10);
    // A byte read from a position file may name a square with no pawn behind
    // it; only a real pawn is taken en passant.
    if (swyj[3] == x2 && code == WHITE_PAWN && spl[x2] == EMPTY && spl[x2 - 10] == BLACK_PAWN) {
        capture_entry(scp, ncp, ILC, static_cast<sbyte>(x2 - 10));
        npl[x2 - 10] = EMPTY;
        return 100;
    }
    const sbyte victim = spl[x2];
    if (victim & 16) {
        capture_entry(scp, ncp, ILC, x2);
        if (code == WHITE_PAWN && x2 >= 81) {
            nbp[x1][0] = WHITE_QUEEN;
            npl[x2] = WHITE_QUEEN;
            return 800 - WART[victim];
        }
        return -WART[victim];
    }
    if (code == WHITE_PAWN && x2 >= 81) {
        nbp[x1][0] = WHITE_QUEEN;
        npl[x2] = WHITE_QUEEN;
        return 800;
    }
    return 0;
}

int NOWAPLC(const sbyte* spl, sbyte* npl, const Entry* sbp, Entry* nbp, const Entry* scp,
            Entry* ncp, const sbyte* swyj, sbyte* nwyj, sbyte x1, sbyte x2) {
    copy_position(spl, npl, sbp, nbp, scp, ncp, swyj, nwyj);
    const sbyte code = scp[x1][0];
    const sbyte from = scp[x1][1];
    npl[from] = EMPTY;
    ncp[x1][1] = x2;
    npl[x2] = code;
    if (x2 / 10 == 5 && code == BLACK_PAWN && from / 10 == 7) nwyj[3] = static_cast<sbyte>(x2 + 10);
    if (swyj[2] == x2 && code == BLACK_PAWN && spl[x2] == EMPTY && spl[x2 + 10] == WHITE_PAWN) {
        capture_entry(sbp, nbp, ILB, static_cast<sbyte>(x2 + 10));
        npl[x2 + 10] = EMPTY;
        return -100;
    }
    const sbyte victim = spl[x2];
    if (victim & 8) {
        capture_entry(sbp, nbp, ILB, x2);
        if (code == BLACK_PAWN && x2 <= 18) {
            ncp[x1][0] = BLACK_QUEEN;
            npl[x2] = BLACK_QUEEN;
            return -800 - WART[victim];
        }
        return -WART[victim];
    }
    if (code == BLACK_PAWN && x2 <= 18) {
        ncp[x1][0] = BLACK_QUEEN;
        npl[x2] = BLACK_QUEEN;
        return -800;
    }
    return 0;
}

}  // namespace drako
