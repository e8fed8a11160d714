// Definitions of the shared global state.
#include "INIC2.h"

#include <cstring>

namespace drako {

// Holds the one game position that the loader, the list rebuild and the make-move routines share:
// a framed board, a piece list per side, and the indexes, counts and values that go with them.
sbyte PL[100];
Entry BP[16];
Entry CP[16];
sbyte WYJ[4];
sbyte ILB, ILC;
sbyte KROLB, KROLC;
sbyte HETMB[16], HETMC[16], WIEZB[16], WIEZC[16], GONIB[16], GONIC[16];
sbyte SKOCB[16], SKOCC[16], PIONB[16], PIONC[16];
sbyte ILEHB, ILEHC, ILEWB, ILEWC, ILEGB, ILEGC, ILESB, ILESC, ILEPB, ILEPC;
int WART[22];
sbyte STANB, STANC;
long TB, TC;
int R;

const char* const START_POSITION =
    "wsghkgsw\n"
    "pppppppp\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "PPPPPPPP\n"
    "WSGHKGSW\n"
    "3 3 -1 -1\n";

void reset_state() {
    build_step_tables();
    // The whole board becomes frame first and TAB's 64 squares are then opened, so the other 36
    // cells stay OFF.
    std::memset(PL, OFF, sizeof PL);
    for (int i = 0; i < 64; i++) PL[TAB[i]] = EMPTY;
    std::memset(BP, 0, sizeof BP);
    std::memset(CP, 0, sizeof CP);
    std::memset(WYJ, 0, sizeof WYJ);
    ILB = ILC = KROLB = KROLC = 0;
    ILEHB = ILEHC = ILEWB = ILEWC = ILEGB = ILEGC = ILESB = ILESC = ILEPB = ILEPC = 0;
    // With zero values the first skroctablice measures a balance of 0 and sets unscaled values, a
    // pawn at 100.
    clear_piece_values();
    STANB = STANC = 0;
    TB = TC = 0;
    R = 0;
}

}  // namespace drako
