// The console: an 80x50 character screen with colour attributes and one
// cursor shared by console and standard output, the keyboard, the clock; and
// on top of it the board display, the move notation and the human turn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "position/INIC2.h"

namespace drako {

namespace con {

constexpr int WIDTH = 80;
constexpr int HEIGHT = 50;
constexpr std::uint8_t INITIAL_ATTR = 7;  // light grey on black

struct Cell {
    char ch = ' ';
    std::uint8_t attr = INITIAL_ATTR;  // background * 16 + foreground
};

// The in-memory screen every output operation writes to.
struct Screen {
    Cell cell[HEIGHT][WIDTH];  // [row - 1][column - 1]
    int x = 1, y = 1;          // cursor, counted from 1
    std::uint8_t attr = INITIAL_ATTR;
    long scrolls = 0;          // how often the screen has scrolled up

    const Cell& at(int col, int row) const { return cell[row - 1][col - 1]; }
    // The characters of one row, columns from..to inclusive.
    std::string text(int row, int from = 1, int to = WIDTH) const;
};

Screen& screen();

// Where the screen is shown and keys come from: the terminal, or a script in
// tests.
struct Time;

class Backend {
public:
    virtual ~Backend() = default;
    // Show the screen as it is now.
    virtual void present(const Screen& s) = 0;
    // Waits up to timeout_ms (negative: without limit) for a key; returns its
    // code, or -1 when none came in time.
    virtual int read_key(int timeout_ms) = 0;
    // Throws away the keys typed so far, so that only a key pressed after
    // the prompt now shown answers it.
    virtual void discard_keys() {}
    // Shows the screen now if that needs no waiting (progress during a long
    // search); scripts see only what is shown while waiting for a key.
    virtual void update(const Screen& s) { (void)s; }
    virtual void beep() {}
    // Fills t and returns true when the backend keeps its own clock (tests);
    // otherwise the system clock tells the time.
    virtual bool clock(Time* t) { (void)t; return false; }
    // Leaves the process: restores whatever was changed, prints message (if
    // any) on the error output and exits with status.
    [[noreturn]] virtual void terminate(int status, const char* message) = 0;
    // The program's normal end: restores whatever was changed, prints report
    // on standard output and exits with status 0.
    [[noreturn]] virtual void finish(const std::string& report) = 0;
};

void set_backend(Backend* b);  // nullptr: a backend that discards output and has no keys
Backend& backend();
// The key that kbhit saw and getch has not yet taken; -1 for none.
int& pending_key();

// What a backend's terminate throws where leaving the process is not wanted
// (tests, the discarding backend); main turns it into the exit status.
struct Exit {
    int status;
};

// ---- the console operations ----
void textmode(int mode);
void clrscr();
void gotoxy(int x, int y);
void textcolor(int c);
void textbackground(int c);
void textattr(int a);
void putch(int ch);
int cprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Reads a decimal integer typed with echo and ended by Enter into *v; a line
// that is not a whole number that fits is read again at the same place.
int scanf(const char* fmt, long* v);
int getch();
int kbhit();
// Throws away every key typed so far and shows the screen: the prompt on it
// is answered only by a key pressed from now on.
void discard_keys();
// Shows the screen as it is, without waiting for anything.
void refresh();
struct Time {
    int hour, minute, second, hund;
};
void gettime(Time* t);
[[noreturn]] void abort();
// Ends the game normally: the terminal put back, report on standard output,
// status 0.
[[noreturn]] void finish(const std::string& report);

}  // namespace con

// ---- board display ----
extern const unsigned char nic[5], krol[5], pion[5], kon[5], goniec[5], wieza[5], hetman[5];
void wstaw(const unsigned char* co, int x, int y, int k1, int k2);
void WYSWIETL(const sbyte* pl);

// ---- move notation: 7 characters at the cursor; x2 -1/-2 castling ----
void move_text(const sbyte* pl, const Entry* list, sbyte x1, sbyte x2, char out[8]);
void wyswietlruchb(const sbyte* pl, const Entry* bp, sbyte x1, sbyte x2);
void wyswietlruchc(const sbyte* pl, const Entry* cp, sbyte x1, sbyte x2);

// ---- human turn ----
// The two numbers of the human turn's time dialogue (`t`): kept, used by
// nothing else.
extern long T1, T2;
void pobor(sbyte* a, sbyte* b);
void ruchczlowiekbiale();
void ruchczlowiekczarne();

// ---- computer turn: the search with its screen and keys ----
// Hundredths of a second since the previous call.
long CZAS();
void ruchkomputerbiale();
void ruchkomputerczarne();

// ---- the game's record, for the report at its end ----
// How a game ended: a side could take the enemy king, a side had no move at
// all, or a person quit.
enum class GameEnd { Mate, NoMove, Quit };

// The game from its start: the position it started from, whose turn came
// first, who played each side ('c' a person, 'k' the computer) and the moves
// played, white's and black's in turn from the first turn, in coordinate
// notation (e2e4; castling as the king's move, e1g1). A take-back removes
// its full move.
struct GameLog {
    sbyte start[100];
    sbyte start_wyj[4];
    bool black_first = false;
    char biale = 'c', czarne = 'c';
    std::vector<std::string> moves;
};
GameLog& game_log();
// Starts the record from the game position as it is now.
void start_log(char biale, char czarne, bool black_first);
std::vector<std::string>& game_moves();
// Records the move from -> to.
void log_move(sbyte from, sbyte to);
// The report: the position in the layout of a position file (with the side
// to move when it is black), the moves numbered by full move
// (1. e2e4 e7e5 2. ...), the result line, then the game as PGN. white tells
// whose turn it was when the game ended.
std::string game_report(GameEnd how, bool white);
// The game as PGN: the seven tags (then SetUp and FEN when it did not start
// from the standard position), the moves in SAN, the result. A move that the
// rules of chess forbid ends the movetext before it with a comment. A game
// from a position that chess cannot set up gets a line saying why instead.
std::string game_pgn(const GameLog& g, GameEnd how, bool white, const std::string& date,
                     const std::string& white_name, const std::string& black_name);
// Shows that the game is over (the message stays on the screen), waits for
// a key pressed from now on, and ends the program normally with the report.
[[noreturn]] void end_game(GameEnd how, bool white);

// The console's state as at start-up: a blank screen, no backend, no key
// waiting, an empty game record.
void reset_console();

// ---- start-up and game loop ----
// The title lines, then note (if not null) on a line of its own.
void title(const char* note);
// The set-up dialogue; sets biale, czarne, TB, TC (in seconds) and R.
void dialogue(char* biale, char* czarne);
// One full move of the game loop; black_only: the pass of a game whose
// first turn is black's.
void game_pass(char biale, char czarne, bool black_only = false);

}  // namespace drako
