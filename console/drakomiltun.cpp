// The program: start-up, title, set-up dialogue, then the game loop for as
// long as the process lives.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "console/BIB1.h"
#include "console/terminal.h"

using namespace drako;

namespace {

// The terminal the game is drawn on: standard output, or, when that is a file
// or a pipe that is to take the report, the controlling terminal. -1 when
// there is none (or the keys do not come from a terminal).
int screen_descriptor() {
    if (!isatty(STDIN_FILENO)) return -1;
    if (isatty(STDOUT_FILENO)) return STDOUT_FILENO;
    const int fd = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0 && isatty(fd)) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

// Everything up to the game loop; a position file that cannot be used and a
// missing terminal are reported before the terminal is touched.
[[noreturn]] void run() {
    // An error output that nobody reads any more must not turn a refusal
    // into a death by signal: writes to it fail instead, and the status stays.
    signal(SIGPIPE, SIG_IGN);
    build_step_tables();
    std::fill(PL, PL + 100, OFF);
    const char* note = nullptr;
    const LoadResult loaded = load("plansza1.txt");
    if (loaded.status == LoadStatus::Invalid) {
        std::fprintf(stderr, "drakomiltun: %s\n", loaded.message.c_str());
        std::exit(2);
    }
    if (loaded.status == LoadStatus::Missing) {
        parse_position(START_POSITION, PL, WYJ);
        note = "  plansza1.txt not found: playing from the standard starting position";
    }
    clear_piece_values();
    const int tty = screen_descriptor();
    if (tty < 0) {
        std::fprintf(stderr, "drakomiltun: standard input and output must be a terminal\n");
        std::exit(2);
    }
    con::start_terminal(tty);
    con::textmode(64);
    con::clrscr();
    skroctablice();
    con::clrscr();
    title(note);
    char biale = 0, czarne = 0;
    dialogue(&biale, &czarne);
    start_log(biale, czarne, !loaded.white_to_move);
    for (bool black_only = !loaded.white_to_move;; black_only = false) game_pass(biale, czarne, black_only);
}

}  // namespace

int main() {
    try {
        run();
    } catch (const con::Exit& e) {
        return e.status;
    } catch (const std::exception& e) {
        con::backend().terminate(1, (std::string("drakomiltun: ") + e.what()).c_str());
    } catch (...) {
        con::backend().terminate(1, "drakomiltun: unexpected error");
    }
}
