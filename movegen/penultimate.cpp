// White's selective generator for nodes of remaining depth 1: captures, the
// pushes to the eighth rank and a few quiet moves chosen with black's attack
// map. Every move left out here saves a capture-only search of black.
//
// Buffers: the caller gives ru MAX_MOVES and bi MAX_CAPTURES entries. Every
// move written is a pseudo-legal move of one of white's 16 pieces, written at
// most once, so ru can never overflow; bi only receives the captures of the
// king and the sliders, at most one per direction (8 per piece), so at most
// 16 * 8. Hence no capacity checks in the loops.
//
// This runs in every white node above the horizon, so each piece's mode and
// each ray's direction are compile-time constants: a piece costs one mode
// dispatch and then straight-line code.
#include <cstdlib>
#include <cstring>

#include "movegen/GEN2.h"
#include "movegen/lists.h"
#include "movegen/selective.h"
#include "movegen/sinks.h"

#define DRAKO_PEN_INLINE inline __attribute__((always_inline))

namespace drako {

namespace {

// How one piece is generated: every move onto a square black attacks (the
// king is in check or a more valuable piece stands attacked), at most one
// flight to a safe square (the piece itself stands attacked), or captures only.
enum class Mode { Block, Escape, Capture };

constexpr bits::Bits RANK_2 = 0xff00ull, RANK_8 = 0xff00000000000000ull;

// The output of one call: the next free entry of each list.
struct Out {
    Entry* ru;
    Entry* bi;
    DRAKO_PEN_INLINE void quiet(sbyte n, int t) { gen::put(ru, n, t); }
    DRAKO_PEN_INLINE void capture(sbyte n, int t) { gen::put(bi, n, t); }
    // A quiet move kept only when keep holds: written either way, without a
    // branch on keep (the list always has room for one more entry).
    DRAKO_PEN_INLINE void quiet_if(bool keep, sbyte n, int t) {
        Entry* at = ru;
        gen::put(at, n, t);
        ru += keep;
    }
};

// One slider ray, nearest square first. d is the escape mode's "flight (or a
// safe capture) found"; false when the ray reaches the black king.
template <Mode M, int D>
DRAKO_PEN_INLINE bool ray(const sbyte* pl, bits::Map si, Out& o, sbyte n, int a, bool& d) {
    int t = a + D;
    sbyte c;
    while ((c = pl[t]) == EMPTY) {
        if constexpr (M == Mode::Block) {
            if (si[t]) o.quiet(n, t);
        } else if constexpr (M == Mode::Escape) {
            if (!d && !si[t]) {
                o.quiet(n, t);
                d = true;
            }
        }
        t += D;
    }
    if (c & 0x10) {
        if (c == BLACK_KING) return false;
        o.capture(n, t);
        if constexpr (M == Mode::Escape) {
            if (!si[t]) d = true;
        }
    }
    return true;
}

// The mailbox square of the bit of q nearest to a ray's start (D > 0: the
// lowest bit).
template <int D>
DRAKO_PEN_INLINE int nearest_square(bits::Bits q) {
    return bits::T.square[D > 0 ? __builtin_ctzll(q) : 63 - __builtin_clzll(q)];
}

// ray() read from the words, in blocking or escape mode: the squares up to
// the ray's first piece at once, then only the moves written, in the same
// order, with no branch per empty square passed.
template <Mode M, int D>
DRAKO_PEN_INLINE bool ray_words(bits::Map si, bits::Bits black, bits::Bits all, bits::Bits kb, Out& o, sbyte n,
                                int a, bool& d) {
    const bits::Bits reach = bits::ray_reach<D>(all, a), first = reach & all;
    if (first & kb) return false;
    const bits::Bits empty = reach & ~all;
    if constexpr (M == Mode::Block) {
        for (bits::Bits q = empty & si.b; q;) {
            const int b = D > 0 ? __builtin_ctzll(q) : 63 - __builtin_clzll(q);
            o.quiet(n, bits::T.square[b]);
            q &= ~(bits::Bits{1} << b);
        }
    } else {
        const bits::Bits safe = empty & ~si.b;
        if (!d && safe) {
            o.quiet(n, nearest_square<D>(safe));
            d = true;
        }
    }
    if (first & black) {
        o.capture(n, bits::T.square[__builtin_ctzll(first)]);
        if constexpr (M == Mode::Escape) d |= !(first & si.b);
    }
    return true;
}

// One queen, rook or bishop along the rays D in order; false on the black king.
// WORDS: each ray read from the words (the occupied squares all, black's
// squares and the black king's kb).
template <Mode M, bool WORDS, int... D>
DRAKO_PEN_INLINE bool slider(const sbyte* pl, bits::Map si, bits::Bits black, bits::Bits all, bits::Bits kb, Out& o,
                             sbyte n, int a) {
    bool d = false;
    if constexpr (WORDS && M != Mode::Capture)
        return (ray_words<M, D>(si, black, all, kb, o, n, a, d) && ...);
    else
        return (ray<M, D>(pl, si, o, n, a, d) && ...);
}

// One knight, captures included, into the quiet list; false when a target
// holds the black king (in blocking mode only marked targets count).
template <Mode M>
DRAKO_PEN_INLINE bool knight(const sbyte* pl, bits::Map si, Out& o, sbyte n, int a) {
    const sbyte* s = SKO[a];
    const int cnt = ILS[a];
    bool d = false;
    for (int j = 0; j < cnt; j++) {
        const int t = s[j];
        const sbyte c = pl[t];
        if constexpr (M == Mode::Block) {
            if (!si[t]) continue;
            if (c == EMPTY) {
                o.quiet(n, t);
            } else if (c & 0x10) {
                if (c == BLACK_KING) return false;
                o.quiet(n, t);
            }
        } else if constexpr (M == Mode::Escape) {
            if (c & 0x10) {
                if (c == BLACK_KING) return false;
                o.quiet(n, t);
                if (!si[t]) d = true;
            } else if (c == EMPTY && !si[t] && !d) {
                o.quiet(n, t);
                d = true;
            }
        } else {
            if (c & 0x10) {
                if (c == BLACK_KING) return false;
                o.quiet(n, t);
            }
        }
    }
    return true;
}

// The bit of every mailbox square a knight's step can reach from a square
// of the board, 0 off the board: index square + 21.
struct StepBits {
    bits::Bits b[142];
    constexpr StepBits() : b() {
        for (int i = 0; i < 142; i++) b[i] = bits::T.at(i - 21);
    }
};
inline constexpr StepBits STEP_BITS;

// knight() read from the words, in blocking or escape mode: the eight steps
// in the step table's order, each written or not by a mask, without a
// branch on the board; a step off the board has bit 0, so the loop's trip
// count is known.
template <Mode M>
DRAKO_PEN_INLINE bool knight_words(bits::Map si, bits::Bits black, bits::Bits all, bits::Bits kb, Out& o, sbyte n,
                                   int a) {
    using selective_detail::KNIGHT_ORDER;
    const bits::Bits reach = bits::T.knight[a];
    if constexpr (M == Mode::Block) {
        // Marked targets, empty or black.
        const bits::Bits listed = reach & si.b & (~all | black);
        if (listed & kb) return false;
#pragma GCC unroll 8
        for (int j = 0; j < 8; j++) {
            const int t = a + KNIGHT_ORDER[j];
            o.quiet_if((listed & STEP_BITS.b[t + 21]) != 0, n, t);
        }
    } else {
        // Every capture, and the first safe empty target unless a safe
        // capture or flight came before it.
        const bits::Bits takes = reach & black, flights = reach & ~all & ~si.b;
        if (takes & kb) return false;
        bool d = false;
#pragma GCC unroll 8
        for (int j = 0; j < 8; j++) {
            const int t = a + KNIGHT_ORDER[j];
            const bits::Bits b = STEP_BITS.b[t + 21];
            const bool take = (takes & b) != 0, flight = !d & ((flights & b) != 0);
            o.quiet_if(take | flight, n, t);
            d |= (take & !(si.b & b)) | flight;
        }
    }
    return true;
}

// A pawn's diagonal onto t: a black piece, or the empty en-passant square with
// the black pawn that passed over it behind (a frame cell is neither); false
// on the black king.
template <Mode M>
DRAKO_PEN_INLINE bool diagonal(const sbyte* pl, bits::Map si, Out& o, sbyte n, int t, sbyte ep,
                               bool& d) {
    const sbyte c = pl[t];
    if (c & 0x10) {
        if (c == BLACK_KING) return false;
    } else if (t != ep || c != EMPTY || pl[t - 10] != BLACK_PAWN) {
        return true;
    }
    o.quiet(n, t);
    if constexpr (M == Mode::Escape) {
        if (!si[t]) d = true;
    }
    return true;
}

// One pawn into the quiet list; false when a diagonal holds the black king.
// Diagonals toward the a-file first (looked at unless the caller knows them
// empty of black pieces and the en-passant square), then the pushes.
// WORDS: blocking pushes read from the squares step and two of
// open_pushes.
template <Mode M, bool WORDS = false>
DRAKO_PEN_INLINE bool pawn(const sbyte* pl, bits::Map si, Out& o, sbyte n, int a, sbyte ep,
                           bool diagonals = true, bits::Bits step = 0, bits::Bits two = 0) {
    bool d = false;
    if (diagonals &&
        (!diagonal<M>(pl, si, o, n, a + 9, ep, d) || !diagonal<M>(pl, si, o, n, a + 11, ep, d)))
        return false;
    // a / 10 == 7 and a / 10 == 2 without the division.
    const bool seventh = static_cast<unsigned>(a - 70) < 10u;
    const bool second = static_cast<unsigned>(a - 20) < 10u;
    const bool free1 = pl[a + 10] == EMPTY;
    if constexpr (M == Mode::Block && WORDS) {
        // Read from the words, without a branch on the board.
        const bits::Bits b = bits::T.bit[a];
        o.quiet_if((b & step) != 0, n, a + 10);
        o.quiet_if((b & two) != 0, n, a + 20);
    } else if constexpr (M == Mode::Block) {
        if (free1 && (seventh || si[a + 10])) o.quiet(n, a + 10);
        if (second && free1 && pl[a + 20] == EMPTY && si[a + 20]) o.quiet(n, a + 20);
    } else if constexpr (M == Mode::Escape) {
        if (free1 && !d) {
            o.quiet(n, a + 10);
            if (!si[a + 10]) d = true;
        }
        // The double push is offered whether or not a + 20 is safe.
        if (second && free1 && pl[a + 20] == EMPTY && !d) o.quiet(n, a + 20);
    } else {
        if (seventh && free1) o.quiet(n, a + 10);
    }
    return true;
}

// For blocking pawns read from the words, the squares a pawn may step
// from (onto an empty square black attacks, or an empty last-rank square)
// and the second-rank squares it may step two from (both squares ahead
// empty, the second attacked): the square one rank up is 8 bits higher.
DRAKO_PEN_INLINE void open_pushes(bits::Map si, bits::Bits all, bits::Bits& step, bits::Bits& two) {
    const bits::Bits free = ~all;
    step = (free & (si.b | RANK_8)) >> 8;
    two = ((si.b & free & (free << 8)) >> 16) & RANK_2;
}

enum class Kind { Queen, Rook, Bishop, Knight };

// One piece of kind K in mode M. A bishop that only captures looks down
// toward the h-file before the a-file. WORDS: sliders and knights that block
// or escape read from the words.
template <Kind K, Mode M, bool WORDS = false>
DRAKO_PEN_INLINE bool piece(const sbyte* pl, bits::Map si, Out& o, sbyte n, int a, bits::Bits black = 0,
                            bits::Bits all = 0, bits::Bits kb = 0) {
    if constexpr (K == Kind::Queen)
        return slider<M, WORDS, 11, 9, 10, 1, -1, -11, -9, -10>(pl, si, black, all, kb, o, n, a);
    else if constexpr (K == Kind::Rook)
        return slider<M, WORDS, 10, 1, -1, -10>(pl, si, black, all, kb, o, n, a);
    else if constexpr (K == Kind::Bishop && M == Mode::Capture)
        return slider<M, WORDS, 11, 9, -9, -11>(pl, si, black, all, kb, o, n, a);
    else if constexpr (K == Kind::Bishop)
        return slider<M, WORDS, 11, 9, -11, -9>(pl, si, black, all, kb, o, n, a);
    else if constexpr (WORDS && M != Mode::Capture)
        return knight_words<M>(si, black, all, kb, o, n, a);
    else
        return knight<M>(pl, si, o, n, a);
}

// One ray of a piece that only captures: its first occupied square, when
// a black piece stands there; false on the black king.
template <int D>
DRAKO_PEN_INLINE bool capture_ray(const sbyte* pl, bits::Bits all, bits::Bits black, Out& o, sbyte n,
                                  int a) {
    const bits::Bits m = bits::T.ray[bits::dir_index(D)][a] & all;
    if (m == 0) return true;
    const int first = D > 0 ? __builtin_ctzll(m) : 63 - __builtin_clzll(m);
    if (!((black >> first) & 1)) return true;
    const int t = bits::T.square[first];
    if (pl[t] == BLACK_KING) return false;
    o.capture(n, t);
    return true;
}

// A slider that only captures, its rays D in order.
template <int... D>
DRAKO_PEN_INLINE bool captures(const sbyte* pl, bits::Bits all, bits::Bits black, Out& o, sbyte n, int a) {
    return (capture_ray<D>(pl, all, black, o, n, a) && ...);
}

// One piece in the mode picked for it: blocking while the flag of the more
// valuable kinds is up, else escape when its own square is attacked, else
// captures only.
// A piece that only captures and reaches no black piece (black's king
// included) has nothing to write and is passed over; its rays are read
// from the occupancy, and a knight with one black piece in reach takes it
// (PLAIN: walked square by square, for the checked builds).
template <Kind K, bool PLAIN = false>
DRAKO_PEN_INLINE bool in_mode(bool urgent, const sbyte* pl, bits::Map si, bits::Bits black, bits::Bits all,
                              bits::Bits kb, Out& o, sbyte n, int a) {
    if (urgent) return piece<K, Mode::Block, !PLAIN>(pl, si, o, n, a, black, all, kb);
    if (si[a]) return piece<K, Mode::Escape, !PLAIN>(pl, si, o, n, a, black, all, kb);
    constexpr const bits::Bits* reach = K == Kind::Queen    ? bits::T.queen
                                        : K == Kind::Rook   ? bits::T.rook
                                        : K == Kind::Bishop ? bits::T.bishop
                                                            : bits::T.knight;
    const bits::Bits prey = reach[a] & black;
    if (!prey) return true;
    if constexpr (PLAIN) {
        return piece<K, Mode::Capture>(pl, si, o, n, a);
    } else if constexpr (K == Kind::Queen) {
        return captures<11, 9, 10, 1, -1, -11, -9, -10>(pl, all, black, o, n, a);
    } else if constexpr (K == Kind::Rook) {
        return captures<10, 1, -1, -10>(pl, all, black, o, n, a);
    } else if constexpr (K == Kind::Bishop) {
        return captures<11, 9, -9, -11>(pl, all, black, o, n, a);
    } else {
        if (prey & (prey - 1)) return piece<K, Mode::Capture>(pl, si, o, n, a);
        const int t = bits::T.square[__builtin_ctzll(prey)];
        if (pl[t] == BLACK_KING) return false;
        o.quiet(n, t);
        return true;
    }
}

// The king: captures only undefended pieces and gets at most one quiet
// move, the first safe empty target unless a safe capture came before it.
DRAKO_PEN_INLINE bool king(const sbyte* pl, bits::Map si, Out& o, sbyte kn, int ka) {
    const sbyte* k = KRO[ka];
    bool e = false;
    for (int j = 0, cnt = ILK[ka]; j < cnt; j++) {
        const int t = k[j];
        const sbyte c = pl[t];
        if (c == BLACK_KING) return false;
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
    return true;
}

// The king read from the words: with one safe target (empty or a black
// piece) nothing depends on the order; with more, the table's order.
DRAKO_PEN_INLINE bool king_words(bits::Map si, bits::Bits black, bits::Bits all, bits::Bits kb, Out& o,
                                 sbyte kn, int ka) {
    const bits::Bits targets = bits::T.king[ka];
    if (targets & kb) return false;
    const bits::Bits open = targets & ~si.b & ~(all & ~black);
    if (!open) return true;
    if (!(open & (open - 1))) {
        const int t = bits::T.square[__builtin_ctzll(open)];
        if (open & black) o.capture(kn, t);
        else o.quiet(kn, t);
        return true;
    }
    const sbyte* k = KRO[ka];
    bool e = false;
    for (int j = 0, cnt = ILK[ka]; j < cnt; j++) {
        const int t = k[j];
        const bits::Bits b = bits::T.bit[t];
        if (!(open & b)) continue;
        if (black & b) {
            o.capture(kn, t);
            e = true;
        } else if (!e) {
            o.quiet(kn, t);
            e = true;
        }
    }
    return true;
}

// Every move of the call in output order; false on the black king. The
// blocking flags are raised kind by kind as the pieces are met, or with
// given, taken from a setting of the same position. One copy serves both
// overloads.
template <bool PLAIN>
__attribute__((noinline)) bool generate(const sbyte* pl, const Entry* bp, bits::Map si, bits::Bits black,
                                        bits::Bits all, bits::Bits kb, sbyte ep, const Selective* given,
                                        Out& o) {
    // The counts and index arrays are read once: every move written is a
    // byte store the compiler must assume could change them.
    const int nqueens = ILEHB, nrooks = ILEWB, nbishops = ILEGB, nknights = ILESB,
              npawns = ILEPB;

    const sbyte kn = KROLB;
    const int ka = bp[kn][1];
    const bool zk = si[ka] != 0;
    if (PLAIN ? !king(pl, si, o, kn, ka) : !king_words(si, black, all, kb, o, kn, ka)) return false;

    // Each kind picks its mode with the flag of the kinds above it and raises
    // its own flag for the kinds below.
    bool zh = zk;
    for (int c = 0; c < nqueens; c++) {
        const sbyte n = HETMB[c];
        if (!bp[n][0]) continue;
        const int a = bp[n][1];
        if (si[a]) zh = true;
        if (!in_mode<Kind::Queen, PLAIN>(zk, pl, si, black, all, kb, o, n, a)) return false;
    }
    if (given) zh = given->zh;
    bool zw = zh;
    for (int c = 0; c < nrooks; c++) {
        const sbyte n = WIEZB[c];
        if (!bp[n][0]) continue;
        const int a = bp[n][1];
        if (si[a]) zw = true;
        if (!in_mode<Kind::Rook, PLAIN>(zh, pl, si, black, all, kb, o, n, a)) return false;
    }
    if (given) zw = given->zw;
    bool zl = zw;
    for (int c = 0; c < nbishops; c++) {
        const sbyte n = GONIB[c];
        if (!bp[n][0]) continue;
        const int a = bp[n][1];
        if (si[a]) zl = true;
        if (!in_mode<Kind::Bishop, PLAIN>(zw, pl, si, black, all, kb, o, n, a)) return false;
    }
    for (int c = 0; c < nknights; c++) {
        const sbyte n = SKOCB[c];
        if (!bp[n][0]) continue;
        const int a = bp[n][1];
        if (si[a]) zl = true;
        if (!in_mode<Kind::Knight, PLAIN>(zw, pl, si, black, all, kb, o, n, a)) return false;
    }
    if (given) zl = given->zl;
    // A pawn promoted deeper in the search still moves as a pawn here. The
    // blocking test is the same for every pawn, so it is made once.
    // A pawn's diagonals list something only with a black piece or the
    // en-passant square on one.
    const bits::Bits targets = black | bits::T.at(ep);
    if (zl) {
        bits::Bits step = 0, two = 0;
        if constexpr (!PLAIN) open_pushes(si, all, step, two);
        for (int c = 0; c < npawns; c++) {
            const sbyte n = PIONB[c];
            // A taken pawn stands on square 0, whose bit and diagonals are 0:
            // read from the words it writes nothing, so it needs no test.
            if (PLAIN && !bp[n][0]) continue;
            const int a = bp[n][1];
            if (!pawn<Mode::Block, !PLAIN>(pl, si, o, n, a, ep, PLAIN || (bits::T.pawn_b[a] & targets), step,
                                           two))
                return false;
        }
    } else {
        // A pawn that only captures needs a target on a diagonal, or the
        // seventh rank.
        for (int c = 0; c < npawns; c++) {
            const sbyte n = PIONB[c];
            // A taken pawn on square 0 is neither attacked nor near a target.
            if (PLAIN && !bp[n][0]) continue;
            const int a = bp[n][1];
            if (si[a]) {
                if (!pawn<Mode::Escape>(pl, si, o, n, a, ep)) return false;
            } else if ((bits::T.pawn_b[a] & targets) || static_cast<unsigned>(a - 71) < 8u) {
                if (!pawn<Mode::Capture>(pl, si, o, n, a, ep)) return false;
            }
        }
    }
    return true;
}


// The checked builds list every call again by the plain walks and stop on
// any difference, entry for entry.
inline void check_generated([[maybe_unused]] const sbyte* pl, [[maybe_unused]] const Entry* bp,
                            [[maybe_unused]] bits::Map si, [[maybe_unused]] bits::Bits black,
                            [[maybe_unused]] bits::Bits all, [[maybe_unused]] bits::Bits kb,
                            [[maybe_unused]] sbyte ep,
                            [[maybe_unused]] const Selective* given, [[maybe_unused]] bool ok,
                            [[maybe_unused]] const Entry* ru, [[maybe_unused]] const Entry* ru_end,
                            [[maybe_unused]] const Entry* bi, [[maybe_unused]] const Entry* bi_end) {
#ifdef DRAKO_CHECK_INPLACE
    Entry ru2[MAX_MOVES], bi2[MAX_CAPTURES];
    Out p{ru2, bi2};
    const bool ok2 = generate<true>(pl, bp, si, black, all, kb, ep, given, p);
    if (ok != ok2) std::abort();
    if (!ok) return;
    const auto n = static_cast<std::size_t>(ru_end - ru), m = static_cast<std::size_t>(bi_end - bi);
    if (p.ru - ru2 != ru_end - ru || p.bi - bi2 != bi_end - bi ||
        std::memcmp(ru, ru2, n * sizeof(Entry)) != 0 || std::memcmp(bi, bi2, m * sizeof(Entry)) != 0)
        std::abort();
#endif
}

// Black's attack map of the position, as PRZEDOSTATNIEB builds it.
DRAKO_PEN_INLINE bits::Map black_map(const sbyte* pl, const Entry* bp, const Entry* cp,
                                     bits::Bits& white, bits::Bits& black) {
    bits::board_occupancy(pl, white, black);
    // Black's lines pass through the white king.
    return bits::Map{SIATKAC_BITS(cp, (white | black) & ~bits::T.bit[bp[KROLB][1]])};
}

}  // namespace

void PRZEDOSTATNIEB_WHITE(const Entry* bp, SelectiveWhite& w) {
    std::memset(w.kind, -1, sizeof w.kind);
    w.kind[static_cast<int>(KROLB)] = 0;
    // Each kind by its index array, a pawn promoted in the search among the
    // pawns. A taken entry stands on square 0, whose bit is 0, and keeps its
    // kind: its code 0 tells.
    const auto add = [&](const sbyte* idx, int n, sbyte kind) {
        bits::Bits squares = 0;
        for (int c = 0; c < n; c++) {
            const sbyte i = idx[c];
            w.kind[static_cast<int>(i)] = kind;
            squares |= bits::T.bit[bp[i][1]];
        }
        return squares;
    };
    w.queens = add(HETMB, ILEHB, 1);
    w.rooks = add(WIEZB, ILEWB, 2);
    w.bishops = add(GONIB, ILEGB, 3);
    w.knights = add(SKOCB, ILESB, 4);
    w.pawns = add(PIONB, ILEPB, 5);
    w.pieces = w.queens | w.rooks | w.bishops | w.knights | w.pawns;
    w.diagonal = w.queens | w.bishops;
    w.line = w.queens | w.rooks;
    w.pawn_reach = ((w.pawns & ~bits::FILE_A) << 7) | ((w.pawns & ~bits::FILE_H) << 9);
}

void PRZEDOSTATNIEB_SETUP(const sbyte* pl, const Entry* bp, const Entry* cp, const sbyte* wyj,
                          Selective& s) {
    bits::Bits white, black;
    const bits::Map si = black_map(pl, bp, cp, white, black);
    SelectiveWhite w;
    PRZEDOSTATNIEB_WHITE(bp, w);
    PRZEDOSTATNIEB_SETUP(bp, cp, white, black, si.b, w, 0, s);
#ifdef DRAKO_CHECK_INPLACE
    // The king test read from the lines agrees with the plain generator's walk.
    Entry ru[MAX_MOVES], bi[MAX_CAPTURES];
    Out o{ru, bi};
    if (s.king_taken == generate<true>(pl, bp, si, black, white | black, bits::T.bit[cp[KROLC][1]], wyj[3], nullptr, o)) std::abort();
#else
    (void)wyj;
#endif
}

// The killer test's plain form, for the checked builds: blocking and
// capturing pieces by their rule, the king and a piece in escape mode by a
// walk of the piece.
bool selective_lists_by_walk(const sbyte* pl, const Entry* bp, const sbyte* wyj, const Selective& s, sbyte x1,
                   sbyte x2) {
    if (x1 < 0 || x1 >= 16 || s.kind[static_cast<int>(x1)] < 0 || !bp[static_cast<int>(x1)][0]) return false;
    if (x2 < 11 || x2 > 88) return false;
    const int a = bp[static_cast<int>(x1)][1];
    const bits::Map si = s.si;
    // Blocking and capturing pieces are answered by their rule; the king and
    // a piece in escape mode (its one flight depends on the order) walk.
    const sbyte c = pl[x2];
    const bool black_piece = (c & 0x10) && c != BLACK_KING;
    switch (s.kind[static_cast<int>(x1)]) {
        case 1:
        case 2:
        case 3: {
            const bool urgent = s.kind[static_cast<int>(x1)] == 1 ? s.zk : s.kind[static_cast<int>(x1)] == 2 ? s.zh : s.zw;
            if (!urgent && si[a]) break;
            if (!(c == EMPTY ? urgent && si[x2] : black_piece)) return false;
            switch (s.kind[static_cast<int>(x1)]) {
                case 1: return gen::slides_to<true, true>(pl, a, x2);
                case 2: return gen::slides_to<false, true>(pl, a, x2);
                default: return gen::slides_to<true, false>(pl, a, x2);
            }
        }
        case 4:
            if (!s.zw && si[a]) break;
            if (!(bits::T.knight[a] & bits::T.bit[x2])) return false;
            return s.zw ? si[x2] && (c == EMPTY || black_piece) : black_piece;
        case 5: {
            if (!s.zl && si[a]) break;
            if (x2 == a + 9 || x2 == a + 11)
                return black_piece || (x2 == wyj[3] && c == EMPTY && pl[x2 - 10] == BLACK_PAWN);
            const bool free1 = pl[a + 10] == EMPTY, seventh = static_cast<unsigned>(a - 70) < 10u;
            if (x2 == a + 10) return free1 && (seventh || (s.zl && si[a + 10]));
            if (x2 == a + 20)
                return s.zl && static_cast<unsigned>(a - 20) < 10u && free1 && c == EMPTY && si[x2];
            return false;
        }
        default: break;
    }
    Entry ru[32], bi[32];
    Out o{ru, bi};
    switch (s.kind[static_cast<int>(x1)]) {
        case 0: king(pl, si, o, x1, a); break;
        case 1: in_mode<Kind::Queen, true>(s.zk, pl, si, s.black, s.white | s.black, s.kb, o, x1, a); break;
        case 2: in_mode<Kind::Rook, true>(s.zh, pl, si, s.black, s.white | s.black, s.kb, o, x1, a); break;
        case 3: in_mode<Kind::Bishop, true>(s.zw, pl, si, s.black, s.white | s.black, s.kb, o, x1, a); break;
        case 4: in_mode<Kind::Knight, true>(s.zw, pl, si, s.black, s.white | s.black, s.kb, o, x1, a); break;
        default:
            if (s.zl) pawn<Mode::Block>(pl, si, o, x1, a, wyj[3]);
            else if (si[a]) pawn<Mode::Escape>(pl, si, o, x1, a, wyj[3]);
            else pawn<Mode::Capture>(pl, si, o, x1, a, wyj[3]);
            break;
    }
    for (const Entry* m = ru; m != o.ru; m++)
        if ((*m)[1] == x2) return true;
    for (const Entry* m = bi; m != o.bi; m++)
        if ((*m)[1] == x2) return true;
    return false;
}


int PRZEDOSTATNIEB(const sbyte* pl, const Entry* bp, const Entry* cp, Entry* ru, Entry* bi,
                   const sbyte* wyj, int* ilb) {
    bits::Bits white, black;
    const bits::Map si = black_map(pl, bp, cp, white, black);
    Out o{ru, bi};
    const bits::Bits kb = bits::T.bit[cp[KROLC][1]];
    const bool ok = generate<false>(pl, bp, si, black, white | black, kb, wyj[3], nullptr, o);
    check_generated(pl, bp, si, black, white | black, kb, wyj[3], nullptr, ok, ru, o.ru, bi, o.bi);
    *ilb += static_cast<int>(o.bi - bi);
    return ok ? static_cast<int>(o.ru - ru) : -1;
}

int PRZEDOSTATNIEB(const sbyte* pl, const Entry* bp, const Selective& s, Entry* ru, Entry* bi,
                   const sbyte* wyj, int* ilb) {
    Out o{ru, bi};
    const bool ok = generate<false>(pl, bp, s.si, s.black, s.white | s.black, s.kb, wyj[3], &s, o);
    check_generated(pl, bp, s.si, s.black, s.white | s.black, s.kb, wyj[3], &s, ok, ru, o.ru, bi, o.bi);
    *ilb += static_cast<int>(o.bi - bi);
    return ok ? static_cast<int>(o.ru - ru) : -1;
}

}  // namespace drako
