// The search layer's own state: the node counter and the stop flag that
// every search reads, and their reset with the console search's tables.
#include <cstring>

#include "search/OBLIC7.h"

namespace drako {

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
