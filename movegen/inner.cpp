// The inner-ply generator: the full generator's moves, tests and order, with
// captures (en passant included) and quiet moves written to separate lists so
// the search can try captures first without sorting.
#include <cstdlib>
#include <cstring>

#include "movegen/GEN2.h"
#include "movegen/sinks.h"
#include "movegen/walk.h"
#include "movegen/walk_told.h"

namespace drako {

namespace {

// The checked builds list the call again by the plain walk and stop on any
// difference, entry for entry.
template <bool WHITE>
inline void check_split([[maybe_unused]] const sbyte* pl, [[maybe_unused]] const Entry* list,
                        [[maybe_unused]] const sbyte* wyj, [[maybe_unused]] bool ok,
                        [[maybe_unused]] const Entry* ru, [[maybe_unused]] const gen::TwoLists& got,
                        [[maybe_unused]] const Entry* bi) {
#ifdef DRAKO_CHECK_INPLACE
    Entry ru2[MAX_MOVES], bi2[MAX_CAPTURES];
    gen::TwoLists p{ru2, bi2};
    const bool ok2 = WHITE ? gen::walk_white(pl, list, wyj, p) : gen::walk_black(pl, list, wyj, p);
    if (ok != ok2) std::abort();
    if (!ok) return;
    const auto n = static_cast<std::size_t>(got.quiets - ru), m = static_cast<std::size_t>(got.captures - bi);
    if (p.quiets - ru2 != got.quiets - ru || p.captures - bi2 != got.captures - bi ||
        std::memcmp(ru, ru2, n * sizeof(Entry)) != 0 || std::memcmp(bi, bi2, m * sizeof(Entry)) != 0)
        std::abort();
#endif
}

}  // namespace

// White's quiet moves into ru (the result counts them) and captures into bi
// (*ilb is raised by their number, never reset); -1 when the black king could
// be taken. The walk is told black's squares.
int SUPERRUCHYB(const sbyte* pl, const Entry* bp, Entry* ru, Entry* bi, const sbyte* wyj, int* ilb) {
    gen::TwoLists s{ru, bi};
    const bool ok = gen::walk_white_told(pl, bp, wyj, bits::side_occupancy<16>(pl), s);
    check_split<true>(pl, bp, wyj, ok, ru, s, bi);
    if (!ok) return -1;
    *ilb += static_cast<int>(s.captures - bi);
    return static_cast<int>(s.quiets - ru);
}

// Black's twin of SUPERRUCHYB.
int SUPERRUCHYC(const sbyte* pl, const Entry* cp, Entry* ru, Entry* bi, const sbyte* wyj, int* ilb) {
    gen::TwoLists s{ru, bi};
    const bool ok = gen::walk_black_told(pl, cp, wyj, bits::side_occupancy<8>(pl), s);
    check_split<false>(pl, cp, wyj, ok, ru, s, bi);
    if (!ok) return -1;
    *ilb += static_cast<int>(s.captures - bi);
    return static_cast<int>(s.quiets - ru);
}

}  // namespace drako
