// The terminal backend over ncursesw. The in-memory screen is copied to the
// terminal cell by cell (only what changed), in the 16 text colours, with the
// old code page's characters shown as their Unicode equivalents.
#include "console/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <langinfo.h>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

namespace drako::con {

namespace {

// ---- restoring the terminal, also from signal handlers --------------------

termios saved_termios;
bool have_termios = false;
// Terminfo strings that undo what curses set up, fetched at start so the
// signal handler only needs write().
char undo_seq[512];
std::size_t undo_len = 0;

// Appends one terminfo capability to the undo sequence.
void add_undo(const char* cap) {
    char* s = tigetstr(const_cast<char*>(cap));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
    const std::size_t n = std::strlen(s);
    if (undo_len + n >= sizeof undo_seq) return;
    std::memcpy(undo_seq + undo_len, s, n);
    undo_len += n;
}

const char INPUT_ENDED[] = "drakomiltun: the terminal input has ended";

// Whether the main thread is waiting for a key; such a wait notices a
// hang-up by itself.
std::atomic<bool> waiting_for_key{false};

// The terminal the screen is drawn on (standard output, or the controlling
// terminal when standard output takes the report).
int screen_fd = STDOUT_FILENO;

// Writes as much of n bytes as the descriptor takes within about wait_ms
// (0: without waiting at all), so a terminal whose output was stopped
// (Ctrl-S) cannot hold a way out; the descriptor's flags are put back after.
// Async-signal-safe. Returns whether all was written.
bool write_now(int fd, const char* s, std::size_t n, int wait_ms = 0) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    std::size_t done = 0;
    for (int waits = 0; done < n;) {
        const ssize_t w = write(fd, s + done, n - done);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w == 0 || errno != EAGAIN || waits * 20 >= wait_ms) break;
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, 20);
        waits++;
    }
    if (flags >= 0) fcntl(fd, F_SETFL, flags);
    return done == n;
}

// Writes the bytes that undo curses' set-up. A terminal stopped with Ctrl-S
// passes nothing on until Ctrl-Q; turning its flow control off starts the
// output again, so the bytes (given a moment) reach it, and the modes are put
// back after: the program is leaving, and the terminal should be usable
// after it.
void write_undo() {
    const int saved = errno;
    termios now;
    const bool flow = tcgetattr(screen_fd, &now) == 0 && (now.c_iflag & IXON);
    if (flow) {
        termios off = now;
        off.c_iflag &= ~static_cast<tcflag_t>(IXON);
        tcsetattr(screen_fd, TCSANOW, &off);
    }
    write_now(screen_fd, undo_seq, undo_len, 500);
    if (flow) tcsetattr(screen_fd, TCSANOW, &now);
    errno = saved;
}

// Whether the terminal input has hung up (its terminal closed).
bool input_hung_up() {
    pollfd p{STDIN_FILENO, 0, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR));
}

// Async-signal-safe: puts the saved terminal modes back and leaves the
// alternate screen, then exits with 128 + the signal. A terminal closed
// while a key is awaited ends the program as the end of its input does,
// whether the hang-up signal came (the program leads its session) or the
// wait saw the input end (it runs under a shell that does).
void on_fatal_signal(int signo) {
    if (have_termios) tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
    write_undo();
    if (signo == SIGHUP && waiting_for_key && input_hung_up()) {
        write_now(STDERR_FILENO, INPUT_ENDED, sizeof INPUT_ENDED - 1);
        write_now(STDERR_FILENO, "\n", 1);
        _exit(1);
    }
    _exit(128 + signo);
}

const int fatal_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Installs the handler for every signal that would end the program.
void catch_fatal_signals() {
    struct sigaction sa {};
    sa.sa_handler = on_fatal_signal;
    sigemptyset(&sa.sa_mask);
    for (int s : fatal_signals) sigaddset(&sa.sa_mask, s);
    for (int s : fatal_signals) sigaction(s, &sa, nullptr);
}

// Back to the default actions, once the terminal is being restored normally.
void release_fatal_signals() {
    for (int s : fatal_signals) signal(s, SIG_DFL);
}

// Marks a wait for a key for as long as it lasts.
struct KeyWait {
    KeyWait() { waiting_for_key = true; }
    ~KeyWait() { waiting_for_key = false; }
};

// Closing a terminal signals only its session leader, so a program started
// under a shell may never hear of it, and would find out only at its next
// wait for a key, which a long search can put off for hours. This thread
// sleeps until the terminal input hangs up and then, unless a key is being
// waited for, raises the hang-up signal itself. It asks poll for no events,
// so keys never wake it.
void* watch_hang_up(void*) {
    pollfd p{STDIN_FILENO, 0, 0};
    for (;;) {
        const int r = poll(&p, 1, -1);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 || (p.revents & POLLNVAL)) return nullptr;
        if (p.revents & (POLLHUP | POLLERR)) break;
    }
    if (!waiting_for_key) kill(getpid(), SIGHUP);
    return nullptr;
}

// Starts the watcher with every signal blocked in it, so the handlers keep
// running on the main thread.
void start_hang_up_watch() {
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attr, 64 * 1024);
    pthread_t watcher;
    pthread_create(&watcher, &attr, watch_hang_up, nullptr);
    pthread_attr_destroy(&attr);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// ---- characters and colours -----------------------------------------------

// The old code page: Unicode for every byte value. 0 and the ASCII range map
// to themselves (0 as a blank).
const wchar_t cp437_low[32] = {
    L' ',    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
const wchar_t cp437_high[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// What to show for one screen byte; without a UTF-8 locale only ASCII is
// safe, so everything else becomes a stand-in.
wchar_t glyph(char ch, bool utf8) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 32 && c < 127) return c;
    if (!utf8) return c == 0 ? L' ' : L'?';
    if (c < 32) return cp437_low[c];
    if (c == 127) return 0x2302;
    return cp437_high[c - 128];
}

// The old colour order (black, blue, green, cyan, red, magenta, brown, grey)
// in curses numbering.
const short curses_colour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum class Palette { None, Eight, Sixteen };

}  // namespace

// How light each of the eight colours looks, darkest 0: black, blue, red,
// magenta, green, cyan, brown, grey.
constexpr int LIGHTNESS[8] = {0, 1, 4, 5, 2, 3, 6, 7};

MonoLook mono_look(std::uint8_t a, char ch) {
    const int fg = a & 0x0F, bg = (a >> 4) & 0x07;
    const bool blank = ch == ' ' || ch == 0;
    const bool reverse = blank ? LIGHTNESS[bg] >= 5 : LIGHTNESS[bg] > LIGHTNESS[fg & 7];
    return {reverse, !blank && (fg & 8) != 0};
}

namespace {

// ---- the backend --------------------------------------------------------

class TerminalBackend : public Backend {
public:
    void start(int fd);
    void present(const Screen& s) override;
    void update(const Screen& s) override;
    int read_key(int timeout_ms) override;
    void discard_keys() override;
    void beep() override { ::beep(); }
    [[noreturn]] void terminate(int status, const char* message) override;
    [[noreturn]] void finish(const std::string& report) override;

private:
    Palette palette_ = Palette::None;
    bool spare_pairs_ = true;  // more colour pairs than combinations
    bool utf8_ = false;
    bool drawn_ = false;  // shown_ holds what is on the terminal
    bool notice_ = false;  // the too-small notice is up instead
    Cell shown_[HEIGHT][WIDTH];
    Screen last_;  // the screen of the last present, redrawn after a resize

    bool large_enough() const { return LINES >= HEIGHT && COLS >= WIDTH; }
    void setup_colours();
    attr_t attributes(std::uint8_t a, char ch, short* pair) const;
    short pair_number(int n) const;
    void draw(const Screen& s);
    void show_notice();
    void wait_until_large_enough();
    void resized();
    int after_empty_read(bool early);
    int after_escape();
    int after_byte(int c);
    void restore();
    [[noreturn]] void hang_up();
};

TerminalBackend terminal;

// Sets up curses on the terminal fd, colours and the signal handlers.
void TerminalBackend::start(int fd) {
    screen_fd = fd;
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    // The description is looked at before curses starts, so a terminal that
    // cannot be used is refused before anything is drawn (and before curses
    // allocates what a failed start would leave behind).
    const char* term = std::getenv("TERM");
    int found = 0;
    const char* why = nullptr;
    if (setupterm(nullptr, fd, &found) != OK) {
        why = "";
    } else {
        const char* cup = tigetstr(const_cast<char*>("cup"));
        if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) why = ": it has no cursor addressing";
        del_curterm(cur_term);
    }
    have_termios = tcgetattr(STDIN_FILENO, &saved_termios) == 0;
    std::FILE* out = fd == STDOUT_FILENO ? stdout : fdopen(fd, "w");
    if (why == nullptr && (out == nullptr || newterm(nullptr, out, stdin) == nullptr)) why = "";
    if (why != nullptr) {
        std::fprintf(stderr, "drakomiltun: cannot use the terminal type \"%s\"%s\n", term ? term : "", why);
        std::exit(2);
    }
    add_undo("rmkx");
    add_undo("sgr0");
    add_undo("cnorm");
    add_undo("rmcup");
    catch_fatal_signals();  // after curses, so its own handlers do not stand in the way
    start_hang_up_watch();

    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(25);
    leaveok(stdscr, FALSE);
    setup_colours();
    curs_set(1);
}

// One pair per foreground and background where the terminal has 16 colours
// and room for the pairs; otherwise eight colours with bold for the bright
// ones.
void TerminalBackend::setup_colours() {
    if (!has_colors() || start_color() == ERR) return;
    int combos;
    if (COLORS >= 16 && COLOR_PAIRS >= 128) {
        palette_ = Palette::Sixteen;
        combos = 128;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        palette_ = Palette::Eight;
        combos = 64;
    } else {
        return;
    }
    // With exactly as many pairs as combinations, pair 0 (fixed by curses)
    // has to serve too: it is made light grey on black.
    spare_pairs_ = COLOR_PAIRS > combos;
    if (!spare_pairs_) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    const int fgs = palette_ == Palette::Sixteen ? 16 : 8;
    for (int bg = 0; bg < 8; bg++)
        for (int fg = 0; fg < fgs; fg++) {
            const short pair = pair_number(bg * fgs + fg);
            if (pair != 0)
                init_pair(pair, static_cast<short>(curses_colour[fg & 7] + (fg & 8)), curses_colour[bg]);
        }
}

// The pair of combination n (background * foregrounds + foreground). Without
// a spare pair, light grey on black (n = 7) takes pair 0 and black on black
// takes pair 7.
short TerminalBackend::pair_number(int n) const {
    if (spare_pairs_) return static_cast<short>(n + 1);
    if (n == 7) return 0;
    if (n == 0) return 7;
    return static_cast<short>(n);
}

// Curses attributes and colour pair for a text attribute.
attr_t TerminalBackend::attributes(std::uint8_t a, char ch, short* pair) const {
    const int fg = a & 0x0F, bg = (a >> 4) & 0x07;
    attr_t at = (a & 0x80) ? A_BLINK : A_NORMAL;
    switch (palette_) {
    case Palette::Sixteen: *pair = pair_number(bg * 16 + fg); break;
    case Palette::Eight:
        *pair = pair_number(bg * 8 + (fg & 7));
        if (fg & 8) at |= A_BOLD;
        break;
    case Palette::None: {
        *pair = 0;
        const MonoLook look = mono_look(a, ch);
        if (look.bold) at |= A_BOLD;
        if (look.reverse) at |= A_REVERSE;
        break;
    }
    }
    return at;
}

// Writes the cells that differ from what the terminal shows and places the
// cursor; after the notice, everything afresh.
void TerminalBackend::draw(const Screen& s) {
    if (notice_) {
        notice_ = false;
        curs_set(1);
        erase();
        drawn_ = false;
    }
    for (int r = 0; r < HEIGHT; r++)
        for (int c = 0; c < WIDTH; c++) {
            const Cell& cell = s.cell[r][c];
            if (drawn_ && shown_[r][c].ch == cell.ch && shown_[r][c].attr == cell.attr) continue;
            short pair = 0;
            const attr_t at = attributes(cell.attr, cell.ch, &pair);
            wchar_t wc[2] = {glyph(cell.ch, utf8_), L'\0'};
            cchar_t cc;
            setcchar(&cc, wc, at, pair, nullptr);
            mvwadd_wch(stdscr, r, c, &cc);
            shown_[r][c] = cell;
        }
    drawn_ = true;
    wmove(stdscr, s.y - 1, s.x - 1);
    wrefresh(stdscr);
}

// Shows the screen; a window too small for it gets a notice instead until it
// is made larger.
void TerminalBackend::present(const Screen& s) {
    last_ = s;
    if (!large_enough()) wait_until_large_enough();
    draw(s);
}

// A window too small shows the notice, also in the middle of a search.
void TerminalBackend::update(const Screen& s) {
    last_ = s;
    if (large_enough()) draw(s);
    else show_notice();
}

// Puts up the notice with the size needed in place of the screen.
void TerminalBackend::show_notice() {
    notice_ = true;
    drawn_ = false;
    attrset(A_NORMAL);
    erase();
    char line[128];
    std::snprintf(line, sizeof line, "drakomiltun needs a window of %dx%d, this one is %dx%d", WIDTH, HEIGHT,
                  COLS, LINES);
    // Broken into lines so a narrow window still shows all of it.
    const int len = static_cast<int>(std::strlen(line));
    const int width = COLS > 0 ? COLS : 1;
    for (int at = 0, row = 0; at < len && row < LINES; at += width, row++) mvaddnstr(row, 0, line + at, width);
    curs_set(0);
    wrefresh(stdscr);
}

// Tells the user the size needed and waits, discarding keys, until the
// window has it; then everything is drawn afresh.
void TerminalBackend::wait_until_large_enough() {
    const KeyWait waiting;
    while (!large_enough()) {
        show_notice();
        using clock = std::chrono::steady_clock;
        const auto before = clock::now();
        wtimeout(stdscr, 1000);
        if (wgetch(stdscr) == ERR)
            after_empty_read(std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - before)
                                 .count() < 500);
    }
    draw(last_);
}

// The window changed its size: the notice while it is too small, then the
// whole screen afresh.
void TerminalBackend::resized() {
    if (!large_enough()) {
        wait_until_large_enough();
    } else {
        erase();
        drawn_ = false;
        draw(last_);
    }
}

// After a read that gave nothing: a closed or failed input means nobody can
// ever answer, so the program ends instead of waiting or spinning. A read
// that failed long before its time was up (early) may be at an end of file,
// which only read() tells; a byte it finds after all is returned.
int TerminalBackend::after_empty_read(bool early) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return -1;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) hang_up();
    if (!early || !(p.revents & POLLIN)) return -1;
    unsigned char c;
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) hang_up();
    return n == 1 ? after_byte(c) : -1;
}

// An Esc with more input right behind it is the start of a key sequence the
// terminal description does not know (Alt with a key, a cursor key with a
// modifier under the wrong TERM). Reading it as Esc would quit the game, so
// the sequence is read to its end and the whole counts as one unknown key.
int TerminalBackend::after_escape() {
    wtimeout(stdscr, 0);
    int c = wgetch(stdscr);
    if (c == ERR) return 27;
    if (c == KEY_RESIZE) {
        ungetch(KEY_RESIZE);
        return 27;
    }
    // CSI: parameters up to a final byte; SS3: one more byte.
    if (c == '[' || c == 'O') {
        const bool csi = c == '[';
        wtimeout(stdscr, 10);
        do c = wgetch(stdscr);
        while (csi && c != ERR && (c < 0x40 || c > 0x7E));
    }
    return UNKNOWN_KEY;
}

// Input is decoded as UTF-8 here, not by curses: curses keeps collecting
// bytes after one that starts no character and drops them all when a read
// times out, so one stray byte (a Latin-1 letter, an Alt key sent as a meta
// byte) would swallow the keys typed after it. A byte that is no part of a
// character, or a character cut short, is one key with no meaning; the byte
// that cut it short is read again as a key of its own. A whole character
// gives its code point, which no caller tests either.
int TerminalBackend::after_byte(int c) {
    if (c < 0x80) return c;
    int more = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
    if (more == 0) return UNKNOWN_KEY;
    int code = c & (0x7F >> (more + 1));
    // The bytes of one character are sent together.
    wtimeout(stdscr, 10);
    for (; more > 0; more--) {
        const int n = wgetch(stdscr);
        if (n == ERR) return UNKNOWN_KEY;
        if (n < 0x80 || n > 0xBF) {
            ungetch(n);
            return UNKNOWN_KEY;
        }
        code = code << 6 | (n & 0x3F);
    }
    return code;
}

// Ends the program because its input is gone.
void TerminalBackend::hang_up() { terminate(1, INPUT_ENDED); }

// Waits for a key (timeout_ms < 0: as long as it takes).
int TerminalBackend::read_key(int timeout_ms) {
    const KeyWait waiting;
    using clock = std::chrono::steady_clock;
    auto ms_since = [](clock::time_point t) {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - t).count());
    };
    const auto start = clock::now();
    for (;;) {
        int slice = 1000;
        if (timeout_ms >= 0) {
            const long left = timeout_ms - ms_since(start);
            slice = left > 0 ? static_cast<int>(left) : 0;
        }
        const auto before = clock::now();
        wtimeout(stdscr, slice);
        const int k = wgetch(stdscr);
        if (k == KEY_RESIZE) {
            resized();
        } else if (k == KEY_BACKSPACE) {
            return 8;
        } else if (k == KEY_ENTER) {
            return 13;
        } else if (k >= KEY_MIN) {
            return k;
        } else if (k == 27) {
            return after_escape();
        } else if (k != ERR) {
            return after_byte(k);
        } else {
            const int c = after_empty_read(slice > 0 && ms_since(before) < slice / 2);
            if (c >= 0) return c;
        }
        if (timeout_ms >= 0 && ms_since(start) >= timeout_ms) return -1;
    }
}

// Throws away what was typed before now, all of it that has arrived; a
// resize among it still takes effect.
void TerminalBackend::discard_keys() {
    wtimeout(stdscr, 0);
    for (int k; (k = wgetch(stdscr)) != ERR;)
        if (k == KEY_RESIZE) {
            resized();
            wtimeout(stdscr, 0);
        }
}

// The terminal as the program found it: modes, normal screen, cursor.
void TerminalBackend::restore() {
    release_fatal_signals();
    endwin();
    if (have_termios) tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
    std::fflush(stdout);
}

// Puts the terminal back, then prints the message and exits.
void TerminalBackend::terminate(int status, const char* message) {
    restore();
    if (message) std::fprintf(stderr, "%s\n", message);
    std::exit(status);
}

// The normal end: the terminal put back, then the report on standard output.
// A report that could not be written all (a full disk, a closed pipe) is no
// normal end.
void TerminalBackend::finish(const std::string& report) {
    restore();
    const bool written = std::fputs(report.c_str(), stdout) >= 0;
    if (std::fflush(stdout) != 0 || !written) {
        std::fprintf(stderr, "drakomiltun: cannot write the report: %s\n", std::strerror(errno));
        std::exit(1);
    }
    std::exit(0);
}

}  // namespace

// Takes over the terminal and makes it the current backend.
Backend& start_terminal(int fd) {
    terminal.start(fd);
    set_backend(&terminal);
    return terminal;
}

}  // namespace drako::con
