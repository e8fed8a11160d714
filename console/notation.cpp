// Move notation for the computer's candidate list: piece letter, from-square,
// capture sign and destination in exactly 7 characters.
#include <cstdio>

#include "console/BIB1.h"

namespace drako {

namespace {

// Letters by piece kind (code & 7): king, pawn (blank), knight, bishop, rook,
// queen. Kinds 6 and 7 are no piece; they get a blank so the width holds.
constexpr char LETTER[8] = {'K', ' ', 'S', 'G', 'W', 'H', ' ', ' '};

}  // namespace

// The seven characters of a move (x2 -1 and -2: castling) into out, with a
// terminating zero; shared by both colours, which differ only in the list.
void move_text(const sbyte* pl, const Entry* list, sbyte x1, sbyte x2, char out[8]) {
    if (x2 == -1 || x2 == -2) {
        std::snprintf(out, 8, "%s", x2 == -1 ? "   0-0 " : "  0-0-0");
        return;
    }
    const int code = list[x1][0];
    const int from = list[x1][1];
    out[0] = LETTER[code & 7];
    out[1] = ' ';
    out[2] = static_cast<char>(from % 10 + 96);
    out[3] = static_cast<char>('0' + from / 10);
    out[4] = pl[x2] > 0 ? ':' : ' ';
    out[5] = static_cast<char>(x2 % 10 + 96);
    out[6] = static_cast<char>('0' + x2 / 10);
    out[7] = 0;
}

namespace {

void print_move(const sbyte* pl, const Entry* list, sbyte x1, sbyte x2) {
    char text[8];
    move_text(pl, list, x1, x2, text);
    con::printf("%s", text);
}

}  // namespace

// Prints a white move at the cursor.
void wyswietlruchb(const sbyte* pl, const Entry* bp, sbyte x1, sbyte x2) { print_move(pl, bp, x1, x2); }

// Prints a black move at the cursor.
void wyswietlruchc(const sbyte* pl, const Entry* cp, sbyte x1, sbyte x2) { print_move(pl, cp, x1, x2); }

}  // namespace drako
