// Move generators and the attack map. All of them return the number of moves
// written, or -1 as soon as the side to move could capture the enemy king.
#pragma once

#include "movegen/bits.h"
#include "position/INIC2.h"

namespace drako {

// Every pseudo-legal move of one side (castling excepted) into ru.
int JAKIERUCHYB(const sbyte* pl, const Entry* bp, Entry* ru, const sbyte* wyj);
int JAKIERUCHYC(const sbyte* pl, const Entry* cp, Entry* ru, const sbyte* wyj);

// Captures (en passant included) and pawn steps onto the last rank.
int TYLKOBICIAB(const sbyte* pl, const Entry* bp, Entry* ru, const sbyte* wyj);
int TYLKOBICIAC(const sbyte* pl, const Entry* cp, Entry* ru, const sbyte* wyj);

// Squares one side attacks or defends; si gets 0 or 1 per square.
void SIATKAB(const sbyte* pl, sbyte* si, const Entry* bp);
void SIATKAC(const sbyte* pl, sbyte* si, const Entry* cp);

// The same maps as words (a1 bit 0 ... h8 bit 63); blockers: every occupied
// square but the enemy king's, which the lines pass through.
bits::Bits SIATKAB_BITS(const Entry* bp, bits::Bits blockers);
bits::Bits SIATKAC_BITS(const Entry* cp, bits::Bits blockers);

// The full generator's moves split in two: quiet moves into ru (counted by the
// result), captures into bi (counted by raising *ilb).
int SUPERRUCHYB(const sbyte* pl, const Entry* bp, Entry* ru, Entry* bi, const sbyte* wyj,
                int* ilb);
int SUPERRUCHYC(const sbyte* pl, const Entry* cp, Entry* ru, Entry* bi, const sbyte* wyj,
                int* ilb);

// White's selective moves at remaining depth 1.
int PRZEDOSTATNIEB(const sbyte* pl, const Entry* bp, const Entry* cp, Entry* ru, Entry* bi,
                   const sbyte* wyj, int* ilb);

// What PRZEDOSTATNIEB decides before it lists a move: black's attack map,
// each piece's kind by its index array (a pawn promoted in the search still
// moves as a pawn), the flags that put the kinds below into blocking mode,
// and whether it would find the black king to take.
struct Selective {
    bits::Map si;
    bits::Bits black;       // black's squares
    bits::Bits white;       // white's squares
    bits::Bits kb;          // the black king's square
    bool zk, zh, zw, zl;    // blocking for queens, rooks, minor pieces, pawns
    sbyte kind[16];         // 0 king, 1 queen, 2 rook, 3 bishop, 4 knight, 5 pawn, -1 none
                            // (a taken entry may keep its kind: its code 0 tells)
    bool king_taken;        // PRZEDOSTATNIEB would return -1
};
void PRZEDOSTATNIEB_SETUP(const sbyte* pl, const Entry* bp, const Entry* cp, const sbyte* wyj,
                          Selective& s);

// White's part of the setting, which the children of a black node share
// until a capture takes a white piece: each list index's kind by the index
// arrays (-1 for none; a taken entry may keep its kind), the squares of each
// kind, and what the king test reads of them: the squares of all five kinds,
// the lines' pieces and the pawns' diagonals.
struct SelectiveWhite {
    sbyte kind[16];
    bits::Bits queens, rooks, bishops, knights, pawns;
    bits::Bits pieces;              // the five kinds' squares
    bits::Bits diagonal, line;      // queens and bishops, queens and rooks
    bits::Bits pawn_reach;          // the squares the pawns take on
};
void PRZEDOSTATNIEB_WHITE(const Entry* bp, SelectiveWhite& w);

// The setting made of what a parent kept, and the killer test on a setting,
// are inline in movegen/selective.h. The test's plain form, which walks the
// king and the pieces in escape mode, checks it.
bool selective_lists_by_walk(const sbyte* pl, const Entry* bp, const sbyte* wyj, const Selective& s,
                             sbyte x1, sbyte x2);

// PRZEDOSTATNIEB on the setting s of the same position, already made.
int PRZEDOSTATNIEB(const sbyte* pl, const Entry* bp, const Selective& s, Entry* ru, Entry* bi,
                   const sbyte* wyj, int* ilb);

// 1 when the piece at list index x1 of side kto ('b' white, 'c' black) may go
// to x2 on board pl, as a person may move it: one of the generated moves, or
// castling typed as the king's move (rights in WYJ, king and rook at home,
// path empty and not attacked); 0 when the side has no move or could take
// the enemy king. Reads the game lists BP/CP and WYJ.
int poprawny(sbyte x1, sbyte x2, const sbyte* pl, char kto);

}  // namespace drako
