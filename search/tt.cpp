// The transposition table's size and emptying.
#include "search/tt.h"

#include <algorithm>

namespace drako {

// A power of two, so a key's slot is its low bits.
void TranspositionTable::resize(std::size_t mb) {
    const std::size_t fit = std::max<std::size_t>(mb, 1) * 1024 * 1024 / sizeof(Entry);
    std::size_t n = 1;
    while (n * 2 <= fit) n *= 2;
    table_.assign(n, Entry{});
    mask_ = n - 1;
}

void TranspositionTable::clear() { std::fill(table_.begin(), table_.end(), Entry{}); }

}  // namespace drako
