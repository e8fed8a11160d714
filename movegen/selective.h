// The selective generator's setting made of what a parent kept, and its
// killer test, inline in the white node at remaining depth 1 that asks them
// for every child of its parent and up to four killers each.
#pragma once

#include <cstdlib>
#include <cstring>

#include "movegen/GEN2.h"
#include "movegen/bits.h"
#include "movegen/lists.h"

namespace drako {

namespace selective_detail {

// Whether the first occupied square along the ray D from k is one of set.
template <int D>
DRAKO_INLINE bool first_is(bits::Bits all, int k, bits::Bits set) {
    const bits::Bits m = bits::T.ray[bits::dir_index(D)][k] & all;
    if (m == 0) return false;
    const bits::Bits first = D > 0 ? m & (0 - m) : bits::Bits{1} << (63 - __builtin_clzll(m));
    return (first & set) != 0;
}

using namespace gen;

// The directions of the king's and the knight's targets in the order the
// step tables list them.
constexpr int KING_ORDER[8] = {10, 11, 1, -9, -10, -11, -1, 9};
constexpr int KNIGHT_ORDER[8] = {21, 12, 19, 8, -12, -21, -19, -8};

// For the killer test of a piece whose one flight depends on the order:
// the targets a king or a knight lists before each of its targets, the
// order index of a step by its difference of squares.
struct Orders {
    bits::Bits king_before[100][8], knight_before[100][8];
    sbyte king_index[43], knight_index[43];  // by difference + 21

    constexpr Orders() : king_before(), knight_before(), king_index(), knight_index() {
        for (int i = 0; i < 43; i++) king_index[i] = knight_index[i] = 0;
        for (int j = 0; j < 8; j++) {
            king_index[KING_ORDER[j] + 21] = static_cast<sbyte>(j);
            knight_index[KNIGHT_ORDER[j] + 21] = static_cast<sbyte>(j);
        }
        for (int a = 0; a < 100; a++) {
            for (int j = 1; j < 8; j++) {
                king_before[a][j] = king_before[a][j - 1] | bits::T.at(a + KING_ORDER[j - 1]);
                knight_before[a][j] = knight_before[a][j - 1] | bits::T.at(a + KNIGHT_ORDER[j - 1]);
            }
        }
    }
};

inline constexpr Orders ORD;

// The squares the ray k from a reaches through empty squares, its first
// occupied square included.
DRAKO_INLINE bits::Bits reach_of(int k, bits::Bits all, int a) {
    const bits::Bits r = bits::T.ray[k][a];
    const bits::Bits m = r & all;
    if (m == 0) return r;
    const int first = bits::DIRS[k] > 0 ? __builtin_ctzll(m) : 63 - __builtin_clzll(m);
    return r & ~bits::T.ray[k][bits::T.square[first]];
}

// The code of each slider kind (1 queen, 2 rook, 3 bishop).
constexpr sbyte SLIDER_CODE[4] = {0, WHITE_QUEEN, WHITE_ROOK, WHITE_BISHOP};

// The escape-mode order of the rays of each slider (bits::DIRS indexes),
// queen, rook, bishop.
constexpr sbyte ESCAPE_RAYS[3][8] = {
    {0, 1, 4, 5, 6, 2, 3, 7},  // 11, 9, 10, 1, -1, -11, -9, -10
    {4, 5, 6, 7, -1, -1, -1, -1},  // 10, 1, -1, -10
    {0, 1, 2, 3, -1, -1, -1, -1},  // 11, 9, -11, -9
};

// The killer test on the setting's words alone. A piece in escape mode
// lists every capture and one flight, the first safe empty square in its
// order unless a safe capture or a safe square came first; the king lists
// its undefended captures and the same flight.
DRAKO_INLINE bool lists_by_words(const sbyte* pl, const Entry* bp, const sbyte* wyj, const Selective& s,
                                 sbyte x1, sbyte x2) {
    using bits::T;
    if ((static_cast<unsigned>(x1) >= 16u) | (static_cast<unsigned>(x2 - 11) > 77u)) return false;
    // A taken entry stands on square 0, which reaches nothing; the pawn's
    // case tells it apart. A kind of -1 falls to the default.
    const int kind = s.kind[static_cast<int>(x1)];
    const int a = bp[static_cast<int>(x1)][1];
    const bits::Bits tb = T.bit[x2], white = s.white, black = s.black, all = white | black,
                     si = s.si.b;
    // The frame, a white piece or the black king: never listed.
    if (!(tb & ~(white | s.kb))) return false;
    const bool empty = !(tb & black);
    // Safe squares that end the search for a flight: empty or holding a
    // black piece (the black king stands out of reach: king_taken is false).
    const auto safe = [&] { return ~(si | white); };
    switch (kind) {
        case 0:
            if (!(T.king[a] & tb) || (si & tb)) return false;
            return !empty || !(ORD.king_before[a][ORD.king_index[x2 - a + 21]] & safe());
        case 1:
        case 2:
        case 3: {
            const KillerReach& r = KILLER_REACH;
            if (!(r.by_code[SLIDER_CODE[kind]][a] & tb)) return false;
            const int k = r.ray_index[x2 - a + 99];
            const bits::Bits between = r.ray[k][a] & ~r.ray[k][x2] & ~tb;
            if (between & all) return false;
            if (!empty) return true;
            const bool urgent = kind == 1 ? s.zk : kind == 2 ? s.zh : s.zw;
            if (urgent) return (si & tb) != 0;
            if (!(si & T.bit[a]) || (si & tb) || (between & ~si)) return false;
            for (const sbyte* e = ESCAPE_RAYS[kind - 1]; *e != k; e++)
                if (reach_of(*e, all, a) & safe()) return false;
            return true;
        }
        case 4:
            if (!(T.knight[a] & tb)) return false;
            if (s.zw) return (si & tb) != 0;
            if (!empty) return true;
            if (!(si & T.bit[a]) || (si & tb)) return false;
            return !(ORD.knight_before[a][ORD.knight_index[x2 - a + 21]] & safe());
        case 5: {
            if (a == 0) return false;
            // A diagonal: a black piece, or the en-passant square with the
            // black pawn that passed over it behind.
            const auto diagonal = [&](int t) {
                const sbyte c = pl[t];
                return ((c & 0x10) && c != BLACK_KING) ||
                       (t == wyj[3] && c == EMPTY && pl[t - 10] == BLACK_PAWN);
            };
            if (x2 == a + 9 || x2 == a + 11) return diagonal(x2);
            const bool free1 = pl[a + 10] == EMPTY, seventh = static_cast<unsigned>(a - 70) < 10u,
                       second = static_cast<unsigned>(a - 20) < 10u;
            const bool attacked1 = (si & T.bit[a + 10]) != 0;
            if (s.zl) {
                if (x2 == a + 10) return free1 && (seventh || attacked1);
                return x2 == a + 20 && second && free1 && empty && (si & tb);
            }
            if (!(si & T.bit[a])) return x2 == a + 10 && free1 && seventh;
            // Escape: a safe capture on a diagonal takes the flight.
            const bool d = (diagonal(a + 9) && !(si & T.at(a + 9))) ||
                           (diagonal(a + 11) && !(si & T.at(a + 11)));
            if (x2 == a + 10) return free1 && !d;
            return x2 == a + 20 && second && free1 && empty && !d && attacked1;
        }
        default: return false;
    }
}

}  // namespace selective_detail

// The setting told the squares of white and black, black's attack map (as
// SIATKAC_BITS gives it with the white king passed through) and white's
// part w of a position where white had pieces on the squares gone too.
DRAKO_INLINE void PRZEDOSTATNIEB_SETUP(const Entry* bp, const Entry* cp, bits::Bits white, bits::Bits black,
                                       bits::Bits black_map, const SelectiveWhite& w, bits::Bits gone,
                                       Selective& s) {
    using bits::T;
    using selective_detail::first_is;
    s.si = bits::Map{black_map};
    s.black = black;
    s.white = white;
    std::memcpy(s.kind, w.kind, sizeof s.kind);
    bits::Bits queens = w.queens, rooks = w.rooks, bishops = w.bishops, knights = w.knights,
               diagonal = w.diagonal, line = w.line, pawn_reach = w.pawn_reach;
    if (gone & w.pieces) [[unlikely]] {
        // A capture took a white piece: its kind's words without it.
        const bits::Bits keep = ~gone, pawns = w.pawns & keep;
        queens &= keep;
        rooks &= keep;
        bishops &= keep;
        knights &= keep;
        diagonal &= keep;
        line &= keep;
        pawn_reach = ((pawns & ~bits::FILE_A) << 7) | ((pawns & ~bits::FILE_H) << 9);
    }
    // The flags in generate()'s order, each kind raising it for those below.
    const int ka = bp[KROLB][1];
    s.zk = (black_map & T.bit[ka]) != 0;
    s.zh = s.zk || (queens & black_map);
    s.zw = s.zh || (rooks & black_map);
    s.zl = s.zw || ((bishops | knights) & black_map);
    // Whether generate() would meet the black king: the reach of each kind
    // looked at from the king, a line only up to its first piece.
    const int k = cp[KROLC][1];
    const bits::Bits kb = T.bit[k], all = white | black;
    s.kb = kb;
    // A blocking knight looks at attacked targets only.
    s.king_taken = (T.king[ka] & kb) || (pawn_reach & kb) ||
                   ((T.knight[k] & knights) && (!s.zw || (black_map & kb))) ||
                   ((T.bishop[k] & diagonal) &&
                    (first_is<11>(all, k, diagonal) || first_is<9>(all, k, diagonal) ||
                     first_is<-11>(all, k, diagonal) || first_is<-9>(all, k, diagonal))) ||
                   ((T.rook[k] & line) && (first_is<10>(all, k, line) || first_is<1>(all, k, line) ||
                                           first_is<-1>(all, k, line) || first_is<-10>(all, k, line)));
}

// Whether PRZEDOSTATNIEB lists white's move (x1, x2), asked of one piece
// alone (a killer's test); s from PRZEDOSTATNIEB_SETUP, king_taken false.
DRAKO_INLINE bool PRZEDOSTATNIEB_LISTS(const sbyte* pl, const Entry* bp, const sbyte* wyj, const Selective& s,
                                       sbyte x1, sbyte x2) {
    const bool says = selective_detail::lists_by_words(pl, bp, wyj, s, x1, x2);
#ifdef DRAKO_CHECK_INPLACE
    if (says != selective_lists_by_walk(pl, bp, wyj, s, x1, x2)) std::abort();
#endif
    return says;
}

}  // namespace drako
