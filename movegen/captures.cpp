// The capture generator of the search horizon: captures (en passant included)
// and pawn steps onto the last rank, nothing quiet.
#include "movegen/GEN2.h"
#include "movegen/sinks.h"
#include "movegen/walk.h"

namespace drako {

// White's captures and steps to rank 8 into ru in list order; the count, or -1
// when the black king could be taken.
int TYLKOBICIAB(const sbyte* pl, const Entry* bp, Entry* ru, const sbyte* wyj) {
    gen::CapturesOnly s{ru};
    if (!gen::walk_white<gen::CapturesOnly, true>(pl, bp, wyj, s)) return -1;
    return static_cast<int>(s.out - ru);
}

// Black's twin of TYLKOBICIAB.
int TYLKOBICIAC(const sbyte* pl, const Entry* cp, Entry* ru, const sbyte* wyj) {
    gen::CapturesOnly s{ru};
    if (!gen::walk_black<gen::CapturesOnly, true>(pl, cp, wyj, s)) return -1;
    return static_cast<int>(s.out - ru);
}

}  // namespace drako
