// King and knight target tables and the square order of file, display and
// list rebuild.
#include "INIC2.h"

#include <cstring>

namespace drako {

sbyte KRO[100][8], ILK[100];
sbyte SKO[100][8], ILS[100];

const sbyte TAB[64] = {
    81, 82, 83, 84, 85, 86, 87, 88,  //
    71, 72, 73, 74, 75, 76, 77, 78,  //
    61, 62, 63, 64, 65, 66, 67, 68,  //
    51, 52, 53, 54, 55, 56, 57, 58,  //
    41, 42, 43, 44, 45, 46, 47, 48,  //
    31, 32, 33, 34, 35, 36, 37, 38,  //
    21, 22, 23, 24, 25, 26, 27, 28,  //
    11, 12, 13, 14, 15, 16, 17, 18,
};

// The order of the candidates is the order in which every generator lists
// king and knight moves.
void build_step_tables() {
    std::memset(KRO, 0, sizeof KRO);
    std::memset(SKO, 0, sizeof SKO);
    for (int a = 0; a < 100; a++) {
        const int f = a % 10;
        int n = 0;
        auto k = [&](bool ok, int t) {
            if (ok) KRO[a][n++] = static_cast<sbyte>(t);
        };
        k(a + 10 <= 88, a + 10);
        k(f != 8 && a + 11 <= 88, a + 11);
        k(f != 8 && a + 1 <= 88, a + 1);
        k(f != 8 && a - 9 >= 12, a - 9);
        k(a - 10 >= 11, a - 10);
        k(f != 1 && a - 11 >= 11, a - 11);
        k(f != 1 && a - 1 >= 11, a - 1);
        k(f != 1 && a + 9 <= 87, a + 9);
        ILK[a] = static_cast<sbyte>(n);

        n = 0;
        auto s = [&](bool ok, int t) {
            if (ok) SKO[a][n++] = static_cast<sbyte>(t);
        };
        s(f != 8 && a + 21 <= 88, a + 21);
        s(f != 7 && f != 8 && a + 12 <= 88, a + 12);
        s(f != 1 && a + 19 <= 88, a + 19);
        s(f != 1 && f != 2 && a + 8 <= 88, a + 8);
        s(f != 1 && f != 2 && a - 12 >= 11, a - 12);
        s(f != 1 && a - 21 >= 11, a - 21);
        s(f != 8 && a - 19 >= 11, a - 19);
        s(f != 7 && f != 8 && a - 8 >= 11, a - 8);
        ILS[a] = static_cast<sbyte>(n);
    }
}

}  // namespace drako
