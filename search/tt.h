// The play mode's transposition table: what earlier searches found about a
// position, by its hash key, in a table of a power-of-two size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "position/game.h"

namespace drako {

class TranspositionTable {
public:
    enum Bound : std::uint8_t { UPPER = 1, LOWER = 2, EXACT = 3 };

    struct Entry {
        Key key;
        std::int16_t score;
        std::int8_t depth;
        std::uint8_t bound;
        sbyte from, to;  // the best move found, 0 0 for none
    };

    explicit TranspositionTable(std::size_t mb = 16) { resize(mb); }

    // Makes room for the largest power of two of entries that fits in mb
    // megabytes (at least one), all of them empty.
    void resize(std::size_t mb);
    // Empties every entry.
    void clear();
    std::size_t entries() const { return table_.size(); }

    // The entry stored for this key, or null when its slot holds another.
    const Entry* probe(Key key) const {
        const Entry& e = table_[key & mask_];
        return e.key == key ? &e : nullptr;
    }
    // Always replaces what the slot held.
    void store(Key key, int score, int depth, Bound bound, sbyte from, sbyte to) {
        table_[key & mask_] = {key, static_cast<std::int16_t>(score), static_cast<std::int8_t>(depth),
                               bound, from, to};
    }

    // Stores a capture search's result (depth 0, no move) unless the slot
    // holds a search of some depth, which is worth more.
    void store_shallow(Key key, int score, Bound bound) {
        Entry& e = table_[key & mask_];
        if (e.depth <= 0) e = {key, static_cast<std::int16_t>(score), 0, bound, 0, 0};
    }

private:
    std::vector<Entry> table_;
    std::size_t mask_ = 0;
};

}  // namespace drako
