// fen2plansza: writes a FEN as a position file for the console program.
#include <cstdio>
#include <string>

#include "position/FEN.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr,
                     "usage: fen2plansza \"FEN\" [FILE]\n"
                     "  writes the position in the position-file format to FILE (for example\n"
                     "  plansza1.txt) or to standard output\n");
        return 2;
    }
    drako::FenPosition p;
    std::string error;
    if (!drako::parse_fen(argv[1], &p, &error)) {
        std::fprintf(stderr, "fen2plansza: bad FEN: %s\n", error.c_str());
        return 2;
    }
    const std::string text = drako::position_file_text(p.pl, p.wyj);
    if (!p.white_to_move) {
        std::fprintf(stderr,
                     "fen2plansza: black is to move in this FEN, but the console program always "
                     "starts with white\n");
    }
    std::FILE* f = argc == 3 ? std::fopen(argv[2], "w") : stdout;
    if (!f) {
        std::perror(argv[2]);
        return 1;
    }
    const bool ok = std::fputs(text.c_str(), f) >= 0;
    const bool closed = argc == 3 ? std::fclose(f) == 0 : std::fflush(f) == 0;
    if (!ok || !closed) {
        std::fprintf(stderr, "fen2plansza: cannot write %s\n", argc == 3 ? argv[2] : "the output");
        return 1;
    }
    return 0;
}
