// The game position driven by UCI moves, and a root search read as a move.
#include "uci/play.h"

#include <cstring>

#include "eval/OCENAPOZ.h"
#include "movegen/GEN2.h"
#include "position/FEN.h"
#include "position/square.h"
#include "search/play_search.h"

namespace drako {

const char* const START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The board, the flags and R (full-move number - 1) from the FEN, then what
// start-up and the game loop do before a turn: piece values cleared and
// settled by a first rebuild, the game phase, a second rebuild.
bool uci_set_fen(const char* fen, GameRecord* game, std::string* error) {
    FenPosition p;
    if (!parse_fen(fen, &p, error)) return false;
    std::memcpy(PL, p.pl, sizeof PL);
    std::memcpy(WYJ, p.wyj, sizeof WYJ);
    R = p.fullmove - 1;
    clear_piece_values();
    skroctablice();
    wstawstan();
    skroctablice();
    if (game) start_record(*game, p.white_to_move, p.halfmove);
    return true;
}

namespace {

bool parse_square(const std::string& s, std::size_t at, sbyte* sq) {
    const char f = s[at], r = s[at + 1];
    if (f < 'a' || f > 'h' || r < '1' || r > '8') return false;
    *sq = static_cast<sbyte>(square_index(f, r));
    return true;
}

// A king gone from its square or a rook gone from its corner costs the side
// that right. Both sides are checked, so a rook captured at home takes its
// owner's right at once rather than at the owner's next move.
void update_rights(bool white_king_moved, bool black_king_moved) {
    lose_castling_rights(PL, &WYJ[0], true, white_king_moved || !king_at_home(PL, true),
                         RightsRule::Computer);
    lose_castling_rights(PL, &WYJ[1], false, black_king_moved || !king_at_home(PL, false),
                         RightsRule::Computer);
}

sbyte promotion_code(char c, bool white) {
    sbyte kind;
    switch (c) {
        case 'q': case 'Q': kind = 5; break;
        case 'r': case 'R': kind = 4; break;
        case 'b': case 'B': kind = 3; break;
        case 'n': case 'N': kind = 2; break;
        default: return -1;
    }
    return static_cast<sbyte>((white ? 8 : 16) + kind);
}

}  // namespace

bool uci_apply_move(const std::string& move, GameRecord* game, std::string* error) {
    const bool white = game->white;
    sbyte from, to;
    if ((move.size() != 4 && move.size() != 5) || !parse_square(move, 0, &from) ||
        !parse_square(move, 2, &to)) {
        if (error) *error = "not a move: " + move;
        return false;
    }
    const Entry* list = white ? BP : CP;
    const sbyte count = white ? ILB : ILC;
    sbyte index = count;
    for (sbyte i = 0; i < count; i++) {
        if (list[i][1] == from) {
            index = i;
            break;
        }
    }
    if (!poprawny(index, to, PL, white ? 'b' : 'c')) {
        if (error) *error = "illegal move: " + move;
        return false;
    }
    const sbyte code = list[index][0];
    const bool promotes = code == (white ? WHITE_PAWN : BLACK_PAWN) && (white ? to >= 81 : to <= 18);
    sbyte promoted = white ? WHITE_QUEEN : BLACK_QUEEN;
    if (move.size() == 5) {
        promoted = promotion_code(move[4], white);
        if (!promotes || promoted < 0) {
            if (error) *error = "illegal move: " + move;
            return false;
        }
    }
    // The record takes the position the move leaves, once it is accepted.
    sbyte before_pl[100], before_wyj[4];
    std::memcpy(before_pl, PL, sizeof before_pl);
    std::memcpy(before_wyj, WYJ, sizeof before_wyj);
    const sbyte king = white ? KROLB : KROLC;
    const sbyte home = white ? 15 : 85;
    sbyte* rights = &WYJ[white ? 0 : 1];
    if (index == king && from == home && ((to == home + 2 && (*rights & 1)) ||
                                          (to == home - 2 && (*rights & 2)))) {
        // Written on the board as a person's castling is; the lists follow
        // at the rebuild below, and the en-passant bytes go as after any move.
        *rights = 0;
        castle_on_board(PL, white, to == home + 2);
        WYJ[2] = WYJ[3] = -1;
    } else {
        sbyte npl[100];
        Entry nbp[16], ncp[16];
        sbyte nwyj[4];
        std::memcpy(nbp, BP, sizeof BP);
        std::memcpy(ncp, CP, sizeof CP);
        if (white) NOWAPLB(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, index, to);
        else NOWAPLC(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, index, to);
        // A move that leaves the mover's king to be taken is no move.
        Entry replies[MAX_MOVES];
        if ((white ? JAKIERUCHYC(npl, ncp, replies, nwyj) : JAKIERUCHYB(npl, nbp, replies, nwyj)) == -1) {
            if (error) *error = "illegal move: " + move + " leaves its king attacked";
            return false;
        }
        // The make-move routine always makes a queen.
        if (promotes) {
            npl[to] = promoted;
            (white ? nbp : ncp)[index][0] = promoted;
        }
        write_game(npl, nbp, ncp, nwyj);
        update_rights(white && index == king, !white && index == king);
    }
    record_move(*game, before_pl, before_wyj, from, to);
    if (!white) R += 1;
    // The game loop sets the phase at the start of a full move only.
    if (!white) wstawstan();
    skroctablice();
    return true;
}

std::string uci_move_text(const PlayMove& m) {
    std::string s = square_name(m.from) + square_name(m.to);
    if (m.promotes) s += 'q';
    return s;
}

}  // namespace drako
