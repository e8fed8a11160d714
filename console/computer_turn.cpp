// The computer turn's screen and keys: the depth line, each candidate as it
// is searched, the mark, the blinking board, the statistics and a new budget.
#include <cstdlib>

#include "console/BIB1.h"
#include "search/OBLIC7.h"

namespace drako {

long CZAS() {
    static long t1 = 0;
    con::Time t;
    con::gettime(&t);
    const long now = t.hour * 360000L + t.minute * 6000L + t.second * 100L + t.hund;
    const long r = std::labs(now - t1);
    t1 = now;
    return r;
}

namespace {

// Prints each root move at column 60 as it is searched, then its score.
struct ScreenObserver : TurnObserver {
    bool white;
    explicit ScreenObserver(bool w) : white(w) {}
    long clock() override { return CZAS(); }
    void depth(sbyte n) override {
        con::gotoxy(1, 44);
        con::printf(white ? " BK N=%d " : " CZARNE N=%d ", n);
    }
    void begin(int entry, sbyte x1, sbyte x2) override {
        con::gotoxy(60, entry + 1);
        if (white) wyswietlruchb(PL, BP, x1, x2);
        else wyswietlruchc(PL, CP, x1, x2);
    }
    void end(int, int score) override {
        con::printf(" = %d  ", score);
        con::refresh();  // a long search shows its progress
    }
    void ordered(int count) override {
        if (count == -1) con::printf("SZACH MAT!");
        if (count == 0) con::printf("PAT!");
        con::refresh();
    }
    // The chosen move gets its star; with nothing played there is none.
    void chosen(int p) override {
        if (p < 0) return;
        con::gotoxy(76, p + 1);
        con::putch('*');
    }
};

unsigned long ul(long v) { return static_cast<unsigned long>(v); }

// Shows the old and the new position in turn until a key is pressed; each
// kbhit shows the screen and waits a moment.
void blink(const sbyte* child) {
    for (;;) {
        WYSWIETL(PL);
        if (con::kbhit()) break;
        WYSWIETL(child);
        if (con::kbhit()) break;
    }
    con::getch();
}

void read_budget(long* budget) {
    if (con::getch() == 't') {
        con::scanf("%d", budget);
        *budget *= 60;
    }
}

}  // namespace

// White's computer move: the search with its screen, blinking, statistics,
// budget, write-back and castling rights.
void ruchkomputerbiale() {
    ComputerMove m;
    ScreenObserver obs(true);
    think_b(m, obs);
    blink(m.npl);
    con::clrscr();
    con::cprintf(" B I A L E \n");
    con::cprintf("\n\r czas : %lu L : %lu", ul(m.t), ul(L));
    con::cprintf("\n\r stan %d L1 : %lu L2 : %lu ", STANB, ul(L1), ul(L2));
    con::cprintf("\n\r czas do namyslu %lu", ul(TB));
    con::cprintf("\n\r t1:%lu t2:%lu", ul(m.lim.t1), ul(m.lim.t2));
    con::cprintf("\n\r t-zmiana czasu\n\r");
    read_budget(&TB);
    play_child_b(m.npl, m.nbp, m.ncp, m.nwyj);
}

// Black's twin; its statistics read differently.
void ruchkomputerczarne() {
    ComputerMove m;
    ScreenObserver obs(false);
    think_c(m, obs);
    blink(m.npl);
    con::clrscr();
    con::cprintf(" C Z A R N E \n");
    con::cprintf("czas : %lu L : %lu stan : %d L1 : %lu L2 : %lu", ul(m.t), ul(L), STANC, ul(L1),
                 ul(L2));
    con::cprintf("\n\r czas do namyslu %lu", ul(TC));
    con::cprintf("\n\r t1:%lu t2:%lu", ul(m.lim.t1), ul(m.lim.t2));
    con::cprintf("\n\r t-zmiana czasu\n\r");
    read_budget(&TC);
    play_child_c(m.npl, m.nbp, m.ncp, m.nwyj);
}

}  // namespace drako
