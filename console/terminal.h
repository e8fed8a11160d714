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

// Takes over the terminal (standard input and output must be terminals) and
// makes it the current backend. On failure prints why and exits with 2.
Backend& start_terminal();

}  // namespace drako::con
