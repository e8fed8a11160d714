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
    con::discard_keys();  // the end waits for a key pressed once it is shown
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

// Castling written straight on the board: the rights go, the lists follow at
// the next rebuild, the en-passant bytes stay. Only a king on its home
// square castles: rights read from a position file need not match the
// board, and a king elsewhere that steps onto g1/c1 makes an ordinary move.
// From the home square the move check has already found the rook on its
// corner and the squares between free.
bool castle(bool white, sbyte king_sq, sbyte to, sbyte* rights) {
    const sbyte home = white ? 15 : 85;
    if (king_sq != home) return false;
    const bool king_side = to == home + 2 && (*rights & 1);
    const bool queen_side = to == home - 2 && (*rights & 2);
    if (!king_side && !queen_side) return false;
    *rights = 0;
    castle_on_board(PL, white, king_side);
    return true;
}

// The private position a move is made in before it is copied to the game.
struct Private {
    sbyte pl[100];
    Entry bp[16], cp[16];
    sbyte wyj[4];
};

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
    if (index == KROLB && castle(true, BP[KROLB][1], to, &WYJ[0])) return;
    Private p;
    std::memcpy(p.bp, BP, sizeof BP);
    std::memcpy(p.cp, CP, sizeof CP);
    NOWAPLB(PL, p.pl, BP, p.bp, CP, p.cp, WYJ, p.wyj, index, to);
    write_game(p.pl, p.bp, p.cp, p.wyj);
    lose_castling_rights(PL, &WYJ[0], true, index == KROLB, RightsRule::Person);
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
    if (index == KROLC && castle(false, CP[KROLC][1], to, &WYJ[1])) return;
    Private p;
    std::memcpy(p.bp, BP, sizeof BP);
    std::memcpy(p.cp, CP, sizeof CP);
    NOWAPLC(PL, p.pl, BP, p.bp, CP, p.cp, WYJ, p.wyj, index, to);
    write_game(p.pl, p.bp, p.cp, p.wyj);
    lose_castling_rights(PL, &WYJ[1], false, index == KROLC, RightsRule::Person);
}

}  // namespace drako
