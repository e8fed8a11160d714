// The console operations over the in-memory screen: cursor, colours, writing
// with wrap and scroll, keys with a one-key lookahead, line input, the clock.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "console/BIB1.h"

namespace drako::con {

namespace {

// The key kbhit saw and getch has not yet taken.
int& pending = pending_key();

// How long a kbhit in a waiting loop lets the user look at the screen.
constexpr int KBHIT_WAIT_MS = 250;

// Moves every row up by one and blanks the new bottom row.
void scroll_up(Screen& s) {
    for (int r = 0; r + 1 < HEIGHT; r++)
        for (int c = 0; c < WIDTH; c++) s.cell[r][c] = s.cell[r + 1][c];
    for (int c = 0; c < WIDTH; c++) s.cell[HEIGHT - 1][c] = Cell{' ', s.attr};
    s.scrolls++;
}

// One row down, scrolling at the bottom; the column stays.
void line_feed(Screen& s) {
    if (s.y < HEIGHT) s.y++;
    else scroll_up(s);
}

// Writes a visible character at the cursor and advances, wrapping at the
// right edge.
void put_visible(Screen& s, char ch) {
    s.cell[s.y - 1][s.x - 1] = Cell{ch, s.attr};
    if (s.x < WIDTH) {
        s.x++;
    } else {
        s.x = 1;
        line_feed(s);
    }
}

// Console output: "\n" goes down without returning to column 1.
void console_char(char ch) {
    Screen& s = screen();
    switch (ch) {
    case '\n': line_feed(s); break;
    case '\r': s.x = 1; break;
    case '\a': backend().beep(); break;
    case '\b':
        if (s.x > 1) s.x--;
        break;
    default: put_visible(s, ch);
    }
}

// Standard output: "\n" starts a new line at column 1.
void stdout_char(char ch) {
    if (ch == '\n') {
        screen().x = 1;
        line_feed(screen());
    } else {
        console_char(ch);
    }
}

// Formats like vsnprintf, without a length limit.
std::string format(const char* fmt, va_list ap) {
    char buf[512];
    va_list again;
    va_copy(again, ap);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    std::string out;
    if (n < 0) {
        va_end(again);
        return out;
    }
    if (static_cast<std::size_t>(n) < sizeof buf) {
        out.assign(buf, n);
    } else {
        out.resize(n + 1);
        std::vsnprintf(out.data(), out.size(), fmt, again);
        out.resize(n);
    }
    va_end(again);
    return out;
}

// The next key, from the lookahead or by waiting; the screen is shown first
// when the user has to wait for it.
int wait_key() {
    if (pending >= 0) {
        const int k = pending;
        pending = -1;
        return k;
    }
    backend().present(screen());
    int k;
    do k = backend().read_key(-1);
    while (k < 0);
    return k;
}

// Accepts a whole decimal number with an optional sign that fits in an int,
// blanks around it allowed.
bool parse_int(const std::string& line, long* v) {
    std::size_t i = 0, end = line.size();
    while (i < end && line[i] == ' ') i++;
    while (end > i && line[end - 1] == ' ') end--;
    bool negative = false;
    if (i < end && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    if (i == end) return false;
    long long value = 0;
    for (; i < end; i++) {
        if (line[i] < '0' || line[i] > '9') return false;
        value = value * 10 + (line[i] - '0');
        if (value > 2147483648LL) return false;
    }
    if (negative) value = -value;
    if (value < -2147483648LL || value > 2147483647LL) return false;
    *v = static_cast<long>(value);
    return true;
}

}  // namespace

// Selects the 80x50 colour screen: the text stays, the colours go back to
// the initial ones.
void textmode(int) { screen().attr = INITIAL_ATTR; }

// Blanks the whole screen in the current colours and homes the cursor.
void clrscr() {
    Screen& s = screen();
    for (auto& row : s.cell)
        for (auto& c : row) c = Cell{' ', s.attr};
    s.x = 1;
    s.y = 1;
}

// Moves the shared cursor; a place off the screen leaves it where it is.
void gotoxy(int x, int y) {
    if (x < 1 || x > WIDTH || y < 1 || y > HEIGHT) return;
    screen().x = x;
    screen().y = y;
}

// Sets the foreground colour (0..15) of later output.
void textcolor(int c) { screen().attr = (screen().attr & 0xF0) | (c & 0x0F); }

// Sets the background colour (0..7) of later output.
void textbackground(int c) { screen().attr = (screen().attr & 0x8F) | ((c & 0x07) << 4); }

// Sets background * 16 + foreground at once.
void textattr(int a) { screen().attr = static_cast<std::uint8_t>(a); }

// Writes one character in the current colours and advances the cursor.
void putch(int ch) { console_char(static_cast<char>(ch)); }

// Formatted console output in the current colours.
int cprintf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const std::string text = format(fmt, ap);
    va_end(ap);
    for (char ch : text) console_char(ch);
    return static_cast<int>(text.size());
}

// Formatted standard output on the same screen and cursor.
int printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const std::string text = format(fmt, ap);
    va_end(ap);
    for (char ch : text) stdout_char(ch);
    return static_cast<int>(text.size());
}

// Reads one number typed with echo at the cursor; Enter ends the line and
// moves to the start of the next one. A line that is no number is blanked
// and typed again in the same place.
int scanf(const char*, long* v) {
    // Where each typed character went, as (column, row, scroll count then),
    // so Backspace and a rejected line can blank it even after a scroll.
    struct Place {
        int x, y;
        long scrolls;
    };
    constexpr std::size_t LONGEST = 20;
    Screen& s = screen();
    Place placed[LONGEST];
    std::string line;
    auto unput = [&]() {
        const Place p = placed[line.size() - 1];
        line.pop_back();
        const int row = p.y - static_cast<int>(s.scrolls - p.scrolls);
        if (row < 1) return;
        s.cell[row - 1][p.x - 1] = Cell{' ', s.attr};
        s.x = p.x;
        s.y = row;
    };
    for (;;) {
        const int k = wait_key();
        if (k == '\n' || k == '\r') {
            if (parse_int(line, v)) {
                stdout_char('\n');
                return 1;
            }
            while (!line.empty()) unput();
        } else if (k == 8 || k == 127) {
            if (!line.empty()) unput();
        } else if (k >= 32 && k < 127 && line.size() < LONGEST) {
            placed[line.size()] = Place{s.x, s.y, s.scrolls};
            line += static_cast<char>(k);
            put_visible(s, static_cast<char>(k));
        }
    }
}

// Waits for one key and returns its code, without echo.
int getch() { return wait_key(); }

// Whether a key is waiting; the key stays for the next getch. Shows the
// screen and gives the user a moment, so waiting loops stay visible and idle.
int kbhit() {
    if (pending >= 0) return 1;
    backend().present(screen());
    const int k = backend().read_key(KBHIT_WAIT_MS);
    if (k < 0) return 0;
    pending = k;
    return 1;
}

void refresh() { backend().update(screen()); }

// The key kbhit saw goes too: it was typed before the prompt. The keys go
// before the screen is shown, so a key pressed once the prompt can be seen
// is never lost.
void discard_keys() {
    pending = -1;
    backend().discard_keys();
    backend().present(screen());
}

// The local time of day to the hundredth of a second.
void gettime(Time* t) {
    if (backend().clock(t)) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    t->hour = local.tm_hour;
    t->minute = local.tm_min;
    t->second = local.tm_sec;
    t->hund = static_cast<int>(now.tv_nsec / 10000000);
}

// Ends the process at once with status 3.
void abort() {
    backend().terminate(3, "Abnormal program termination");
    std::_Exit(3);  // a backend's terminate never returns; this only satisfies noreturn
}

void finish(const std::string& report) {
    backend().finish(report);
    std::_Exit(0);  // as above
}

}  // namespace drako::con
