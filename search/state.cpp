// The search layer's own state: the console search's depth, killer tables
// and counters, the node counter and the stop flag, and their reset.
#include <cstring>

#include "search/OBLIC7.h"

namespace drako {

sbyte PLY;
Entry KILB[20][20];
Entry KILC[20][20];
long L, L1, L2;
long long NODES;
std::atomic<bool> STOP{false};

// A new game: no killers, no depth, no counts.
void search_clear() {
    std::memset(KILB, 0, sizeof KILB);
    std::memset(KILC, 0, sizeof KILC);
    PLY = 0;
    L = L1 = L2 = 0;
    NODES = 0;
    STOP = false;
}

}  // namespace drako
