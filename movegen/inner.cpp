// The inner-ply generator: the full generator's moves, tests and order, with
// captures (en passant included) and quiet moves written to separate lists so
// the search can try captures first without sorting.
#include "movegen/GEN2.h"
#include "movegen/sinks.h"
#include "movegen/walk.h"

namespace drako {

// White's quiet moves into ru (the result counts them) and captures into bi
// (*ilb is raised by their number, never reset); -1 when the black king could
// be taken.
int SUPERRUCHYB(const sbyte* pl, const Entry* bp, Entry* ru, Entry* bi, const sbyte* wyj,
                int* ilb) {
    gen::TwoLists s{ru, bi};
    if (!gen::walk_white(pl, bp, wyj, s)) return -1;
    *ilb += static_cast<int>(s.captures - bi);
    return static_cast<int>(s.quiets - ru);
}

// Black's twin of SUPERRUCHYB.
int SUPERRUCHYC(const sbyte* pl, const Entry* cp, Entry* ru, Entry* bi, const sbyte* wyj,
                int* ilb) {
    gen::TwoLists s{ru, bi};
    if (!gen::walk_black(pl, cp, wyj, s)) return -1;
    *ilb += static_cast<int>(s.captures - bi);
    return static_cast<int>(s.quiets - ru);
}

}  // namespace drako
