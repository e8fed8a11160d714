// Positional evaluation: piece-square values plus pattern terms for king
// shelter, pawn structure, minor pieces against enemy pawns, rooks and queens
// on open files, connected rooks and early queen moves.
//
// The search calls it for every move made at remaining depth 2; the terms
// themselves are in terms.h.
#include <cstring>

#include "eval/OCENAPOZ.h"
#include "eval/terms.h"

namespace drako {

using namespace terms;

// 1 when no pawn of either colour stands on ranks 1..7 of file c.
sbyte otwartalinia(const sbyte* pl, int c) {
    for (int s = c + 10; s <= c + 70; s += 10)
        if (pl[s] == WHITE_PAWN || pl[s] == BLACK_PAWN) return 0;
    return 1;
}

// The pawn terms of both sides (with their pawn words and promoted pawns,
// which the piece terms read). Both sides' pawns come first, since the open
// files need them.
void OCPOZ_PIONY(const Entry* bp, const Entry* cp, PawnTerms& p) {
    p.qb.n = p.qc.n = 0;
    p.side_b = p.side_c = p.values_b = p.values_c = p.chains_b = p.chains_c = 0;
    switch (STANB) {
        case 0: p.side_b = pawns_b<0>(bp, p.m.w, p.qb, p.values_b, p.chains_b); break;
        case 1: p.side_b = pawns_b<1>(bp, p.m.w, p.qb, p.values_b, p.chains_b); break;
        case 2: p.side_b = pawns_b<2>(bp, p.m.w, p.qb, p.values_b, p.chains_b); break;
        default: p.m.w = pawn_masks(bp, PIONB, ILEPB, WHITE_PAWN); break;
    }
    switch (STANC) {
        case 0: p.side_c = pawns_c<0>(cp, p.m.b, p.qc, p.values_c, p.chains_c); break;
        case 1: p.side_c = pawns_c<1>(cp, p.m.b, p.qc, p.values_c, p.chains_c); break;
        case 2: p.side_c = pawns_c<2>(cp, p.m.b, p.qc, p.values_c, p.chains_c); break;
        default: p.m.b = pawn_masks(cp, PIONC, ILEPC, BLACK_PAWN); break;
    }
    p.score = p.side_b - p.side_c;
}

void OCPOZ_PIONY_AFTER(const PawnTerms& p, bool white, int from, int to, int taken,
                       const Entry* nbp, const Entry* ncp, PawnTerms& after) {
    after = p;
    const int king_b = FILE_OF[nbp[KROLB][1]], king_c = FILE_OF[ncp[KROLC][1]];
    // The mover's side: one value out, one in, the structure of the new word.
    // A step along the file within ranks 2..7 keeps every file's count and
    // which files hold a pawn there, so only the chains change.
    const bool step = pawn_step(from, to);
    const auto move_b = [&](auto ph) {
        after.values_b += pawn_value_b<ph>(to, king_b) - pawn_value_b<ph>(from, king_b);
        if (step) {
            after.chains_b = chains_b(after.m.w);
            return p.side_b - p.values_b + after.values_b + (after.chains_b - p.chains_b) * CHAIN_B[ph];
        }
        return after.values_b + structure_b<ph>(after.m.w, after.chains_b);
    };
    const auto move_c = [&](auto ph) {
        after.values_c += pawn_value_c<ph>(to, king_c) - pawn_value_c<ph>(from, king_c);
        if (step) {
            after.chains_c = chains_c(after.m.b);
            return p.side_c - p.values_c + after.values_c + (after.chains_c - p.chains_c) * CHAIN_C[ph];
        }
        return after.values_c + structure_c<ph>(after.m.b, after.chains_c);
    };
    // The other side loses the pawn on taken.
    const auto lose_b = [&](auto ph) {
        after.values_b -= pawn_value_b<ph>(taken, king_b);
        return after.values_b + structure_b<ph>(after.m.w, after.chains_b);
    };
    const auto lose_c = [&](auto ph) {
        after.values_c -= pawn_value_c<ph>(taken, king_c);
        return after.values_c + structure_c<ph>(after.m.b, after.chains_c);
    };
    if (white) {
        after.m.w = (p.m.w & ~PAWN_BIT[from]) | PAWN_BIT[to];
        if (STANB <= 2) after.side_b = in_phase(STANB, move_b);
        if (taken) {
            after.m.b &= ~PAWN_BIT[taken];
            if (STANC <= 2) after.side_c = in_phase(STANC, lose_c);
        }
    } else {
        after.m.b = (p.m.b & ~PAWN_BIT[from]) | PAWN_BIT[to];
        if (STANC <= 2) after.side_c = in_phase(STANC, move_c);
        if (taken) {
            after.m.w &= ~PAWN_BIT[taken];
            if (STANB <= 2) after.side_b = in_phase(STANB, lose_b);
        }
    }
    after.score = after.side_b - after.side_c;
}

void OCPOZ_PIONY_LOSS(const PawnTerms& p, bool white, int taken, const Entry* nbp, const Entry* ncp,
                      PawnTerms& after) {
    after = p;
    if (white) {
        after.m.w &= ~PAWN_BIT[taken];
        const int king = FILE_OF[nbp[KROLB][1]];
        if (STANB <= 2)
            after.side_b = in_phase(STANB, [&](auto ph) {
                after.values_b -= pawn_value_b<ph>(taken, king);
                return after.values_b + structure_b<ph>(after.m.w, after.chains_b);
            });
    } else {
        after.m.b &= ~PAWN_BIT[taken];
        const int king = FILE_OF[ncp[KROLC][1]];
        if (STANC <= 2)
            after.side_c = in_phase(STANC, [&](auto ph) {
                after.values_c -= pawn_value_c<ph>(taken, king);
                return after.values_c + structure_c<ph>(after.m.b, after.chains_c);
            });
    }
    after.score = after.side_b - after.side_c;
}

namespace {

// Per file (1..8), the files of a king there whose pawns score a flat 8 in
// the middlegame: its own and the neighbouring ones.
struct KingFiles {
    Files near[10];
    sbyte square[64];  // the square of each bit of a pawn word
    constexpr KingFiles() : near(), square() {
        for (int f = 1; f <= 8; f++)
            for (int g = f - 1; g <= f + 1; g++)
                if (g >= 1 && g <= 8) near[f] |= Files{0xFF} << (8 * (g - 1));
        for (int b = 0; b < 64; b++) square[b] = static_cast<sbyte>((b % 8 + 1) * 10 + b / 8 + 1);
    }
};
constexpr KingFiles KING_FILES;

// The change of a side's middlegame pawn values (own: its pawn word, table:
// its middlegame pawn table) after its king went from file was to file now:
// only the pawns on the files the king came beside or left change.
inline int king_file_change(Files own, int was, int now, const sbyte* table) {
    const Files before = KING_FILES.near[was], after = KING_FILES.near[now];
    int d = 0;
    for (Files g = own & after & ~before; g; g &= g - 1) d += 8 - table[KING_FILES.square[__builtin_ctzll(g)]];
    for (Files l = own & before & ~after; l; l &= l - 1) d += table[KING_FILES.square[__builtin_ctzll(l)]] - 8;
    return d;
}

}  // namespace

void OCPOZ_PIONY_KING(const PawnTerms& p, bool white, int from, const Entry* nbp, const Entry* ncp,
                      PawnTerms& after) {
    after = p;
    // The structure stays, and so do the values but in the middlegame.
    if (white) {
        if (STANB != 1) return;
        after.values_b += king_file_change(p.m.w, FILE_OF[from], FILE_OF[nbp[KROLB][1]], PAWN_B[1]);
        after.side_b += after.values_b - p.values_b;
    } else {
        if (STANC != 1) return;
        after.values_c += king_file_change(p.m.b, FILE_OF[from], FILE_OF[ncp[KROLC][1]], PAWN_C[1]);
        after.side_c += after.values_c - p.values_c;
    }
    after.score = after.side_b - after.side_c;
}

// The king and piece terms of both sides on top of the pawn terms p.
int OCPOZ_FIGURY(const sbyte* pl, const Entry* bp, const Entry* cp, const PawnTerms& p) {
    const PawnFiles& m = p.m;
    NoReads r;
    return in_phase(STANB, [&](auto ph) { return others_b<ph>(pl, bp, m, p.qb, r) + rooks_b<ph>(pl, bp, m, r); }) -
           in_phase(STANC, [&](auto ph) { return others_c<ph>(pl, cp, m, p.qc, r) + rooks_c<ph>(pl, cp, m, r); });
}

void OCPOZ_FIGURY_SPLIT(const sbyte* pl, const Entry* bp, const Entry* cp, const PawnTerms& p,
                        PieceTerms& t) {
    const PawnFiles& m = p.m;
    std::memset(t.own_b, 0, sizeof t.own_b);
    std::memset(t.own_c, 0, sizeof t.own_c);
    Reads ob{0, t.own_b}, oc{0, t.own_c};
    t.others_b = in_phase(STANB, [&](auto ph) { return others_b<ph>(pl, bp, m, p.qb, ob); });
    t.others_c = in_phase(STANC, [&](auto ph) { return others_c<ph>(pl, cp, m, p.qc, oc); });
    t.rook_reads_b = t.rook_reads_c = t.rook_queens_b = t.rook_queens_c = 0;
    t.rooks_b = in_phase(STANB, [&](auto ph) { return rooks_each_b<ph>(pl, bp, m, t); });
    t.rooks_c = in_phase(STANC, [&](auto ph) { return rooks_each_c<ph>(pl, cp, m, t); });
    t.reads_b = ob.sq;
    t.reads_c = oc.sq;
    t.contact_b = ob.contact;
    t.contact_c = oc.contact;
}

namespace terms {

namespace {

// Whether one of a side's queens stands on a square the move changed: the
// move was that queen's, since a move that takes a queen or promotes a pawn
// is scored whole.
inline bool queen_moved(const Entry* list, const sbyte* idx, int n, sbyte queen, Files changed) {
    for (int c = 0; c < n; c++) {
        const Entry& p = list[idx[c]];
        if (p[0] == queen && (PAWN_BIT[p[1]] & changed)) return true;
    }
    return false;
}

}  // namespace

int rooks_again_b(const PieceTerms& t, const sbyte* npl, const Entry* nbp, const PawnFiles& m, Files changed) {
    NoReads r;
    const int n = ILEWB;
    if (!(t.rook_queens_b & changed) && queen_moved(nbp, HETMB, ILEHB, WHITE_QUEEN, changed)) return t.rooks_b;
    if (n > PieceTerms::ROOKS) return in_phase(STANB, [&](auto ph) { return rooks_b<ph>(npl, nbp, m, r); });
    return in_phase(STANB, [&](auto ph) {
        int e = t.rooks_b;
        for (int c = 0; c < n; c++) {
            if (!(t.rook_sq_b[c] & changed)) continue;
            const Entry& p = nbp[WIEZB[c]];
            e += (p[0] == WHITE_ROOK ? rook_b<ph>(npl, m, p[1], r) : 0) - t.rook_b[c];
        }
        return e;
    });
}

int rooks_again_c(const PieceTerms& t, const sbyte* npl, const Entry* ncp, const PawnFiles& m, Files changed) {
    NoReads r;
    const int n = ILEWC;
    if (!(t.rook_queens_c & changed) && queen_moved(ncp, HETMC, ILEHC, BLACK_QUEEN, changed)) return t.rooks_c;
    if (n > PieceTerms::ROOKS) return in_phase(STANC, [&](auto ph) { return rooks_c<ph>(npl, ncp, m, r); });
    return in_phase(STANC, [&](auto ph) {
        int e = t.rooks_c;
        for (int c = 0; c < n; c++) {
            if (!(t.rook_sq_c[c] & changed)) continue;
            const Entry& p = ncp[WIEZC[c]];
            e += (p[0] == BLACK_ROOK ? rook_c<ph>(npl, m, p[1], r) : 0) - t.rook_c[c];
        }
        return e;
    });
}

}  // namespace terms

namespace {

// The squares where a pawn's move (white's when white) from one square to
// another, taking the enemy pawn on taken (0 for none), changes whether a
// white pawn (w) and whether a black pawn (b) stands there.
struct PawnsChanged {
    Files w, b;
};
inline PawnsChanged pawns_changed(bool white, int from, int to, int taken) {
    const Files moved = PAWN_BIT[from] | PAWN_BIT[to];
    return white ? PawnsChanged{moved, PAWN_BIT[taken]} : PawnsChanged{PAWN_BIT[taken], moved};
}

}  // namespace

int OCPOZ_FIGURY_AFTER(const PieceTerms& t, const sbyte* spl, const sbyte* npl, const Entry* nbp,
                       const Entry* ncp, const PawnTerms& p, bool white, int x1, int from, int to) {
    return terms::figury_after(t, spl, npl, nbp, ncp, p, white, x1, from, to);
}

int OCPOZ_FIGURY_PAWN(const PieceTerms& t, const sbyte* spl, const sbyte* npl, const Entry* nbp,
                      const Entry* ncp, const PawnTerms& p, const PawnTerms& after, int from, int to,
                      int taken) {
    const PawnFiles& m = after.m;
    // A file the move opened or closed changes the open-file terms.
    if (closed_files(p.m) != closed_files(m)) return OCPOZ_FIGURY(npl, nbp, ncp, after);
    const Files changed = PAWN_BIT[from] | PAWN_BIT[to] | PAWN_BIT[taken];
    const sbyte victim = spl[to];
    const PawnsChanged k = pawns_changed(spl[from] == WHITE_PAWN, from, to, taken);
    int b = t.others_b, c = t.others_c;
    if ((t.reads_b & k.w) | (t.contact_b & k.b))
        b += in_phase(STANB, [&](auto ph) { return others_change_b<ph>(t, npl, nbp, k.w, k.b); });
    if (victim & 8) b -= in_phase(STANB, [&](auto ph) { return piece_b<ph>(victim, spl, p.m, to); });
    if ((t.reads_c & k.b) | (t.contact_c & k.w))
        c += in_phase(STANC, [&](auto ph) { return others_change_c<ph>(t, npl, ncp, k.b, k.w); });
    if (victim & 16) c -= in_phase(STANC, [&](auto ph) { return piece_c<ph>(victim, spl, p.m, to); });
    return b - c + rooks_after(t, npl, nbp, ncp, m, changed);
}

int OCPOZ_FIGURY_TAKING(const PieceTerms& t, const sbyte* npl, const Entry* nbp, const Entry* ncp,
                        const PawnTerms& p, const PawnTerms& after, bool white, int x1, int from, int to) {
    const PawnFiles& m = after.m;
    if (closed_files(p.m) != closed_files(m)) return OCPOZ_FIGURY(npl, nbp, ncp, after);
    // The pawn's square is the only one whose pawn changed.
    const Files taken = PAWN_BIT[to];
    int b = t.others_b, c = t.others_c;
    // The mover's term apart: no piece's term reads its own square, so the
    // mover on to is none of the pieces the taken pawn's square reaches.
    if (white) b += in_phase(STANB, [&](auto ph) { return piece_b<ph>(nbp[x1][0], npl, m, to); }) - t.own_b[x1];
    else c += in_phase(STANC, [&](auto ph) { return piece_c<ph>(ncp[x1][0], npl, m, to); }) - t.own_c[x1];
    // Only the pieces looking for a pawn of the taken one's colour.
    if (white) {
        if (t.contact_b & taken) b += in_phase(STANB, [&](auto ph) { return others_change_b<ph>(t, npl, nbp, 0, taken); });
        if (t.reads_c & taken) c += in_phase(STANC, [&](auto ph) { return others_change_c<ph>(t, npl, ncp, taken, 0); });
    } else {
        if (t.reads_b & taken) b += in_phase(STANB, [&](auto ph) { return others_change_b<ph>(t, npl, nbp, taken, 0); });
        if (t.contact_c & taken) c += in_phase(STANC, [&](auto ph) { return others_change_c<ph>(t, npl, ncp, 0, taken); });
    }
    return b - c + rooks_after(t, npl, nbp, ncp, m, PAWN_BIT[from] | taken);
}

namespace {

// White's rooks whose squares the move changed scored again with their
// squares, into the child's split out (the parent's so far).
void rook_split_b(const sbyte* npl, const Entry* nbp, const PawnFiles& m, Files changed, PieceTerms& out) {
    const int n = ILEWB;
    if (n > PieceTerms::ROOKS) {
        out.rooks_b = in_phase(STANB, [&](auto ph) { return rooks_each_b<ph>(npl, nbp, m, out); });
        return;
    }
    in_phase(STANB, [&](auto ph) {
        Files all = 0, queens = out.rook_queens_b;  // a rook scored again adds its squares
        for (int c = 0; c < n; c++) {
            if (out.rook_sq_b[c] & changed) {
                Reads r{0, nullptr};
                const Entry& p = nbp[WIEZB[c]];
                const int v = p[0] == WHITE_ROOK ? rook_b<ph>(npl, m, p[1], r) : 0;
                out.rooks_b += v - out.rook_b[c];
                out.rook_b[c] = static_cast<short>(v);
                out.rook_sq_b[c] = r.sq;
                queens |= r.queen;
            }
            all |= out.rook_sq_b[c];
        }
        out.rook_reads_b = all;
        out.rook_queens_b = queens;
        return 0;
    });
}

void rook_split_c(const sbyte* npl, const Entry* ncp, const PawnFiles& m, Files changed, PieceTerms& out) {
    const int n = ILEWC;
    if (n > PieceTerms::ROOKS) {
        out.rooks_c = in_phase(STANC, [&](auto ph) { return rooks_each_c<ph>(npl, ncp, m, out); });
        return;
    }
    in_phase(STANC, [&](auto ph) {
        Files all = 0, queens = out.rook_queens_c;
        for (int c = 0; c < n; c++) {
            if (out.rook_sq_c[c] & changed) {
                Reads r{0, nullptr};
                const Entry& p = ncp[WIEZC[c]];
                const int v = p[0] == BLACK_ROOK ? rook_c<ph>(npl, m, p[1], r) : 0;
                out.rooks_c += v - out.rook_c[c];
                out.rook_c[c] = static_cast<short>(v);
                out.rook_sq_c[c] = r.sq;
                queens |= r.queen;
            }
            all |= out.rook_sq_c[c];
        }
        out.rook_reads_c = all;
        out.rook_queens_c = queens;
        return 0;
    });
}

// Each side's rooks scored again where the move changed one of their
// squares; the parent's terms stand otherwise.
inline void rooks_split_after(const PieceTerms& t, const sbyte* npl, const Entry* nbp, const Entry* ncp,
                              const PawnFiles& m, Files changed, PieceTerms& out) {
    if (t.rook_reads_b & changed) rook_split_b(npl, nbp, m, changed, out);
    if (t.rook_reads_c & changed) rook_split_c(npl, ncp, m, changed, out);
}

// The mover's new term (list entry x1 on to) in its side's split; the
// squares it read before stay among the side's reads, which only makes a
// later pawn move rescore the side a little more often.
inline void mover_split_b(const sbyte* npl, const Entry* nbp, const PawnFiles& m, int x1, int to,
                          PieceTerms& out) {
    Reads r{out.reads_b, out.own_b, out.contact_b};
    const int old = out.own_b[x1];
    out.others_b += in_phase(STANB, [&](auto ph) { return r.term(x1, piece_b<ph>(nbp[x1][0], npl, m, to, r)); }) - old;
    out.reads_b = r.sq;
    out.contact_b = r.contact;
}

inline void mover_split_c(const sbyte* npl, const Entry* ncp, const PawnFiles& m, int x1, int to,
                          PieceTerms& out) {
    Reads r{out.reads_c, out.own_c, out.contact_c};
    const int old = out.own_c[x1];
    out.others_c += in_phase(STANC, [&](auto ph) { return r.term(x1, piece_c<ph>(ncp[x1][0], npl, m, to, r)); }) - old;
    out.reads_c = r.sq;
    out.contact_c = r.contact;
}

// A side's king and pieces but the rooks scored again with their squares.
inline void others_split_b(const sbyte* npl, const Entry* nbp, const PawnTerms& p, PieceTerms& out) {
    Reads r{0, out.own_b};
    out.others_b = in_phase(STANB, [&](auto ph) { return others_b<ph>(npl, nbp, p.m, p.qb, r); });
    out.reads_b = r.sq;
    out.contact_b = r.contact;
}

inline void others_split_c(const sbyte* npl, const Entry* ncp, const PawnTerms& p, PieceTerms& out) {
    Reads r{0, out.own_c};
    out.others_c = in_phase(STANC, [&](auto ph) { return others_c<ph>(npl, ncp, p.m, p.qc, r); });
    out.reads_c = r.sq;
    out.contact_c = r.contact;
}

}  // namespace

void OCPOZ_FIGURY_SPLIT_AFTER(const PieceTerms& t, const sbyte* spl, const sbyte* npl, const Entry* nbp,
                              const Entry* ncp, const PawnTerms& p, bool white, int x1, int from, int to,
                              PieceTerms& out) {
    const PawnFiles& m = p.m;
    const sbyte victim = spl[to];
    out = t;
    // A taken piece's own term goes stale with its dead entry, which never moves.
    if (white) {
        mover_split_b(npl, nbp, m, x1, to, out);
        if (victim) out.others_c -= in_phase(STANC, [&](auto ph) { return piece_c<ph>(victim, spl, m, to); });
    } else {
        mover_split_c(npl, ncp, m, x1, to, out);
        if (victim) out.others_b -= in_phase(STANB, [&](auto ph) { return piece_b<ph>(victim, spl, m, to); });
    }
    rooks_split_after(t, npl, nbp, ncp, m, PAWN_BIT[from] | PAWN_BIT[to], out);
}

void OCPOZ_FIGURY_SPLIT_PAWN(const PieceTerms& t, const sbyte* spl, const sbyte* npl, const Entry* nbp,
                             const Entry* ncp, const PawnTerms& p, const PawnTerms& after, int from, int to,
                             int taken, PieceTerms& out) {
    if (closed_files(p.m) != closed_files(after.m)) return OCPOZ_FIGURY_SPLIT(npl, nbp, ncp, after, out);
    const Files changed = PAWN_BIT[from] | PAWN_BIT[to] | PAWN_BIT[taken];
    const sbyte victim = spl[to];
    const PawnsChanged k = pawns_changed(spl[from] == WHITE_PAWN, from, to, taken);
    out = t;
    if ((t.reads_b & k.w) | (t.contact_b & k.b)) others_split_b(npl, nbp, after, out);
    else if (victim & 8) out.others_b -= in_phase(STANB, [&](auto ph) { return piece_b<ph>(victim, spl, p.m, to); });
    if ((t.reads_c & k.b) | (t.contact_c & k.w)) others_split_c(npl, ncp, after, out);
    else if (victim & 16) out.others_c -= in_phase(STANC, [&](auto ph) { return piece_c<ph>(victim, spl, p.m, to); });
    rooks_split_after(t, npl, nbp, ncp, after.m, changed, out);
}

void OCPOZ_FIGURY_SPLIT_TAKING(const PieceTerms& t, const sbyte* npl, const Entry* nbp, const Entry* ncp,
                               const PawnTerms& p, const PawnTerms& after, bool white, int x1, int from, int to,
                               PieceTerms& out) {
    if (closed_files(p.m) != closed_files(after.m)) return OCPOZ_FIGURY_SPLIT(npl, nbp, ncp, after, out);
    const Files taken = PAWN_BIT[to];
    out = t;
    // The pieces looking for a pawn of the taken one's colour on its square.
    if ((white ? t.contact_b : t.reads_b) & taken) others_split_b(npl, nbp, after, out);
    else if (white) mover_split_b(npl, nbp, after.m, x1, to, out);
    if ((white ? t.reads_c : t.contact_c) & taken) others_split_c(npl, ncp, after, out);
    else if (!white) mover_split_c(npl, ncp, after.m, x1, to, out);
    rooks_split_after(t, npl, nbp, ncp, after.m, PAWN_BIT[from] | taken, out);
}

// Positional score of a position from white's point of view, material
// excluded: each side is scored by the tables and terms of its own phase.
int OCPOZ(const sbyte* pl, const Entry* bp, const Entry* cp) {
    PawnTerms p;
    OCPOZ_PIONY(bp, cp, p);
    return p.score + OCPOZ_FIGURY(pl, bp, cp, p);
}

}  // namespace drako
