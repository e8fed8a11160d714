// The human turn: the game-over test, typing a move as two squares, the
// confirmation keys, and writing the move (castling included) into the game.
#include <cstring>

#include "console/BIB1.h"
#include "movegen/GEN2.h"

namespace drako {

namespace {

// Reads one square as a file letter and a rank digit, echoing both; any
// other key is ignored without echo.
sbyte read_square() {
    int k;
    do k = con::getch();
    while (k < 'a' || k > 'h');
    con::putch(k);
    const int file = k - 96;
    do k = con::getch();
    while (k < '1' || k > '8');
    con::putch(k);
    return static_cast<sbyte>(10 * (k - '0') + file);
}

// A side with no move, or one that could take the enemy king, ends the game:
// the message, a key press (left unread), and the normal end with the
// report.
void game_over(int n, bool white) {
    if (n == -1) con::printf("\n SZACH MAT!");
    if (n == 0) con::printf("\n PAT!");
    while (!con::kbhit()) {
    }
    const char* result = n == -1 ? (white ? "SZACH MAT! white wins" : "SZACH MAT! black wins")
                                 : (white ? "PAT! white has no move" : "PAT! black has no move");
    con::finish(game_report(result));
}

// The list index of the piece on square sq, or count (no piece) when none.
sbyte find_piece(const Entry* list, sbyte count, sbyte sq) {
    for (sbyte i = 0; i < count; i++)
        if (list[i][1] == sq) return i;
    return count;
}

// The typed move is accepted, then confirmed by a key: Esc quits, 'p' asks
// for another move, 't' runs the time dialogue first. Sets *index and *to.
void read_move(const Entry* list, sbyte count, char kto, sbyte* index, sbyte* to) {
    const bool white = kto == 'b';
    for (;;) {
        con::gotoxy(1, 43);
        sbyte from;
        pobor(&from, to);
        *index = find_piece(list, count, from);
        if (poprawny(*index, *to, PL, kto) == 0) continue;
        con::printf("\n esc wyjsce p-powtorz ruch t-zmiana czasu");
        const int k = con::getch();
        if (k == 27) con::finish(game_report(white ? "game quit at white's move" : "game quit at black's move"));
        if (k == 'p') continue;
        if (k == 't') {
            int answer;
            do {
                con::printf("\nT1:");
                con::scanf("%d", &T1);
                con::printf("\nT2:");
                con::scanf("%d", &T2);
                con::printf("\nczy dane poprawne t/n?");
                answer = con::getch();
            } while (answer == 'n');
        }
        return;
    }
}

// Castling written straight on the board. Only a king on its home square
// castles: rights read from a position file need not match the board, and a
// king elsewhere that steps onto g1/c1 makes an ordinary move (writing the
// castling then would leave a second king or bring a rook from nowhere).
// From the home square the move check has already found the rook on its
// corner and the squares between free.
bool castle(sbyte king_sq, sbyte to, sbyte* rights, sbyte king, sbyte rook, sbyte home_rank) {
    const sbyte base = static_cast<sbyte>(10 * home_rank);
    if (king_sq != base + 5) return false;
    if (to == base + 7 && (*rights & 1)) {
        *rights = 0;
        PL[base + 5] = EMPTY;
        PL[base + 6] = rook;
        PL[base + 8] = EMPTY;
        PL[base + 7] = king;
        return true;
    }
    if (to == base + 3 && (*rights & 2)) {
        *rights = 0;
        PL[base + 5] = EMPTY;
        PL[base + 4] = rook;
        PL[base + 1] = EMPTY;
        PL[base + 3] = king;
        return true;
    }
    return false;
}

// After a move: a king that moved, or a rook gone from its corner, costs the
// side its rights (all of them, or that wing's).
void update_rights(bool king_moved, sbyte* rights, sbyte rook, sbyte home_rank) {
    const int base = 10 * home_rank;
    if (king_moved) *rights = 0;
    if (PL[base + 1] != rook) *rights &= 1;
    if (PL[base + 8] != rook) *rights &= 2;
}

// The private position a move is made in before it is copied to the game.
struct Private {
    sbyte pl[100];
    Entry bp[16], cp[16];
    sbyte wyj[4];
};

// Copies the private position over the game position. The lists start as
// the game's own, so entries past the counts (which the make-move routine
// does not write) keep their values.
void write_back(const Private& p) {
    std::memcpy(PL, p.pl, sizeof PL);
    std::memcpy(BP, p.bp, sizeof BP);
    std::memcpy(CP, p.cp, sizeof CP);
    std::memcpy(WYJ, p.wyj, sizeof WYJ);
}

}  // namespace

// Reads a move typed as two squares (e2-e4) into *a (from) and *b (to).
void pobor(sbyte* a, sbyte* b) {
    *a = read_square();
    con::putch('-');
    *b = read_square();
}

// White's move by a person.
void ruchczlowiekbiale() {
    Entry ru[MAX_MOVES];
    const int n = JAKIERUCHYB(PL, BP, ru, WYJ);
    con::gotoxy(1, 44);
    con::printf("CZLOWIEK BIALE");
    if (n <= 0) game_over(n, true);
    sbyte index, to;
    read_move(BP, ILB, 'b', &index, &to);
    record_move(BP[index][1], to);
    if (index == KROLB && castle(BP[KROLB][1], to, &WYJ[0], WHITE_KING, WHITE_ROOK, 1)) return;
    Private p;
    std::memcpy(p.bp, BP, sizeof BP);
    std::memcpy(p.cp, CP, sizeof CP);
    NOWAPLB(PL, p.pl, BP, p.bp, CP, p.cp, WYJ, p.wyj, index, to);
    write_back(p);
    update_rights(index == KROLB, &WYJ[0], WHITE_ROOK, 1);
}

// Black's move by a person.
void ruchczlowiekczarne() {
    Entry ru[MAX_MOVES];
    const int n = JAKIERUCHYC(PL, CP, ru, WYJ);
    con::gotoxy(1, 44);
    con::printf("CZLOWIEK CZARNE");
    if (n <= 0) game_over(n, false);
    sbyte index, to;
    read_move(CP, ILC, 'c', &index, &to);
    record_move(CP[index][1], to);
    if (index == KROLC && castle(CP[KROLC][1], to, &WYJ[1], BLACK_KING, BLACK_ROOK, 8)) return;
    Private p;
    std::memcpy(p.bp, BP, sizeof BP);
    std::memcpy(p.cp, CP, sizeof CP);
    NOWAPLC(PL, p.pl, BP, p.bp, CP, p.cp, WYJ, p.wyj, index, to);
    write_back(p);
    update_rights(index == KROLC, &WYJ[1], BLACK_ROOK, 8);
}

}  // namespace drako
