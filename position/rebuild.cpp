// Piece-list rebuild, piece values and the material sum.
#include "INIC2.h"

namespace drako {

// Derives the piece values and both piece lists from the board in PL. skroctablice weighs the
// material with the old values, sets the new ones, refreshes the capture gains that depend on
// them, and then lists the pieces by kind.
int CAPTURE_GAIN[GAIN_ROWS][32];

// Every factor's row from the values in force, so the leaves read a score
// where they would shift and multiply.
void remake_capture_gains() {
    // The shift rounds down: -100 >> 7 is -1 but 100 >> 7 is 0, so row f holds 100 - f for a black
    // pawn and -100 for a white one.
    for (int f = 0; f < GAIN_ROWS; f++)
        for (int code = 0; code < 22; code++) CAPTURE_GAIN[f][code] = -WART[code] + (WART[code] >> 7) * f;
}

// Start-up's values: all zero, and the gains with them.
void clear_piece_values() {
    for (int& v : WART) v = 0;
    remake_capture_gains();
}

int OCENAMAT(const sbyte* pl) {
    int sum = 0;
    for (int s = 11; s < 100; s++) {
        if (pl[s] != OFF) sum += WART[pl[s]];
    }
    return sum;
}

// Values are scaled by the balance measured with the previous values, so a
// side that is ahead sees every piece shrink.
void skroctablice() {
    // As a signed byte 253 is -3, which matches no square, so unused slots cannot be taken for a
    // piece.
    for (int i = 0; i < 16; i++) {
        BP[i][0] = BP[i][1] = static_cast<sbyte>(253);
        CP[i][0] = CP[i][1] = static_cast<sbyte>(253);
    }
    for (int s = 0; s <= 9; s++) PL[s] = OFF;
    for (int s = 10; s <= 90; s += 10) PL[s] = OFF;
    for (int s = 19; s <= 99; s += 10) PL[s] = OFF;
    ILEHB = ILEHC = ILEWB = ILEWC = ILEGB = ILEGC = ILESB = ILESC = ILEPB = ILEPC = 0;

    // Must be read before WART is overwritten. White a rook up at base values gives m = 500 and b
    // = -5: pawns become 95 and -95, rooks 485 and -485. With black ahead b is positive and both
    // colours' values grow; a lead under 100 truncates to no change.
    const int m = OCENAMAT(PL);
    const int b = -m / 100;
    WART[WHITE_KING] = 10000;        WART[BLACK_KING] = -10000;
    WART[WHITE_PAWN] = 100 + b;      WART[BLACK_PAWN] = -100 - b;
    WART[WHITE_KNIGHT] = 300 + 2 * b;  WART[BLACK_KNIGHT] = -300 - 2 * b;
    WART[WHITE_BISHOP] = 310 + 2 * b;  WART[BLACK_BISHOP] = -310 - 2 * b;
    WART[WHITE_ROOK] = 500 + 3 * b;  WART[BLACK_ROOK] = -500 - 3 * b;
    WART[WHITE_QUEEN] = 900 + 5 * b;  WART[BLACK_QUEEN] = -900 - 5 * b;
    remake_capture_gains();

    int nb = 0, nc = 0;
    // Appends a piece to its side's list and notes its index, not its square, by kind, so the note
    // still holds after the piece moves. Relies on at most 16 pieces a side, which parse enforces.
    auto add = [&](sbyte code, sbyte sq) {
        const bool white = (code & 8) != 0;
        Entry* list = white ? BP : CP;
        int& count = white ? nb : nc;
        const int idx = count++;
        list[idx][0] = code;
        list[idx][1] = sq;
        sbyte* arr = nullptr;
        sbyte* cnt = nullptr;
        switch (code) {
            case WHITE_QUEEN: arr = HETMB; cnt = &ILEHB; break;
            case BLACK_QUEEN: arr = HETMC; cnt = &ILEHC; break;
            case WHITE_ROOK: arr = WIEZB; cnt = &ILEWB; break;
            case BLACK_ROOK: arr = WIEZC; cnt = &ILEWC; break;
            case WHITE_BISHOP: arr = GONIB; cnt = &ILEGB; break;
            case BLACK_BISHOP: arr = GONIC; cnt = &ILEGC; break;
            case WHITE_KNIGHT: arr = SKOCB; cnt = &ILESB; break;
            case BLACK_KNIGHT: arr = SKOCC; cnt = &ILESC; break;
            case WHITE_PAWN: arr = PIONB; cnt = &ILEPB; break;
            case BLACK_PAWN: arr = PIONC; cnt = &ILEPC; break;
            case WHITE_KING: KROLB = static_cast<sbyte>(idx); break;
            case BLACK_KING: KROLC = static_cast<sbyte>(idx); break;
            default: break;
        }
        if (arr) arr[(*cnt)++] = static_cast<sbyte>(idx);
    };
    // Sets the list order: minor pieces, queens and rooks, pawns, king, each pass in TAB order.
    // Repeated codes only fill the row. From the starting position each king gets index 15.
    static const sbyte passes[4][4] = {
        {BLACK_BISHOP, BLACK_KNIGHT, WHITE_BISHOP, WHITE_KNIGHT}, {BLACK_QUEEN, BLACK_ROOK, WHITE_QUEEN, WHITE_ROOK}, {BLACK_PAWN, WHITE_PAWN, BLACK_PAWN, WHITE_PAWN}, {BLACK_KING, WHITE_KING, BLACK_KING, WHITE_KING}};
    for (const auto& pass : passes) {
        for (int n = 0; n < 64; n++) {
            const sbyte s = TAB[n];
            const sbyte v = PL[s];
            if (v != EMPTY && (v == pass[0] || v == pass[1] || v == pass[2] || v == pass[3])) {
                add(v, s);
            }
        }
    }
    // These counts bound the list copies and capture searches of the make-move routines; a capture
    // zeroes its entry and leaves the count alone.
    ILB = static_cast<sbyte>(nb);
    ILC = static_cast<sbyte>(nc);
}

}  // namespace drako
