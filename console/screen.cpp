// The in-memory screen and the one screen of the process.
#include "console/BIB1.h"

namespace drako::con {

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

}  // namespace drako::con
