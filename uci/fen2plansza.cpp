// fen2plansza: writes a FEN as a position file for the console program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "position/FEN.h"

namespace {

// Writes all of text to the descriptor; false on any failure.
bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t w = write(fd, text.data() + done, text.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

// Writes text as the file path. A regular file (or a new one) is written
// beside it under another name and renamed over it only once the whole text
// is written, so a full disk leaves neither a partial file nor a damaged
// old one; a device or a pipe is written directly.
bool write_file(const char* path, const std::string& text) {
    struct stat st;
    if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
        const int fd = open(path, O_WRONLY);
        if (fd < 0) return false;
        const bool ok = write_all(fd, text);
        return close(fd) == 0 && ok;
    }
    std::string temp = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0 && write_all(fd, text);
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), path) == 0;
    if (!ok) {
        const int err = errno;
        unlink(temp.c_str());
        errno = err;
    }
    return ok;
}

}  // namespace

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
    const std::string text = drako::position_file_text(p.pl, p.wyj, p.white_to_move);
    const bool ok = argc == 3 ? write_file(argv[2], text) : write_all(STDOUT_FILENO, text);
    if (!ok) {
        std::fprintf(stderr, "fen2plansza: cannot write %s: %s\n", argc == 3 ? argv[2] : "the output",
                     std::strerror(errno));
        return 1;
    }
    return 0;
}
