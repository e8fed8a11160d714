// The check of a sound position: the board with its frame, the piece lists
// against the board, the kings and counts, and after a rebuild the list order
// and the per-type index arrays.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "INIC2.h"
#include "position/square.h"

namespace drako {

namespace {

char fault[120];  // the message of the last finding

const char* found(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
const char* found(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(fault, sizeof fault, fmt, ap);
    va_end(ap);
    return fault;
}

bool on_frame(int s) { return s / 10 == 0 || s / 10 == 9 || s % 10 == 0 || s % 10 == 9; }

bool is_piece(sbyte v) { return white_piece(v) || black_piece(v); }


// One side's view of the game position.
struct Side {
    const char* colour;
    Entry list[16];
    int count;
    int king;  // KROLB or KROLC
    sbyte king_code, rook_code;
    int home;  // 10 for rank 1, 80 for rank 8
};

// A person's castling moves king and rook on the board only; their entries
// still name e1 and the corner. Such a pair is moved in the copy, so the
// rest of the check sees the lists the next rebuild will make.
void follow_castling(Side& s, const sbyte* pl) {
    const int e = s.home + 5;
    if (s.list[s.king][0] != s.king_code || s.list[s.king][1] != e || pl[e] != EMPTY) return;
    const int wings[2][3] = {{8, 7, 6}, {1, 3, 4}};  // corner, king's and rook's new squares
    for (const auto& w : wings) {
        const int corner = s.home + w[0], king_to = s.home + w[1], rook_to = s.home + w[2];
        if (pl[king_to] != s.king_code || pl[rook_to] != s.rook_code || pl[corner] != EMPTY) continue;
        for (int i = 0; i < s.count; i++) {
            if (s.list[i][0] == s.rook_code && s.list[i][1] == corner) {
                s.list[s.king][1] = static_cast<sbyte>(king_to);
                s.list[i][1] = static_cast<sbyte>(rook_to);
                return;
            }
        }
    }
}

// The rebuild's order: bishops and knights, queens and rooks, pawns, the
// king; within a pass the squares in TAB order.
int rebuild_rank(sbyte code, sbyte sq) {
    static const int pass[6] = {3, 2, 0, 0, 1, 1};  // king, pawn, knight, bishop, rook, queen
    int at = 0;
    while (TAB[at] != sq) at++;
    return pass[code & 7] * 64 + at;
}

const char* side_fault(Side& s, const sbyte* pl, Stage stage) {
    if (s.count < 1 || s.count > 16) return found("%s list count %d", s.colour, s.count);
    if (s.king < 0 || s.king >= s.count)
        return found("%s king index %d outside the %d entries", s.colour, s.king, s.count);
    if (stage == Stage::Played) follow_castling(s, pl);
    const sbyte colour = s.king_code & 24;
    bool listed[100] = {};
    int last_rank = -1;
    for (int i = 0; i < 16; i++) {
        const sbyte code = s.list[i][0], sq = s.list[i][1];
        if (i >= s.count) {
            if (code != -3 || sq != -3)
                return found("%s entry %d past the count holds (%d, %d)", s.colour, i, code, sq);
            continue;
        }
        if (code == 0 && sq == 0) {
            if (stage == Stage::Rebuilt) return found("%s entry %d empty after a rebuild", s.colour, i);
            continue;
        }
        if (!is_piece(code) || (code & colour) == 0)
            return found("%s entry %d holds code %d", s.colour, i, code);
        if (sq < 11 || sq > 88 || on_frame(sq))
            return found("%s entry %d on square %d", s.colour, i, sq);
        if (pl[sq] != code)
            return found("%s entry %d says %d on %s, the board has %d", s.colour, i, code, square_name(sq).c_str(),
                         pl[sq]);
        if (listed[sq]) return found("two %s entries on %s", s.colour, square_name(sq).c_str());
        listed[sq] = true;
        if (stage == Stage::Rebuilt) {
            const int rank = rebuild_rank(code, sq);
            if (rank <= last_rank) return found("%s entry %d out of the rebuild's order", s.colour, i);
            last_rank = rank;
        }
    }
    for (int sq = 11; sq <= 88; sq++) {
        if ((pl[sq] & colour) && !on_frame(sq) && !listed[sq])
            return found("%s piece on %s missing from its list", s.colour, square_name(sq).c_str());
    }
    if (s.list[s.king][0] != s.king_code)
        return found("%s king index %d names code %d", s.colour, s.king, s.list[s.king][0]);
    if (stage == Stage::Rebuilt && s.king != s.count - 1)
        return found("%s king entry %d is not the last of %d", s.colour, s.king, s.count);
    return nullptr;
}

// A per-type index array after a rebuild: the list indexes of every entry of
// its code, in list order.
const char* kind_fault(const char* what, const sbyte* arr, sbyte n, const Entry* list, int count,
                       sbyte code) {
    int k = 0;
    for (int i = 0; i < count; i++) k += list[i][0] == code;
    if (n != k) return found("%s counts %d, the list has %d of the kind", what, n, k);
    k = 0;
    for (int i = 0; i < count; i++) {
        if (list[i][0] != code) continue;
        if (arr[k] != i) return found("%s[%d] is %d, the entry of the kind is %d", what, k, arr[k], i);
        k++;
    }
    return nullptr;
}

}  // namespace

const char* board_fault(const sbyte* pl) {
    int kings[2] = {0, 0}, pieces[2] = {0, 0};
    for (int s = 0; s < 100; s++) {
        const sbyte v = pl[s];
        if (on_frame(s)) {
            if (v != OFF) return found("frame square %d holds %d", s, v);
            continue;
        }
        if (v == EMPTY) continue;
        if (!is_piece(v)) return found("%s holds %d", square_name(s).c_str(), v);
        const int side = (v & 8) ? 0 : 1;
        pieces[side]++;
        if (v == WHITE_KING || v == BLACK_KING) kings[side]++;
    }
    if (kings[0] != 1) return found("%d white kings", kings[0]);
    if (kings[1] != 1) return found("%d black kings", kings[1]);
    if (pieces[0] > 16) return found("%d white pieces", pieces[0]);
    if (pieces[1] > 16) return found("%d black pieces", pieces[1]);
    return nullptr;
}

const char* position_fault(Stage stage) {
    if (const char* f = board_fault(PL)) return f;
    Side white{"white", {}, ILB, KROLB, WHITE_KING, WHITE_ROOK, 10};
    Side black{"black", {}, ILC, KROLC, BLACK_KING, BLACK_ROOK, 80};
    std::memcpy(white.list, BP, sizeof BP);
    std::memcpy(black.list, CP, sizeof CP);
    if (const char* f = side_fault(white, PL, stage)) return f;
    if (const char* f = side_fault(black, PL, stage)) return f;
    if (stage == Stage::Played) return nullptr;  // the arrays keep the turn's start
    struct Kind {
        const char* what;
        const sbyte* arr;
        sbyte n;
        bool white;
        sbyte code;
    };
    const Kind kinds[] = {
        {"HETMB", HETMB, ILEHB, true, WHITE_QUEEN},   {"HETMC", HETMC, ILEHC, false, BLACK_QUEEN},
        {"WIEZB", WIEZB, ILEWB, true, WHITE_ROOK},    {"WIEZC", WIEZC, ILEWC, false, BLACK_ROOK},
        {"GONIB", GONIB, ILEGB, true, WHITE_BISHOP},  {"GONIC", GONIC, ILEGC, false, BLACK_BISHOP},
        {"SKOCB", SKOCB, ILESB, true, WHITE_KNIGHT},  {"SKOCC", SKOCC, ILESC, false, BLACK_KNIGHT},
        {"PIONB", PIONB, ILEPB, true, WHITE_PAWN},    {"PIONC", PIONC, ILEPC, false, BLACK_PAWN},
    };
    for (const Kind& k : kinds) {
        const char* f = k.white ? kind_fault(k.what, k.arr, k.n, BP, ILB, k.code)
                                : kind_fault(k.what, k.arr, k.n, CP, ILC, k.code);
        if (f) return f;
    }
    return nullptr;
}

}  // namespace drako
