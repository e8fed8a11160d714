// The program: start-up, title, set-up dialogue, then the game loop for as
// long as the process lives.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "console/BIB1.h"
#include "console/terminal.h"

using namespace drako;

namespace {

// Everything up to the game loop; a position file that cannot be used and a
// missing terminal are reported before the terminal is touched.
[[noreturn]] void run() {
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
    std::fill(WART, WART + 22, 0);
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "drakomiltun: standard input and output must be a terminal\n");
        std::exit(2);
    }
    con::start_terminal();
    con::textmode(64);
    con::clrscr();
    skroctablice();
    con::clrscr();
    title(note);
    char biale = 0, czarne = 0;
    dialogue(&biale, &czarne);
    for (;;) game_pass(biale, czarne);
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
