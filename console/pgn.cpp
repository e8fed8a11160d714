// The game as PGN: the record replayed by the rules of chess, which this
// program's rules of play allow more than (a move may leave its own king
// attacked), each move written in SAN.
#include <cstring>
#include <string>
#include <vector>

#include "console/BIB1.h"
#include "position/FEN.h"
#include "position/square.h"

namespace drako {

namespace {

constexpr int KING = 0, PAWN = 1, KNIGHT = 2, BISHOP = 3, ROOK = 4, QUEEN = 5;
constexpr int KNIGHT_STEPS[8] = {21, 19, 12, 8, -8, -12, -19, -21};
constexpr int KING_STEPS[8] = {1, -1, 10, -10, 9, -9, 11, -11};  // straight first
constexpr char SAN_LETTERS[] = "K?NBRQ";

// A position under the rules of chess: castling rights as FEN has them
// (1 K, 2 Q, 4 k, 8 q) and the en-passant target square (0 none).
struct Chess {
    sbyte b[100];
    bool white;
    int castling;
    int ep;
};

struct Move {
    int from, to;
};

int colour(bool white) { return white ? 8 : 16; }
bool own(sbyte v, bool white) { return v != OFF && (v & colour(white)); }
bool enemy(sbyte v, bool white) { return v != OFF && (v & colour(!white)); }

// Whether square sq is attacked by the side `by_white`.
bool attacked(const sbyte* b, int sq, bool by_white) {
    const auto at = [&](int t) { return t >= 0 && t < 100 ? b[t] : OFF; };
    const int by = colour(by_white);
    const int back = by_white ? -1 : 1;  // towards the attacking pawns
    if (at(sq + back * 9) == (by | PAWN) || at(sq + back * 11) == (by | PAWN)) return true;
    for (int o : KNIGHT_STEPS)
        if (at(sq + o) == (by | KNIGHT)) return true;
    for (int i = 0; i < 8; i++) {
        const int o = KING_STEPS[i];
        if (at(sq + o) == (by | KING)) return true;
        for (int t = sq + o; at(t) != OFF; t += o) {
            if (b[t] == EMPTY) continue;
            if (b[t] == (by | QUEEN) || b[t] == (by | (i < 4 ? ROOK : BISHOP))) return true;
            break;
        }
    }
    return false;
}

int king_square(const sbyte* b, bool white) {
    for (int i = 0; i < 64; i++)
        if (b[TAB[i]] == (colour(white) | KING)) return TAB[i];
    return 0;
}

bool in_check(const Chess& c) { return attacked(c.b, king_square(c.b, c.white), !c.white); }

// Every move the side to move's pieces can make, castling included, whether
// or not it leaves the king attacked.
std::vector<Move> piece_moves(const Chess& c) {
    std::vector<Move> out;
    const bool w = c.white;
    for (int i = 0; i < 64; i++) {
        const int from = TAB[i];
        const sbyte v = c.b[from];
        if (!own(v, w)) continue;
        const int kind = v & 7;
        if (kind == PAWN) {
            const int up = w ? 10 : -10;
            if (c.b[from + up] == EMPTY) {
                out.push_back({from, from + up});
                const int home = w ? 2 : 7;
                if (from / 10 == home && c.b[from + 2 * up] == EMPTY) out.push_back({from, from + 2 * up});
            }
            for (int side : {-1, 1}) {
                const int to = from + up + side;
                if (enemy(c.b[to], w) || (to == c.ep && c.b[to] == EMPTY)) out.push_back({from, to});
            }
        } else if (kind == KNIGHT || kind == KING) {
            for (int o : kind == KNIGHT ? KNIGHT_STEPS : KING_STEPS) {
                const int to = from + o;
                if (to >= 0 && to < 100 && c.b[to] != OFF && !own(c.b[to], w)) out.push_back({from, to});
            }
        } else {
            for (int d = kind == BISHOP ? 4 : 0; d < (kind == ROOK ? 4 : 8); d++)
                for (int to = from + KING_STEPS[d]; c.b[to] != OFF; to += KING_STEPS[d]) {
                    if (own(c.b[to], w)) break;
                    out.push_back({from, to});
                    if (c.b[to] != EMPTY) break;
                }
        }
    }
    // Castling: king and rook at home, the squares between empty, and the
    // king's square, the one it crosses and the one it reaches not attacked.
    const int home = w ? 15 : 85;
    const int rights = w ? c.castling & 3 : c.castling >> 2;
    if (c.b[home] == (colour(w) | KING)) {
        for (const bool king_side : {true, false}) {
            if (!(rights & (king_side ? 1 : 2))) continue;
            const int step = king_side ? 1 : -1;
            const int corner = king_side ? home + 3 : home - 4;
            bool free = c.b[corner] == (colour(w) | ROOK);
            for (int s = home + step; s != corner; s += step) free = free && c.b[s] == EMPTY;
            for (int s = home; s != home + 3 * step; s += step) free = free && !attacked(c.b, s, !w);
            if (free) out.push_back({home, home + 2 * step});
        }
    }
    return out;
}

bool is_castling(const Chess& c, const Move& m) {
    return (c.b[m.from] & 7) == KING && (m.to - m.from == 2 || m.from - m.to == 2);
}

bool is_en_passant(const Chess& c, const Move& m) {
    return (c.b[m.from] & 7) == PAWN && m.to == c.ep && c.b[m.to] == EMPTY && m.to % 10 != m.from % 10;
}

// Makes a move: en passant, promotion (always to a queen), castling's rook,
// the rights it costs and the en-passant target it leaves.
Chess played(const Chess& c, const Move& m) {
    Chess n = c;
    const sbyte v = c.b[m.from];
    if (is_en_passant(c, m)) n.b[m.to + (c.white ? -10 : 10)] = EMPTY;
    if (is_castling(c, m)) {
        const bool king_side = m.to > m.from;
        const int corner = king_side ? m.from + 3 : m.from - 4;
        n.b[(m.from + m.to) / 2] = n.b[corner];
        n.b[corner] = EMPTY;
    }
    n.b[m.to] = v;
    n.b[m.from] = EMPTY;
    if ((v & 7) == PAWN && (m.to / 10 == 8 || m.to / 10 == 1)) n.b[m.to] = static_cast<sbyte>(colour(c.white) | QUEEN);
    n.ep = (v & 7) == PAWN && (m.to - m.from == 20 || m.from - m.to == 20) ? (m.from + m.to) / 2 : 0;
    static const int corners[6][2] = {{15, 3}, {18, 1}, {11, 2}, {85, 12}, {88, 4}, {81, 8}};
    for (const auto& k : corners)
        if (m.from == k[0] || m.to == k[0]) n.castling &= ~k[1];
    n.white = !c.white;
    return n;
}

bool leaves_king_attacked(const Chess& c, const Move& m) {
    const Chess n = played(c, m);
    return attacked(n.b, king_square(n.b, c.white), !c.white);
}

std::vector<Move> legal_moves(const Chess& c) {
    std::vector<Move> out;
    for (const Move& m : piece_moves(c))
        if (!leaves_king_attacked(c, m)) out.push_back(m);
    return out;
}

// The move in SAN among the legal moves of the position.
std::string san(const Chess& c, const Move& m, const std::vector<Move>& legal) {
    std::string s;
    const int kind = c.b[m.from] & 7;
    if (is_castling(c, m)) {
        s = m.to > m.from ? "O-O" : "O-O-O";
    } else {
        const bool capture = c.b[m.to] != EMPTY || is_en_passant(c, m);
        const std::string from = square_name(m.from);
        if (kind == PAWN) {
            if (capture) s += from[0];
        } else {
            s += SAN_LETTERS[kind];
            bool rival = false, same_file = false, same_rank = false;
            for (const Move& o : legal) {
                if (o.to != m.to || o.from == m.from || (c.b[o.from] & 7) != kind) continue;
                rival = true;
                same_file = same_file || o.from % 10 == m.from % 10;
                same_rank = same_rank || o.from / 10 == m.from / 10;
            }
            if (rival && (!same_file || same_rank)) s += from[0];
            if (rival && same_file) s += from[1];
        }
        if (capture) s += 'x';
        s += square_name(m.to);
        if (kind == PAWN && (m.to / 10 == 8 || m.to / 10 == 1)) s += "=Q";
    }
    const Chess n = played(c, m);
    if (in_check(n)) s += legal_moves(n).empty() ? "#" : "+";
    return s;
}

// The record's starting position under the rules of chess: only the rights
// whose king and rook are at home, only an en-passant byte that a double
// step of the side that just moved can have left.
Chess starting(const GameLog& g) {
    Chess c;
    std::memcpy(c.b, g.start, sizeof c.b);
    c.white = !g.black_first;
    c.castling = 0;
    static const int needs[4][3] = {{15, 18, 1}, {15, 11, 2}, {85, 88, 4}, {85, 81, 8}};
    for (int i = 0; i < 4; i++) {
        const bool w = i < 2;
        const int bit = (w ? g.start_wyj[0] : g.start_wyj[1]) & (i % 2 ? 2 : 1);
        if (bit && c.b[needs[i][0]] == (colour(w) | KING) && c.b[needs[i][1]] == (colour(w) | ROOK))
            c.castling |= needs[i][2];
    }
    const int ep = static_cast<unsigned char>(g.start_wyj[c.white ? 3 : 2]);
    const int rank = c.white ? 6 : 3, behind = c.white ? -10 : 10;
    c.ep = 0;
    if (ep / 10 == rank && ep % 10 >= 1 && ep % 10 <= 8 && c.b[ep] == EMPTY && c.b[ep - behind] == EMPTY &&
        c.b[ep + behind] == (colour(!c.white) | PAWN))
        c.ep = ep;
    return c;
}

std::string fen(const Chess& c) {
    const sbyte wyj[4] = {static_cast<sbyte>(c.castling & 3), static_cast<sbyte>(c.castling >> 2),
                          static_cast<sbyte>(c.white ? -1 : c.ep), static_cast<sbyte>(c.white ? c.ep : -1)};
    return position_to_fen(c.b, wyj, c.white, 0, 1);
}

// Why a position cannot be the start of a game of chess; empty when it can.
std::string unplayable(const Chess& c) {
    if (king_square(c.b, true) == 0 || king_square(c.b, false) == 0) return "a king is missing";
    for (int i = 0; i < 64; i++)
        if ((c.b[TAB[i]] & 7) == PAWN && c.b[TAB[i]] != EMPTY && (TAB[i] / 10 == 1 || TAB[i] / 10 == 8))
            return "a pawn on the first or last rank";
    if (attacked(c.b, king_square(c.b, !c.white), c.white))
        return "the side not to move is in check";
    return "";
}

const char* side(bool white) { return white ? "white" : "black"; }

// Appends one word of movetext, lines of at most 79 columns.
void add_word(std::string* text, std::size_t* line, const std::string& word) {
    if (*line > 0 && *line + 1 + word.size() > 79) {
        *text += '\n';
        *line = 0;
    } else if (*line > 0) {
        *text += ' ';
        (*line)++;
    }
    *text += word;
    *line += word.size();
}

}  // namespace

std::string game_pgn(const GameLog& g, GameEnd how, bool white, const std::string& date,
                     const std::string& white_name, const std::string& black_name) {
    Chess c = starting(g);
    const std::string start_fen = fen(c);
    const std::string not_chess = unplayable(c);
    if (!not_chess.empty()) return "no PGN: not a position of chess (" + not_chess + ")\n";
    std::vector<std::string> words;
    std::string stop;
    int number = 1;
    for (std::size_t i = 0; i < g.moves.size(); i++) {
        const std::string& text = g.moves[i];
        const bool squares = text.size() == 4 && text[0] >= 'a' && text[0] <= 'h' && text[1] >= '1' &&
                             text[1] <= '8' && text[2] >= 'a' && text[2] <= 'h' && text[3] >= '1' && text[3] <= '8';
        if (!squares) {
            stop = "{" + std::string(side(c.white)) + " played nothing}";
            break;
        }
        const Move m{square_index(text[0], text[1]), square_index(text[2], text[3])};
        const std::vector<Move> legal = legal_moves(c);
        bool found = false;
        for (const Move& l : legal) found = found || (l.from == m.from && l.to == m.to);
        if (!found) {
            bool possible = false;
            for (const Move& p : piece_moves(c)) possible = possible || (p.from == m.from && p.to == m.to);
            std::string why = side(c.white);
            if (legal.empty()) why += in_check(c) ? " is mated, but" : " is stalemated, but";
            why += " played " + text;
            why += possible ? ", which leaves its king attacked" : ", which chess does not allow here";
            stop = "{" + why + "}";
            break;
        }
        if (c.white) words.push_back(std::to_string(number) + ".");
        else if (words.empty()) words.push_back(std::to_string(number) + "...");
        words.push_back(san(c, m, legal));
        c = played(c, m);
        if (c.white) number++;
    }
    // The result: a quit is open; a position that is over by the rules of
    // chess has their result; otherwise the game's, unless it left them.
    std::string result = "*";
    const bool over = legal_moves(c).empty();
    if (how == GameEnd::Quit) result = "*";
    else if (over) result = !in_check(c) ? "1/2-1/2" : c.white ? "0-1" : "1-0";
    else if (!stop.empty()) result = "*";
    else if (how == GameEnd::Mate) result = white ? "1-0" : "0-1";
    else result = "1/2-1/2";
    std::string out;
    const auto tag = [&](const char* name, const std::string& value) {
        out += std::string("[") + name + " \"" + value + "\"]\n";
    };
    tag("Event", "drakomiltun game");
    tag("Site", "?");
    tag("Date", date);
    tag("Round", "-");
    tag("White", white_name);
    tag("Black", black_name);
    tag("Result", result);
    if (start_fen != "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1") {
        tag("SetUp", "1");
        tag("FEN", start_fen);
    }
    out += '\n';
    std::string movetext;
    std::size_t line = 0;
    for (const std::string& w : words) add_word(&movetext, &line, w);
    if (!stop.empty()) add_word(&movetext, &line, stop);
    add_word(&movetext, &line, result);
    return out + movetext + '\n';
}

}  // namespace drako
