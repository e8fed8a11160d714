// White's selective generator for nodes of remaining depth 1: captures, the
// pushes to the eighth rank and a few quiet moves chosen with black's attack
// map. Every move left out here saves a capture-only search of black.
//
// Buffers: the caller gives ru MAX_MOVES and bi MAX_CAPTURES entries. Every
// move written is a pseudo-legal move of one of white's 16 pieces, written at
// most once, so ru can never overflow; bi only receives the captures of the
// king and the sliders, at most one per direction (8 per piece), so at most
// 16 * 8. Hence no capacity checks in the loops.
#include "movegen/GEN2.h"

namespace drako {

namespace {

// How one piece is generated: every move onto a square black attacks (the
// king is in check or a more valuable piece stands attacked), at most one
// flight to a safe square (the piece itself stands attacked), or captures only.
enum class Mode { Block, Escape, Capture };

// The output of one call; moves are appended to ru (nq) and bi (nc).
struct Out {
    Entry* ru;
    Entry* bi;
    int nq;
    int nc;
    inline void quiet(sbyte n, int t) {
        ru[nq][0] = n;
        ru[nq][1] = static_cast<sbyte>(t);
        nq++;
    }
    inline void capture(sbyte n, int t) {
        bi[nc][0] = n;
        bi[nc][1] = static_cast<sbyte>(t);
        nc++;
    }
};

const int QUEEN_RAYS[8] = {11, 9, 10, 1, -1, -11, -9, -10};
const int ROOK_RAYS[4] = {10, 1, -1, -10};
const int BISHOP_RAYS[4] = {11, 9, -11, -9};
const int BISHOP_CAPTURE_RAYS[4] = {11, 9, -9, -11};

// Generates one queen, rook or bishop; false when a ray reaches the black king.
inline bool slider(const sbyte* pl, const sbyte* si, Out& o, sbyte n, int a, Mode mode,
                   const int* rays, int nrays) {
    bool d = false;  // escape mode: the flight (or a safe capture) has been found
    for (int r = 0; r < nrays; r++) {
        const int dir = rays[r];
        int t = a + dir;
        switch (mode) {
            case Mode::Block:
                for (; pl[t] == EMPTY; t += dir)
                    if (si[t]) o.quiet(n, t);
                break;
            case Mode::Escape:
                for (; pl[t] == EMPTY; t += dir)
                    if (!d && !si[t]) {
                        o.quiet(n, t);
                        d = true;
                    }
                break;
            case Mode::Capture:
                while (pl[t] == EMPTY) t += dir;
                break;
        }
        if (pl[t] == BK) return false;
        if (pl[t] & 0x10) {
            o.capture(n, t);
            if (!si[t]) d = true;
        }
    }
    return true;
}

// Generates one knight, captures included, into the quiet list; false when a
// target holds the black king (in blocking mode only marked targets count).
inline bool knight(const sbyte* pl, const sbyte* si, Out& o, sbyte n, int a, Mode mode) {
    const sbyte* s = SKO[a];
    const int cnt = ILS[a];
    bool d = false;
    for (int j = 0; j < cnt; j++) {
        const int t = s[j];
        const sbyte c = pl[t];
        switch (mode) {
            case Mode::Block:
                if (!si[t]) break;
                if (c == EMPTY) {
                    o.quiet(n, t);
                } else if (c & 0x10) {
                    if (c == BK) return false;
                    o.quiet(n, t);
                }
                break;
            case Mode::Escape:
                if (c & 0x10) {
                    if (c == BK) return false;
                    o.quiet(n, t);
                    if (!si[t]) d = true;
                } else if (c == EMPTY && !si[t] && !d) {
                    o.quiet(n, t);
                    d = true;
                }
                break;
            case Mode::Capture:
                if (c & 0x10) {
                    if (c == BK) return false;
                    o.quiet(n, t);
                }
                break;
        }
    }
    return true;
}

// Generates one pawn into the quiet list; false when a diagonal holds the
// black king. Diagonals toward the a-file first, then the pushes.
inline bool pawn(const sbyte* pl, const sbyte* si, Out& o, sbyte n, int a, Mode mode, sbyte ep) {
    bool d = false;
    for (int t = a + 9; t <= a + 11; t += 2) {
        const sbyte c = pl[t];
        if (c == OFF || !((c & 0x10) || (t == ep && c == EMPTY && pl[t - 10] == BPAWN))) continue;
        if (c == BK) return false;
        o.quiet(n, t);
        if (!si[t]) d = true;  // read in escape mode only
    }
    const int rank = a / 10;
    const bool free1 = pl[a + 10] == EMPTY;
    switch (mode) {
        case Mode::Block:
            if (free1 && (rank == 7 || si[a + 10])) o.quiet(n, a + 10);
            if (rank == 2 && free1 && pl[a + 20] == EMPTY && si[a + 20]) o.quiet(n, a + 20);
            break;
        case Mode::Escape:
            if (free1 && !d) {
                o.quiet(n, a + 10);
                if (!si[a + 10]) d = true;
            }
            // The double push is offered whether or not a + 20 is safe.
            if (rank == 2 && free1 && pl[a + 20] == EMPTY && !d) o.quiet(n, a + 20);
            break;
        case Mode::Capture:
            if (rank == 7 && free1) o.quiet(n, a + 10);
            break;
    }
    return true;
}

// The mode of a piece: blocking while the flag of the more valuable kinds is
// up, else escape when its own square is attacked, else captures only.
inline Mode pick(bool urgent, sbyte attacked) {
    return urgent ? Mode::Block : attacked ? Mode::Escape : Mode::Capture;
}

}  // namespace

// White's moves at remaining depth 1: captures of the king, queens, rooks and
// bishops into bi (counted by *ilb), every other move into ru (counted by the
// result); -1 as soon as the black king could be captured.
int PRZEDOSTATNIEB(const sbyte* pl, const Entry* bp, const Entry* cp, Entry* ru, Entry* bi,
                   const sbyte* wyj, int* ilb) {
    sbyte si[100];
    SIATKAC(pl, si, cp);
    Out o{ru, bi, 0, 0};
    int result = -1;

    // King: captures only undefended pieces and gets at most one quiet move,
    // the first safe empty target unless a safe capture came before it.
    const sbyte kn = KROLB;
    const int ka = bp[kn][1];
    const bool zk = si[ka] != 0;
    bool zh, zw, zl;
    {
        const sbyte* k = KRO[ka];
        bool e = false;
        for (int j = 0, cnt = ILK[ka]; j < cnt; j++) {
            const int t = k[j];
            const sbyte c = pl[t];
            if (c == BK) goto done;
            if (si[t]) continue;
            if (c == EMPTY) {
                if (!e) {
                    o.quiet(kn, t);
                    e = true;
                }
            } else if (c & 0x10) {
                o.capture(kn, t);
                e = true;
            }
        }
    }

    // Each kind picks its mode with the flag of the kinds above it and raises
    // its own flag for the kinds below.
    zh = zk;
    for (int c = 0; c < ILEHB; c++) {
        const sbyte n = HETMB[c];
        if (!bp[n][0]) continue;
        const int a = bp[n][1];
        if (si[a]) zh = true;
        if (!slider(pl, si, o, n, a, pick(zk, si[a]), QUEEN_RAYS, 8)) goto done;
    }
    zw = zh;
    for (int c = 0; c < ILEWB; c++) {
        const sbyte n = WIEZB[c];
        if (!bp[n][0]) continue;
        const int a = bp[n][1];
        if (si[a]) zw = true;
        if (!slider(pl, si, o, n, a, pick(zh, si[a]), ROOK_RAYS, 4)) goto done;
    }
    zl = zw;
    for (int c = 0; c < ILEGB; c++) {
        const sbyte n = GONIB[c];
        if (!bp[n][0]) continue;
        const int a = bp[n][1];
        if (si[a]) zl = true;
        const Mode m = pick(zw, si[a]);
        if (!slider(pl, si, o, n, a, m, m == Mode::Capture ? BISHOP_CAPTURE_RAYS : BISHOP_RAYS, 4))
            goto done;
    }
    for (int c = 0; c < ILESB; c++) {
        const sbyte n = SKOCB[c];
        if (!bp[n][0]) continue;
        const int a = bp[n][1];
        if (si[a]) zl = true;
        if (!knight(pl, si, o, n, a, pick(zw, si[a]))) goto done;
    }
    // A pawn promoted deeper in the search still moves as a pawn here.
    for (int c = 0; c < ILEPB; c++) {
        const sbyte n = PIONB[c];
        if (!bp[n][0]) continue;
        const int a = bp[n][1];
        if (!pawn(pl, si, o, n, a, pick(zl, si[a]), wyj[3])) goto done;
    }
    result = o.nq;

done:
    *ilb += o.nc;
    return result;
}

}  // namespace drako
