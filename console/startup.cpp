// The title screen and the set-up dialogue: who plays each side and how many
// minutes the computer may think.
#include <climits>

#include "console/BIB1.h"

namespace drako {

namespace {

// One side's question after its heading: waits for c or k (nothing else is
// echoed) and, for the computer, takes one more key and then the minutes.
char side_key(long* minutes) {
    int k;
    do k = con::getch();
    while (k != 'c' && k != 'k');
    con::putch(k);
    if (k == 'k') {
        con::getch();
        con::printf("\n minut do namyslu?\n");
        con::scanf("%d", minutes);
    }
    return static_cast<char>(k);
}

// Minutes to seconds, held at the limits of a long rather than wrapping.
long to_seconds(long minutes) {
    if (minutes > LONG_MAX / 60) return LONG_MAX / 60 * 60;
    if (minutes < LONG_MIN / 60) return LONG_MIN / 60 * 60;
    return minutes * 60;
}

}  // namespace

// The title line, our two credit lines and, when there is one, a note such
// as why the standard position is being played.
void title(const char* note) {
    con::printf("          D R A K O M I L T U N \n");
    con::printf("  a chess program for the text console\n");
    con::printf("  moves are typed as two squares, e.g. e2e4\n");
    if (note) con::printf("%s\n", note);
}

// Asks for both sides until the answers are confirmed (anything but n), then
// starts the move count and turns the budgets into seconds.
void dialogue(char* biale, char* czarne) {
    for (;;) {
        con::printf("biale c-czlowiek k-komputer\n");
        *biale = side_key(&TB);
        con::printf("\nczarne  c-czlowiek k-komputer\n");
        *czarne = side_key(&TC);
        con::printf("\nczy dane poprawne t/n?");
        if (con::getch() != 'n') break;
    }
    R = 0;
    TB = to_seconds(TB);
    TC = to_seconds(TC);
}

}  // namespace drako
