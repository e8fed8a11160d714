// The game loop: one full move per pass, with the take-back offered after it.
#include <cstring>
#include <string>

#include "console/BIB1.h"
#include "eval/OCENAPOZ.h"
#include "search/OBLIC7.h"

namespace drako {

namespace {

// The sanitized build checks the game position after every turn and ends
// abnormally, with what is wrong, at the first fault.
void check_position([[maybe_unused]] const char* turn) {
#if DRAKO_CHECK_POSITIONS
    if (const char* fault = position_fault(Stage::Played))
        con::backend().terminate(3, (std::string("drakomiltun: unsound position after ") + turn +
                                     ": " + fault).c_str());
#endif
}

// A person's move is written into the game without a redraw: the board is
// drawn again where it stands, the cursor and colours left as they were.
void redraw_board() {
    const con::Screen& s = con::screen();
    const int x = s.x, y = s.y, attr = s.attr;
    WYSWIETL(PL);
    con::gotoxy(x, y);
    con::textattr(attr);
}

}  // namespace

// One full move: phase, rebuild, board and evaluation line, white's turn,
// rebuild and board again, black's turn; a game whose first turn is black's
// begins with a pass of black's turn alone. Then 'p' puts the board (alone)
// back to where this pass began, and takes its moves off the record. The
// prompt shows the board after black's move (a computer's statistics make
// way for it) and counts only a key pressed once it is shown.
void game_pass(char biale, char czarne, bool black_only) {
    sbyte plzap[100];
    std::memcpy(plzap, PL, sizeof plzap);
    const std::size_t recorded = game_moves().size();
    wstawstan();
    skroctablice();
    con::clrscr();
    WYSWIETL(PL);
    if (!black_only) {
        con::printf("ocena:%d", OCPOZ(PL, BP, CP));
        if (biale == 'k') ruchkomputerbiale();
        else ruchczlowiekbiale();
        check_position("white's turn");
        skroctablice();
        con::clrscr();
        WYSWIETL(PL);
    }
    if (czarne == 'k') ruchkomputerczarne();
    else ruchczlowiekczarne();
    check_position("black's turn");
    R += 1;
    if (czarne == 'k') {
        con::clrscr();
        WYSWIETL(PL);
        con::gotoxy(1, 44);
    } else {
        redraw_board();
    }
    con::printf("\n space-dalej p-powtorz ruch");
    con::discard_keys();
    if (con::getch() == 'p') {
        std::memcpy(PL, plzap, sizeof plzap);
        game_moves().resize(recorded);
    }
}

}  // namespace drako
