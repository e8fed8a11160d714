// The board display: every square a 7x5 block, every piece a block-letter
// glyph of '+' characters, file letters below and rank digits to the right.
#include "console/BIB1.h"

namespace drako {

// Glyph rows top to bottom; bit 6 is the leftmost column, bit 0 the rightmost.
const unsigned char nic[5] = {0x00, 0x00, 0x00, 0x00, 0x00};
const unsigned char krol[5] = {0x0C, 0x3F, 0x0C, 0x0C, 0x1E};
const unsigned char pion[5] = {0x00, 0x08, 0x1C, 0x1C, 0x00};
const unsigned char kon[5] = {0x1C, 0x3E, 0x32, 0x38, 0x18};
const unsigned char goniec[5] = {0x08, 0x1C, 0x08, 0x1C, 0x3E};
const unsigned char wieza[5] = {0x00, 0x2A, 0x3E, 0x3E, 0x3E};
const unsigned char hetman[5] = {0x2A, 0x1C, 0x08, 0x1C, 0x3E};

namespace {

// The glyph of a board cell; both colours share one.
const unsigned char* glyph(sbyte v) {
    switch (v) {
    case WHITE_KING: case BLACK_KING: return krol;
    case WHITE_PAWN: case BLACK_PAWN: return pion;
    case WHITE_KNIGHT: case BLACK_KNIGHT: return kon;
    case WHITE_BISHOP: case BLACK_BISHOP: return goniec;
    case WHITE_ROOK: case BLACK_ROOK: return wieza;
    case WHITE_QUEEN: case BLACK_QUEEN: return hetman;
    default: return nic;
    }
}

}  // namespace

// Draws one glyph with its top-left cell at (x, y): set bits as '+' in
// attribute k1, clear bits as blanks on background k2. Each cell gets its own
// cursor move, rows drawn from the right.
void wstaw(const unsigned char* co, int x, int y, int k1, int k2) {
    for (int a = 0; a < 5; a++) {
        for (int b = 0; b < 7; b++) {
            con::gotoxy(x + 6 - b, y + a);
            if (co[a] & (1 << b)) {
                con::textattr(k1);
                con::putch('+');
            } else {
                con::textbackground(k2);
                con::putch(' ');
            }
        }
    }
}

// Draws the whole board pl with its labels over whatever is on the screen;
// nothing outside the board and labels is touched. The cursor ends at
// (59, 38), right of the digit 1, in yellow on black.
void WYSWIETL(const sbyte* pl) {
    con::textmode(64);
    con::gotoxy(1, 1);
    for (int n = 0; n < 64; n++) {
        const sbyte v = pl[TAB[63 - n]];
        const int q = n / 8;
        const int p = n % 8;
        const int colour = v >= 16 ? 71 : 65;
        const int square = (q + n) % 2 ? 2 : 3;
        wstaw(glyph(v), 7 * (7 - p) + 1, 36 - 5 * q, colour, square);
    }
    con::textcolor(14);
    con::textbackground(0);
    for (int k = 0; k < 8; k++) {
        con::gotoxy(7 * k + 4, 41);
        con::putch('A' + k);
        con::gotoxy(58, 5 * k + 3);
        con::putch('8' - k);
    }
}

}  // namespace drako
