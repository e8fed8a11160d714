// The terminal backend: the screen model shown with ncurses, keys from the
// keyboard, and the terminal put back on every way out.
#pragma once

#include "console/BIB1.h"

namespace drako::con {

// Key codes the terminal delivers: characters are their codes (Esc 27),
// Backspace 8, Enter 10 or 13; function and arrow keys come as curses codes
// of 256 and more, which no caller tests. Resizes are handled inside.
// A key sequence the terminal description does not know comes as UNKNOWN_KEY,
// never as Esc.
constexpr int UNKNOWN_KEY = 0x110000;  // past every curses and Unicode code

// What a cell looks like on a terminal without colours: a blank is reverse
// video on a light background (cyan, brown, grey), a character where its
// background is lighter than its own colour, and bright colours are bold. So
// the board's light and dark squares differ, and so do white's pieces
// (blue on red: reverse) and black's (grey on red: plain).
struct MonoLook {
    bool reverse, bold;
};
MonoLook mono_look(std::uint8_t attr, char ch);

// Takes over the terminal (keys from standard input, a terminal; the screen
// on fd, a terminal) and makes it the current backend. On failure prints why
// and exits with 2.
Backend& start_terminal(int fd);

}  // namespace drako::con
