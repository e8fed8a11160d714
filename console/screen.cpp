// The console's state: the one screen of the process, the backend that
// shows it and gives the keys, and the key kbhit looked at; and the reset of
// all of it.
#include "console/BIB1.h"

namespace drako::con {

namespace {

// Used while no backend is set: shows nothing and has no keys, so a wait for
// a key ends the run the same way an exhausted script does.
class NullBackend : public Backend {
public:
    void present(const Screen&) override {}
    int read_key(int) override { throw Exit{1}; }
    [[noreturn]] void terminate(int status, const char*) override { throw Exit{status}; }
    [[noreturn]] void finish(const std::string&) override { throw Exit{0}; }
};

NullBackend null_backend;
Backend* current = &null_backend;

}  // namespace

std::string Screen::text(int row, int from, int to) const {
    std::string s;
    if (row < 1 || row > HEIGHT) return s;
    if (from < 1) from = 1;
    if (to > WIDTH) to = WIDTH;
    for (int col = from; col <= to; col++) s += at(col, row).ch;
    return s;
}

// The one screen of the process.
Screen& screen() {
    static Screen s;
    return s;
}

// -1 for none.
int& pending_key() {
    static int key = -1;
    return key;
}

// Makes b the place output is shown and keys come from; a key seen by kbhit
// belongs to the old backend and is dropped.
void set_backend(Backend* b) {
    current = b ? b : &null_backend;
    pending_key() = -1;
}

// The backend in use.
Backend& backend() { return *current; }

}  // namespace drako::con

namespace drako {

// A blank screen in the initial colours with the cursor home, no backend, no
// key looked at, an empty game record.
void reset_console() {
    con::screen() = con::Screen{};
    con::set_backend(nullptr);
    game_log() = GameLog{};
    T1 = T2 = 0;
}

}  // namespace drako
