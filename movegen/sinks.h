// Where the move walks write their moves: one list, quiet moves and
// captures apart, or captures alone.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "movegen/bits.h"
#include "position/INIC2.h"

namespace drako::gen {

// Appends (i, t) at out, as one 16-bit store where the index is the low
// byte.
DRAKO_INLINE void put(Entry*& out, int i, int t) {
    if constexpr (std::endian::native == std::endian::little) {
        const auto v = static_cast<std::uint16_t>((i & 0xff) | (t << 8));
        std::memcpy(out, &v, sizeof v);
    } else {
        (*out)[0] = static_cast<sbyte>(i);
        (*out)[1] = static_cast<sbyte>(t);
    }
    ++out;
}

// A sink takes the moves of a walk. Its capture() may end the walk by
// returning false (a scoring sink that reached its bound); the list sinks
// never do, and the walks then return false only for the enemy king.

// One list for every move (the full generator).
struct OneList {
    Entry* out;
    DRAKO_INLINE void quiet(int i, int t) { put(out, i, t); }
    DRAKO_INLINE bool capture(int i, int t) { return put(out, i, t), true; }
};

// Quiet moves and captures apart (the inner-ply generator). quiet_if
// writes the move either way and keeps it only when keep holds, without a
// branch on keep (the list always has room for one more entry).
struct TwoLists {
    Entry* quiets;
    Entry* captures;
    DRAKO_INLINE void quiet(int i, int t) { put(quiets, i, t); }
    DRAKO_INLINE void quiet_if(bool keep, int i, int t) {
        Entry* at = quiets;
        put(at, i, t);
        quiets += keep;
    }
    DRAKO_INLINE bool capture(int i, int t) { return put(captures, i, t), true; }
};

// Captures only; quiet moves vanish at compile time (the capture generator).
struct CapturesOnly {
    Entry* out;
    DRAKO_INLINE void quiet(int, int) {}
    DRAKO_INLINE bool capture(int i, int t) { return put(out, i, t), true; }
};

}  // namespace drako::gen
