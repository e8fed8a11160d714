// The human turn: the game-over test, typing a move as two squares, the
// confirmation keys, and writing the move (castling included) into the game.
#include <cstring>

#include "console/BIB1.h"
#include "movegen/GEN2.h"

namespace drako {

long T1, T2;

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
        if (k == 27) con::finish(game_report(GameEnd::Quit, white));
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

// One side's move by a person: a side with no move, or one that could take
// the enemy king, ends the game; otherwise a typed move is written into the
// game, castling straight on the board.
template <bool White>
void human_turn() {
    Entry* const list = White ? BP : CP;
    const sbyte count = White ? ILB : ILC;
    const sbyte king = White ? KROLB : KROLC;
    sbyte* const rights = &WYJ[White ? 0 : 1];
    Entry ru[MAX_MOVES];
    const int n = White ? JAKIERUCHYB(PL, BP, ru, WYJ) : JAKIERUCHYC(PL, CP, ru, WYJ);
    con::gotoxy(1, 44);
    con::printf(White ? "CZLOWIEK BIALE" : "CZLOWIEK CZARNE");
    if (n == -1) con::printf("\n SZACH MAT!");
    if (n == 0) con::printf("\n PAT!");
    if (n <= 0) end_game(n == -1 ? GameEnd::Mate : GameEnd::NoMove, White);
    sbyte index, to;
    read_move(list, count, White ? 'b' : 'c', &index, &to);
    log_move(list[index][1], to);
    if (index == king && castle(White, list[king][1], to, rights)) return;
    Private p;
    std::memcpy(p.bp, BP, sizeof BP);
    std::memcpy(p.cp, CP, sizeof CP);
    if (White) NOWAPLB(PL, p.pl, BP, p.bp, CP, p.cp, WYJ, p.wyj, index, to);
    else NOWAPLC(PL, p.pl, BP, p.bp, CP, p.cp, WYJ, p.wyj, index, to);
    write_game(p.pl, p.bp, p.cp, p.wyj);
    lose_castling_rights(PL, rights, White, index == king, RightsRule::Person);
}

}  // namespace

// Reads a move typed as two squares (e2-e4) into *a (from) and *b (to).
void pobor(sbyte* a, sbyte* b) {
    *a = read_square();
    con::putch('-');
    *b = read_square();
}

// White's move by a person.
void ruchczlowiekbiale() { human_turn<true>(); }

// Black's move by a person.
void ruchczlowiekczarne() { human_turn<false>(); }

}  // namespace drako
