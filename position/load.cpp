// Reading the position file: 64 piece letters in TAB order, then the four
// flag bytes and, when black is to move, the word czarne.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "INIC2.h"

namespace drako {

namespace {

sbyte piece_code(int ch) {
    switch (ch) {
        case 'K': return WHITE_KING;
        case 'P': return WHITE_PAWN;
        case 'S': return WHITE_KNIGHT;
        case 'G': return WHITE_BISHOP;
        case 'W': return WHITE_ROOK;
        case 'H': return WHITE_QUEEN;
        case 'k': return BLACK_KING;
        case 'p': return BLACK_PAWN;
        case 's': return BLACK_KNIGHT;
        case 'g': return BLACK_BISHOP;
        case 'w': return BLACK_ROOK;
        case 'h': return BLACK_QUEEN;
        default: return EMPTY;
    }
}

// The word that may follow the four numbers: "czarne" when black is to
// move. Anything else (the moves of a report, nothing at all) leaves white to
// move; at most a word's length is read.
template <class Next>
bool black_to_move(int ch, Next& next) {
    while (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') ch = next();
    static const char word[] = "czarne";
    for (int i = 0; word[i] != 0; i++) {
        if (ch != word[i]) return false;
        ch = next();
    }
    return ch == EOF || std::isspace(ch);
}

// Reads from any character source; next() returns EOF at the end. Writes the
// results only into sq and wyj; the caller commits them.
template <class Next>
LoadResult parse(const char* name, Next raw, sbyte sq[64], sbyte wyj[4]) {
    // A UTF-8 byte-order mark, which an editor may write before the text, is
    // skipped; the bytes of anything else are read as they come.
    static const int mark[3] = {0xEF, 0xBB, 0xBF};
    int head[3], count = 0;
    do head[count] = raw();
    while (head[count] == mark[count] && ++count < 3);
    int from = count == 3 ? 3 : 0;
    if (count < 3) count++;
    auto next = [&]() { return from < count ? head[from++] : raw(); };
    const std::string who = std::string(name) + ": ";
    int n = 0;
    int ch = next();
    while (n < 64) {
        if (ch == EOF) {
            return {LoadStatus::Invalid,
                    who + "ends before its 64 squares (" + std::to_string(n) + " read)"};
        }
        if (ch == '\n') {
            ch = next();
            continue;
        }
        if (ch == '\r') {
            const int after = next();
            if (after == '\n') {
                ch = next();
                continue;
            }
            sq[n++] = EMPTY;  // a lone carriage return fills a square
            ch = after;
            continue;
        }
        sq[n++] = piece_code(ch);
        ch = next();
    }
    static const char* const field[4] = {"white's castling rights", "black's castling rights",
                                         "white's en-passant square",
                                         "black's en-passant square"};
    for (int i = 0; i < 4; i++) {
        while (ch != EOF && std::isspace(ch)) ch = next();
        if (ch == EOF) return {LoadStatus::Invalid, who + "ends before " + field[i]};
        bool negative = false;
        if (ch == '+' || ch == '-') {
            negative = ch == '-';
            ch = next();
        }
        if (ch == EOF || !std::isdigit(ch)) {
            return {LoadStatus::Invalid, who + std::string(field[i]) + " is not an integer"};
        }
        unsigned low = 0;  // only the low 8 bits are kept, so any length fits
        while (ch != EOF && std::isdigit(ch)) {
            low = (low * 10 + static_cast<unsigned>(ch - '0')) & 0xFF;
            ch = next();
        }
        if (ch != EOF && !std::isspace(ch)) {
            return {LoadStatus::Invalid, who + std::string(field[i]) + " is not an integer"};
        }
        if (negative) low = (256 - low) & 0xFF;
        wyj[i] = static_cast<sbyte>(low);
    }
    const bool black = black_to_move(ch, next);
    int pieces[2] = {0, 0}, kings[2] = {0, 0};
    for (int i = 0; i < 64; i++) {
        if (sq[i] == EMPTY) continue;
        const int side = (sq[i] & 16) ? 1 : 0;
        pieces[side]++;
        if ((sq[i] & 7) == 0) kings[side]++;
    }
    static const char* const colour[2] = {"white", "black"};
    for (int s = 0; s < 2; s++) {
        if (pieces[s] > 16) {
            return {LoadStatus::Invalid, who + colour[s] + " has " + std::to_string(pieces[s]) +
                                             " pieces, at most 16 fit"};
        }
        if (kings[s] != 1) {
            return {LoadStatus::Invalid, who + colour[s] + " has " + std::to_string(kings[s]) +
                                             " kings, exactly one is needed"};
        }
    }
    return {LoadStatus::Ok, "", !black};
}

}  // namespace

LoadResult parse_position(const std::string& text, sbyte* pl, sbyte* wyj) {
    std::size_t at = 0;
    sbyte sq[64], flags[4];
    LoadResult r = parse(
        "position", [&]() { return at < text.size() ? static_cast<unsigned char>(text[at++]) : EOF; },
        sq, flags);
    if (r.status != LoadStatus::Ok) return r;
    for (int i = 0; i < 64; i++) pl[TAB[i]] = sq[i];
    std::memcpy(wyj, flags, 4);
    return r;
}

LoadResult load(const char* s) {
    errno = 0;
    std::FILE* f = std::fopen(s, "r");
    if (!f) {
        if (errno == ENOENT) return {LoadStatus::Missing, std::string(s) + ": not found"};
        return {LoadStatus::Invalid, std::string(s) + ": cannot be read: " + std::strerror(errno)};
    }
    sbyte sq[64], flags[4];
    bool read_error = false;
    LoadResult r = parse(
        s,
        [&]() {
            const int c = std::fgetc(f);
            if (c == EOF && std::ferror(f)) read_error = true;
            return c;
        },
        sq, flags);
    const int err = errno;
    std::fclose(f);
    if (read_error) {
        return {LoadStatus::Invalid, std::string(s) + ": cannot be read: " + std::strerror(err)};
    }
    if (r.status != LoadStatus::Ok) return r;
    for (int i = 0; i < 64; i++) PL[TAB[i]] = sq[i];
    std::memcpy(WYJ, flags, 4);
    return r;
}

}  // namespace drako
