// Piece-list rebuild, piece values and the material sum.
#include "INIC2.h"

namespace drako {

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
    for (int i = 0; i < 16; i++) {
        BP[i][0] = BP[i][1] = static_cast<sbyte>(253);
        CP[i][0] = CP[i][1] = static_cast<sbyte>(253);
    }
    for (int s = 0; s <= 9; s++) PL[s] = OFF;
    for (int s = 10; s <= 90; s += 10) PL[s] = OFF;
    for (int s = 19; s <= 99; s += 10) PL[s] = OFF;
    ILEHB = ILEHC = ILEWB = ILEWC = ILEGB = ILEGC = ILESB = ILESC = ILEPB = ILEPC = 0;

    const int m = OCENAMAT(PL);
    const int b = -m / 100;
    WART[WK] = 10000;        WART[BK] = -10000;
    WART[WP] = 100 + b;      WART[BPAWN] = -100 - b;
    WART[WN] = 300 + 2 * b;  WART[BN] = -300 - 2 * b;
    WART[WB] = 310 + 2 * b;  WART[BB] = -310 - 2 * b;
    WART[WR] = 500 + 3 * b;  WART[BR] = -500 - 3 * b;
    WART[WQ] = 900 + 5 * b;  WART[BQ] = -900 - 5 * b;

    int nb = 0, nc = 0;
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
            case WQ: arr = HETMB; cnt = &ILEHB; break;
            case BQ: arr = HETMC; cnt = &ILEHC; break;
            case WR: arr = WIEZB; cnt = &ILEWB; break;
            case BR: arr = WIEZC; cnt = &ILEWC; break;
            case WB: arr = GONIB; cnt = &ILEGB; break;
            case BB: arr = GONIC; cnt = &ILEGC; break;
            case WN: arr = SKOCB; cnt = &ILESB; break;
            case BN: arr = SKOCC; cnt = &ILESC; break;
            case WP: arr = PIONB; cnt = &ILEPB; break;
            case BPAWN: arr = PIONC; cnt = &ILEPC; break;
            case WK: KROLB = static_cast<sbyte>(idx); break;
            case BK: KROLC = static_cast<sbyte>(idx); break;
            default: break;
        }
        if (arr) arr[(*cnt)++] = static_cast<sbyte>(idx);
    };
    static const sbyte passes[4][4] = {
        {BB, BN, WB, WN}, {BQ, BR, WQ, WR}, {BPAWN, WP, BPAWN, WP}, {BK, WK, BK, WK}};
    for (const auto& pass : passes) {
        for (int n = 0; n < 64; n++) {
            const sbyte s = TAB[n];
            const sbyte v = PL[s];
            if (v != EMPTY && (v == pass[0] || v == pass[1] || v == pass[2] || v == pass[3])) {
                add(v, s);
            }
        }
    }
    ILB = static_cast<sbyte>(nb);
    ILC = static_cast<sbyte>(nc);
}

}  // namespace drako
