// The computer turn on the game position, with its screen, its keys and the
// clock that adapts the side's depth to the time its search took.
#include <cstdlib>

#include "console/BIB1.h"
#include "search/OBLIC7.h"

namespace drako {

sbyte NB = 6;
RootSearch ROOT_B, ROOT_C;
sbyte NC = 5;

TimeLimits time_limits(long budget) {
    long s;
    if (R <= 40) s = budget / 50;
    else if (R <= 60) s = budget / 60;
    else if (R <= 80) s = budget / 70;
    else s = budget / 80;
    const long t1 = s / 6 + 1;
    return {t1, 10 * t1};
}

namespace {

// Depth beyond what the killer tables serve is never searched.
sbyte capped(int n) {
    if (R < 30 && n > 8) n = 8;
    if (n > MAX_PLY) n = MAX_PLY;
    return static_cast<sbyte>(n);
}

}  // namespace

sbyte next_depth_b(sbyte n, long t, const TimeLimits& lim) {
    int d = n;
    if (t >= lim.t2) d--;
    if (t < lim.t1) d++;
    return capped(d);
}

sbyte next_depth_c(sbyte n, long t, const TimeLimits& lim) {
    int d = n;
    if (t > lim.t2) d--;
    if (t <= lim.t1) d++;
    return capped(d);
}

void spend(long* budget, sbyte* n, long t) {
    *budget -= t;
    if (*budget < 0) {
        *n = 6;
        *budget = 0;
    }
}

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
struct ScreenObserver : RootObserver {
    bool white;
    explicit ScreenObserver(bool w) : white(w) {}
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
};

unsigned long ul(long v) { return static_cast<unsigned long>(v); }

// The chosen move gets its star; with nothing played there is none.
void mark(int p) {
    if (p < 0) return;
    con::gotoxy(76, p + 1);
    con::putch('*');
}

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

// White's computer move: search, mark, adapt the depth, blink, statistics,
// budget, write-back and castling rights.
void ruchkomputerbiale() {
    const TimeLimits lim = time_limits(TB);
    CZAS();
    con::gotoxy(1, 44);
    con::printf(" BK N=%d ", NB);
    RootSearch& rs = ROOT_B;
    ScreenObserver obs(true);
    root_search_b(NB, rs, &obs);
    long t = CZAS();
    mark(rs.p);
    t /= 100;
    NB = next_depth_b(NB, t, lim);
    spend(&TB, &NB, t);
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    root_child_b(rs, rs.p, npl, nbp, ncp, nwyj);
    blink(npl);
    con::clrscr();
    con::cprintf(" B I A L E \n");
    con::cprintf("\n\r czas : %lu L : %lu", ul(t), ul(L));
    con::cprintf("\n\r stan %d L1 : %lu L2 : %lu ", STANB, ul(L1), ul(L2));
    con::cprintf("\n\r czas do namyslu %lu", ul(TB));
    con::cprintf("\n\r t1:%lu t2:%lu", ul(lim.t1), ul(lim.t2));
    con::cprintf("\n\r t-zmiana czasu\n\r");
    read_budget(&TB);
    play_child_b(npl, nbp, ncp, nwyj);
}

// Black's twin; its depth adapts with other comparisons and its statistics
// read differently.
void ruchkomputerczarne() {
    const TimeLimits lim = time_limits(TC);
    CZAS();
    con::gotoxy(1, 44);
    con::printf(" CZARNE N=%d ", NC);
    RootSearch& rs = ROOT_C;
    ScreenObserver obs(false);
    root_search_c(NC, rs, &obs);
    long t = CZAS();
    mark(rs.p);
    t /= 100;
    NC = next_depth_c(NC, t, lim);
    spend(&TC, &NC, t);
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    root_child_c(rs, rs.p, npl, nbp, ncp, nwyj);
    blink(npl);
    con::clrscr();
    con::cprintf(" C Z A R N E \n");
    con::cprintf("czas : %lu L : %lu stan : %d L1 : %lu L2 : %lu", ul(t), ul(L), STANC, ul(L1),
                 ul(L2));
    con::cprintf("\n\r czas do namyslu %lu", ul(TC));
    con::cprintf("\n\r t1:%lu t2:%lu", ul(lim.t1), ul(lim.t2));
    con::cprintf("\n\r t-zmiana czasu\n\r");
    read_budget(&TC);
    play_child_c(npl, nbp, ncp, nwyj);
}

}  // namespace drako
