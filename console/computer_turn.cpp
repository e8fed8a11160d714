// The computer turn's screen and keys: the depth line, each candidate as it
// is searched, the mark, the blinking board, the statistics and a new budget.
#include <cstdio>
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

// Row 50 is the last; a list longer than the screen keeps it for the rest.
constexpr int LAST_ROW = con::HEIGHT;

// Prints each root move at column 60 of row entry + 1 as it is searched,
// then its score. When the entries would run past the last row, rows 1 to 49
// show entries 0 to 48 and the last row the others: each in turn as it is
// searched, with the count so far to its left; after the search, the count
// alone, or with the chosen move and its score when that is one of them. So
// the screen never scrolls and its one star is beside the move played.
struct ScreenObserver : TurnObserver {
    bool white;
    bool overflow = false;  // more entries than rows
    int beyond = 0;         // entries searched on the last row
    sbyte x1s[MAX_MOVES + 2], x2s[MAX_MOVES + 2];
    int scores[MAX_MOVES + 2];
    explicit ScreenObserver(bool w) : white(w) {}

    int row(int entry) const { return overflow && entry + 1 >= LAST_ROW ? LAST_ROW : entry + 1; }
    void show_move(sbyte x1, sbyte x2) const {
        if (white) wyswietlruchb(PL, BP, x1, x2);
        else wyswietlruchc(PL, CP, x1, x2);
    }
    // "poza ekranem: N" (off the screen), ending at column 58.
    void show_beyond() const {
        char text[32];
        const int n = std::snprintf(text, sizeof text, "poza ekranem: %d", beyond);
        con::gotoxy(59 - n, LAST_ROW);
        con::printf("%s", text);
    }

    long clock() override { return CZAS(); }
    void depth(sbyte n) override {
        con::gotoxy(1, 44);
        con::printf(white ? " BK N=%d " : " CZARNE N=%d ", n);
    }
    void begin(int entry, sbyte x1, sbyte x2) override {
        x1s[entry] = x1;
        x2s[entry] = x2;
        if (row(entry) == LAST_ROW && overflow) {
            beyond++;
            show_beyond();
        }
        con::gotoxy(60, row(entry));
        show_move(x1, x2);
    }
    void end(int entry, int score) override {
        scores[entry] = score;
        con::printf(" = %d  ", score);
        con::refresh();  // a long search shows its progress
    }
    void ordered(int count) override {
        // The last entry, count + 1, would stand on row count + 2.
        overflow = count + 2 > LAST_ROW;
        if (count == -1) con::printf("SZACH MAT!");
        if (count == 0) con::printf("PAT!");
        con::refresh();
    }
    // The chosen move gets its star; with nothing played there is none.
    void chosen(int p) override {
        if (overflow) {
            con::gotoxy(60, LAST_ROW);
            for (int col = 60; col < con::WIDTH; col++) con::putch(' ');  // column 80 would wrap
            if (p + 1 >= LAST_ROW) {
                con::gotoxy(60, LAST_ROW);
                show_move(x1s[p], x2s[p]);
                con::printf(" = %d  ", scores[p]);
            }
        }
        if (p < 0) return;
        con::gotoxy(76, row(p));
        con::putch('*');
    }
};

unsigned long ul(long v) { return static_cast<unsigned long>(v); }

// A turn that found nothing to play ends the game, its SZACH MAT! or PAT!
// left on the screen beside the depth line; otherwise the move played goes
// on the game's record.
void record_root(const RootSearch& rs, bool white) {
    if (rs.p < 0) end_game(rs.count == -1 ? GameEnd::Mate : GameEnd::NoMove, white);
    const Entry* list = white ? BP : CP;
    const int home = white ? 15 : 85;
    if (rs.p < 2) log_move(static_cast<sbyte>(home), static_cast<sbyte>(home + (rs.p == 0 ? 2 : -2)));
    else log_move(list[rs.ru[rs.p][0]][1], rs.ru[rs.p][1]);
}

// Shows the old and the new position in turn until a key is pressed; each
// kbhit shows the screen and waits a moment. Keys typed during the search
// do not count: only one pressed while the board blinks ends it.
void blink(const sbyte* child) {
    con::discard_keys();
    for (;;) {
        WYSWIETL(PL);
        if (con::kbhit()) break;
        WYSWIETL(child);
        if (con::kbhit()) break;
    }
    con::getch();
}

// The statistics are on the screen; a key typed before them does not count.
void read_budget(long* budget) {
    con::discard_keys();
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
    record_root(ROOT_B, true);
    blink(m.npl);
    con::clrscr();
    con::cprintf(" B I A L E \n");
    con::cprintf("\n\r czas : %lu L : %lu", ul(m.t), ul(L));
    con::cprintf("\n\r stan %d L1 : %lu L2 : %lu ", STANB, ul(L1), ul(L2));
    con::cprintf("\n\r czas do namyslu %lu", ul(TB));
    con::cprintf("\n\r t1:%ld t2:%ld", m.lim.t1, m.lim.t2);  // negative for a negative budget
    con::cprintf("\n\r t-zmiana czasu\n\r");
    read_budget(&TB);
    play_child_b(m.npl, m.nbp, m.ncp, m.nwyj);
}

// Black's twin; its statistics read differently.
void ruchkomputerczarne() {
    ComputerMove m;
    ScreenObserver obs(false);
    think_c(m, obs);
    record_root(ROOT_C, false);
    blink(m.npl);
    con::clrscr();
    con::cprintf(" C Z A R N E \n");
    con::cprintf("czas : %lu L : %lu stan : %d L1 : %lu L2 : %lu", ul(m.t), ul(L), STANC, ul(L1),
                 ul(L2));
    con::cprintf("\n\r czas do namyslu %lu", ul(TC));
    con::cprintf("\n\r t1:%ld t2:%ld", m.lim.t1, m.lim.t2);  // negative for a negative budget
    con::cprintf("\n\r t-zmiana czasu\n\r");
    read_budget(&TC);
    play_child_c(m.npl, m.nbp, m.ncp, m.nwyj);
}

}  // namespace drako
