// Positional evaluation of positions made in the search: a pawn promoted or a
// piece captured there keeps its old list slot, and the score must equal
// that of the same board with freshly rebuilt lists.
#include <cstring>

#include "eval/OCENAPOZ.h"
#include "tests/support/fixture.h"

using namespace drako;
using namespace drako::testing;

namespace {

struct MadeCase {
    const char* name;
    std::vector<std::string> before;
    bool white;  // side that moves
    const char* from;
    const char* to;
    std::vector<std::string> after;
};

// Index in the mover's list of the piece on the given square.
sbyte index_of(const Entry* list, int count, int s) {
    for (int i = 0; i < count; i++)
        if (list[i][1] == s) return static_cast<sbyte>(i);
    return -1;
}

const MadeCase kMade[] = {
    {"white promotes on b8", {"Ka1", "kh8", "Pb7", "Pc2", "Wd1"}, true, "b7", "b8",
     {"Ka1", "kh8", "Hb8", "Pc2", "Wd1"}},
    {"black promotes on g1", {"Ka8", "kh8", "pg2", "pf7", "wd8"}, false, "g2", "g1",
     {"Ka8", "kh8", "hg1", "pf7", "wd8"}},
    {"white promotes taking on a8", {"Kh1", "kh8", "Pb7", "wa8", "pa7"}, true, "b7", "a8",
     {"Kh1", "kh8", "Ha8", "pa7"}},
    {"rook takes a pawn, opening the file", {"Kg1", "kg8", "Wd1", "pd6", "Pe4", "pe6", "Pd2"}, true, "d1", "d6",
     {"Kg1", "kg8", "Wd6", "Pe4", "pe6", "Pd2"}},
    {"pawn takes, doubling", {"Kh1", "kh8", "Pc3", "pd4", "Pd2", "Pe2"}, true, "c3", "d4",
     {"Kh1", "kh8", "Pd4", "Pd2", "Pe2"}},
};

TEST(PositionalSearch, MadeMoveScoresAsRebuilt) {
    for (const auto& c : kMade) {
        for (int sb = 0; sb < 3; sb++) {
            for (int sc = 0; sc < 3; sc++) {
                setup(placed(c.after));
                STANB = static_cast<sbyte>(sb);
                STANC = static_cast<sbyte>(sc);
                const int expected = OCPOZ(PL, BP, CP);

                setup(placed(c.before));
                STANB = static_cast<sbyte>(sb);
                STANC = static_cast<sbyte>(sc);
                sbyte npl[100], nwyj[4];
                Entry nbp[16], ncp[16];
                const int from = sq(c.from), to = sq(c.to);
                if (c.white)
                    NOWAPLB(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, index_of(BP, ILB, from), static_cast<sbyte>(to));
                else
                    NOWAPLC(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, index_of(CP, ILC, from), static_cast<sbyte>(to));
                EXPECT_EQ(OCPOZ(npl, nbp, ncp), expected) << c.name << " phases " << sb << " " << sc;
            }
        }
    }
}

}  // namespace
