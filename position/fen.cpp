// FEN in and out, and the position-file text of a position.
#include "position/FEN.h"

#include <cstring>
#include <sstream>
#include <vector>

#include "position/reach.h"
#include "position/square.h"


namespace drako {

namespace {

// Turns FEN text into a checked FenPosition and writes a board with its flags back out, as a FEN
// or as position-file text. Reading goes field by field into a local position: the placement comes
// first because the castling, en-passant and check tests all look at the board. The first bad
// field ends the parse through fail. Both writers share letter, each with its own six-letter
// table, and treat a byte that is no piece code as an empty square. Only the one-argument
// position_to_fen reads the global game position.
sbyte fen_code(char c) {
    switch (c) {
        case 'K': return WHITE_KING;
        case 'Q': return WHITE_QUEEN;
        case 'R': return WHITE_ROOK;
        case 'B': return WHITE_BISHOP;
        case 'N': return WHITE_KNIGHT;
        case 'P': return WHITE_PAWN;
        case 'k': return BLACK_KING;
        case 'q': return BLACK_QUEEN;
        case 'r': return BLACK_ROOK;
        case 'b': return BLACK_BISHOP;
        case 'n': return BLACK_KNIGHT;
        case 'p': return BLACK_PAWN;
        default: return -1;
    }
}

// Letters in code order: king, pawn, knight, bishop, rook, queen.
constexpr char FEN_LETTERS[] = "KPNBRQ";
// In the same code order as FEN_LETTERS, so letter can index either table.
constexpr char FILE_LETTERS[] = "KPSGWH";

// The low three bits of a code are the kind and bit 16 marks black: 18 & 7 is 2, which gives N in
// the FEN table, then n for black. The kind must be at most 5, so callers filter other bytes
// first.
char letter(sbyte code, const char* letters) {
    const char c = letters[code & 7];
    return (code & 16) ? static_cast<char>(c - 'A' + 'a') : c;
}

// Takes digits only, so a sign is refused. The limit of six digits keeps the value at 999999 or
// less, well within an int. On failure *v stays as it was.
bool number(const std::string& s, int* v) {
    if (s.empty() || s.size() > 6) return false;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    *v = n;
    return true;
}

// Returns false so that a caller can report and leave in one statement; a null error just drops
// the message.
bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Writes only the pieces, so the caller must have emptied the playable squares. Here file is the
// next square to fill, and 9 means the rank is full: "4P3" takes it from 1 to 5, puts the pawn on
// file 5, then goes from 6 to 9.
bool parse_placement(const std::string& field, sbyte* pl, std::string* error) {
    int rank = 8, file = 1;
    int pieces[2] = {0, 0}, kings[2] = {0, 0};
    for (char c : field) {
        if (c == '/') {
            if (file != 9) return fail(error, "rank " + std::to_string(rank) + " has not 8 squares");
            if (--rank < 1) return fail(error, "more than 8 ranks");
            file = 1;
            continue;
        }
        if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 9) return fail(error, "rank " + std::to_string(rank) + " has more than 8 squares");
            continue;
        }
        const sbyte code = fen_code(c);
        if (code < 0) return fail(error, std::string("unknown piece letter '") + c + "'");
        // Checked before the write, so a ninth piece never lands on the frame.
        if (file > 8) return fail(error, "rank " + std::to_string(rank) + " has more than 8 squares");
        if ((code & 7) == 1 && (rank == 1 || rank == 8))
            return fail(error, "a pawn on rank " + std::to_string(rank));
        const int side = (code & 16) ? 1 : 0;
        pieces[side]++;
        if ((code & 7) == 0) kings[side]++;
        pl[10 * rank + file] = code;
        file++;
    }
    // A slash is what ends a rank, so the last one has to be checked for completeness after the
    // loop.
    if (rank != 1) return fail(error, "fewer than 8 ranks");
    if (file != 9) return fail(error, "rank 1 has not 8 squares");
    static const char* const colour[2] = {"white", "black"};
    for (int s = 0; s < 2; s++) {
        if (pieces[s] > 16)
            return fail(error, std::string(colour[s]) + " has " + std::to_string(pieces[s]) +
                                   " pieces, at most 16 fit");
        if (kings[s] != 1)
            return fail(error, std::string(colour[s]) + " has " + std::to_string(kings[s]) +
                                   " kings, exactly one is needed");
    }
    return true;
}

}  // namespace

bool parse_fen(const char* fen, FenPosition* out, std::string* error) {
    if (!fen) return fail(error, "no FEN");
    std::istringstream in(fen);
    std::vector<std::string> f;
    for (std::string w; in >> w;) f.push_back(w);
    if (f.size() < 4 || f.size() > 6)
        return fail(error, "a FEN has 4 to 6 fields, not " + std::to_string(f.size()));
    // Everything is built in this local copy, so *out is untouched when a field is rejected.
    FenPosition p;
    std::memset(p.pl, OFF, sizeof p.pl);
    for (int i = 0; i < 64; i++) p.pl[TAB[i]] = EMPTY;
    if (!parse_placement(f[0], p.pl, error)) return false;

    if (f[1] != "w" && f[1] != "b") return fail(error, "side to move '" + f[1] + "' is not w or b");
    p.white_to_move = f[1] == "w";

    p.wyj[0] = p.wyj[1] = 0;
    if (f[2] != "-") {
        for (char c : f[2]) {
            sbyte* rights;
            int bit;
            switch (c) {
                case 'K': rights = &p.wyj[0], bit = 1; break;
                case 'Q': rights = &p.wyj[0], bit = 2; break;
                case 'k': rights = &p.wyj[1], bit = 1; break;
                case 'q': rights = &p.wyj[1], bit = 2; break;
                default: return fail(error, "castling field '" + f[2] + "' is not - or KQkq");
            }
            if (*rights & bit) return fail(error, "castling field '" + f[2] + "' repeats a letter");
            *rights = static_cast<sbyte>(*rights | bit);
        }
    }
    // A right is kept only while its king and rook are at home; the castling
    // check looks at the rook but trusts the king's square.
    lose_castling_rights(p.pl, &p.wyj[0], true, !king_at_home(p.pl, true), RightsRule::Computer);
    // With the king on e8, a rook on h8 and none on a8, "kq" (3) comes out as 1.
    lose_castling_rights(p.pl, &p.wyj[1], false, !king_at_home(p.pl, false), RightsRule::Computer);

    p.wyj[2] = p.wyj[3] = -1;
    if (f[3] != "-") {
        const std::string& e = f[3];
        if (e.size() != 2 || e[0] < 'a' || e[0] > 'h' || (e[1] != '3' && e[1] != '6'))
            return fail(error, "en-passant field '" + e + "' is not - or a square on rank 3 or 6");
        const int sq = square_index(e[0], e[1]);
        // White to move: black's pawn passed over sq from rank 7 to rank 5.
        const bool black_stepped = e[1] == '6';
        // The side to move must be the opponent of the side whose pawn stepped: rank 6 goes with
        // white to move, rank 3 with black.
        if (black_stepped != p.white_to_move)
            return fail(error, "en-passant square " + e + " does not fit the side to move");
        // For e3, sq is 35: the white pawn must stand on 45 (e4), and both 35 and its start 25
        // (e2) must be empty.
        const int over = black_stepped ? sq - 10 : sq + 10;   // where the pawn stands
        const int from = black_stepped ? sq + 10 : sq - 10;   // where it started
        if (p.pl[sq] != EMPTY || p.pl[from] != EMPTY ||
            p.pl[over] != (black_stepped ? BLACK_PAWN : WHITE_PAWN))
            return fail(error, "no double step can have left en-passant square " + e);
        // Stored under the side that made the double step, the slot position_to_fen reads back
        // when the other side is to move.
        p.wyj[black_stepped ? 3 : 2] = static_cast<sbyte>(sq);
    }

    // These defaults stand when the optional fields are left out.
    p.halfmove = 0;
    p.fullmove = 1;
    if (f.size() > 4 && !number(f[4], &p.halfmove))
        return fail(error, "half-move clock '" + f[4] + "' is not a number");
    if (f.size() > 5) {
        if (!number(f[5], &p.fullmove))
            return fail(error, "full-move number '" + f[5] + "' is not a number");
        // A move number of 0 is accepted and read as 1.
        if (p.fullmove == 0) p.fullmove = 1;
    }

    // parse_placement has made sure of exactly one king a side, so both squares are set by this
    // scan.
    int king[2] = {0, 0};
    for (int i = 0; i < 64; i++) {
        if (p.pl[TAB[i]] == WHITE_KING) king[0] = TAB[i];
        if (p.pl[TAB[i]] == BLACK_KING) king[1] = TAB[i];
    }
    if (p.white_to_move ? reaches<WHITE_KING>(p.pl, king[1]) : reaches<BLACK_KING>(p.pl, king[0]))
        return fail(error, "the side not to move is in check");
    *out = p;
    return true;
}

// Runs of empty squares are counted and written as one digit before the next piece or at the end
// of the rank. The board is not checked for legality.
std::string position_to_fen(const sbyte* pl, const sbyte* wyj, bool white_to_move, int halfmove,
                            int fullmove) {
    std::string s;
    for (int rank = 8; rank >= 1; rank--) {
        int empty = 0;
        for (int file = 1; file <= 8; file++) {
            const sbyte v = pl[10 * rank + file];
            // Kinds 6 and 7 have no letter in the table, so codes such as 14 or 15 count as empty
            // squares.
            if ((v & 24) == 0 || v == OFF || (v & 7) > 5) {
                empty++;
                continue;
            }
            if (empty) s += static_cast<char>('0' + empty);
            empty = 0;
            s += letter(v, FEN_LETTERS);
        }
        if (empty) s += static_cast<char>('0' + empty);
        if (rank > 1) s += '/';
    }
    s += white_to_move ? " w " : " b ";
    std::string castling;
    if (wyj[0] & 1) castling += 'K';
    if (wyj[0] & 2) castling += 'Q';
    if (wyj[1] & 1) castling += 'k';
    if (wyj[1] & 2) castling += 'q';
    s += castling.empty() ? "-" : castling;
    // A byte of -1 becomes 255, whose tens part 25 is neither rank 3 nor 6, so "-" is written; 35
    // passes and gives e3.
    const int ep = static_cast<unsigned char>(wyj[white_to_move ? 3 : 2]);
    const bool on_board = ep % 10 >= 1 && ep % 10 <= 8 && (ep / 10 == 3 || ep / 10 == 6);
    s += " " + (on_board ? square_name(ep) : std::string("-"));
    s += " " + std::to_string(halfmove) + " " + std::to_string(fullmove);
    return s;
}

// The globals used here hold no half-move clock, so 0 is written. R counts from zero: 0 gives move
// number 1.
std::string position_to_fen(bool white_to_move) {
    return position_to_fen(PL, WYJ, white_to_move, 0, R + 1);
}

std::string position_file_text(const sbyte* pl, const sbyte* wyj, bool white_to_move) {
    std::string s;
    for (int i = 0; i < 64; i++) {
        const sbyte v = pl[TAB[i]];
        const bool piece = (v & 24) && v != OFF && (v & 7) <= 5;
        s += piece ? letter(v, FILE_LETTERS) : '.';
        if (i % 8 == 7) s += '\n';
    }
    for (int i = 0; i < 4; i++) {
        // The signed byte is promoted to int, so it prints as a number such as -1, not as a
        // character.
        s += std::to_string(wyj[i]);
        if (i < 3) s += ' ';
    }
    s += white_to_move ? "\n" : " czarne\n";
    return s;
}

}  // namespace drako
