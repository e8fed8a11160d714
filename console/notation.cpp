// Move notation for the computer's candidate list: piece letter, from-square,
// capture sign and destination in exactly 7 characters.
#include "console/BIB1.h"

namespace drako {

namespace {

// Letters by piece kind (code & 7): king, pawn (blank), knight, bishop, rook,
// queen. Kinds 6 and 7 are no piece; they get a blank so the width holds.
constexpr char LETTER[8] = {'K', ' ', 'S', 'G', 'W', 'H', ' ', ' '};

// The text shared by both colours; the twins differ only in the list read.
void print_move(const sbyte* pl, const Entry* list, sbyte x1, sbyte x2) {
    if (x2 == -1) {
        con::printf("   0-0 ");
        return;
    }
    if (x2 == -2) {
        con::printf("  0-0-0");
        return;
    }
    const int code = list[x1][0];
    const int from = list[x1][1];
    con::printf("%c %c%d", LETTER[code & 7], from % 10 + 96, from / 10);
    con::printf(pl[x2] > 0 ? ":" : " ");
    con::printf("%c%d", x2 % 10 + 96, x2 / 10);
}

}  // namespace

// Prints a white move at the cursor.
void wyswietlruchb(const sbyte* pl, const Entry* bp, sbyte x1, sbyte x2) { print_move(pl, bp, x1, x2); }

// Prints a black move at the cursor.
void wyswietlruchc(const sbyte* pl, const Entry* cp, sbyte x1, sbyte x2) { print_move(pl, cp, x1, x2); }

}  // namespace drako
