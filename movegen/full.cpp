// The full move generator: every pseudo-legal move of one side in one list.
#include "movegen/GEN2.h"
#include "movegen/sinks.h"
#include "movegen/walk.h"

namespace drako {

// White's moves into ru in list order; the count, or -1 when the black king
// could be taken.
int JAKIERUCHYB(const sbyte* pl, const Entry* bp, Entry* ru, const sbyte* wyj) {
    gen::OneList s{ru};
    if (!gen::walk_white(pl, bp, wyj, s)) return -1;
    return static_cast<int>(s.out - ru);
}

// Black's moves into ru in list order; the count, or -1 when the white king
// could be taken.
int JAKIERUCHYC(const sbyte* pl, const Entry* cp, Entry* ru, const sbyte* wyj) {
    gen::OneList s{ru};
    if (!gen::walk_black(pl, cp, wyj, s)) return -1;
    return static_cast<int>(s.out - ru);
}

}  // namespace drako
