// The game record and the hash keys of positions.
#include "position/game.h"

#include <cstdlib>

namespace drako {

KeyTable::KeyTable() {
    // A fixed sequence (splitmix64), so keys are the same in every run.
    Key s = 0x2545F4914F6CDD1DULL;
    auto next = [&s] {
        Key z = (s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    };
    for (auto& sq : piece)
        for (Key& k : sq) k = next();
    // An empty square adds nothing, so a move changes only what it moves.
    for (auto& sq : piece) sq[EMPTY] = 0;
    side = next();
    for (int i = 0; i < 100; i++) {
        ep_white[i] = next();
        ep_black[i] = next();
    }
    for (auto& c : castle)
        for (Key& k : c) k = next();
}

const KeyTable KEYS;

// Every piece on its square, then the side, en passant and castling.
Key position_key(const sbyte* pl, const sbyte* wyj, bool white_to_move) {
    Key k = 0;
    for (int s = 11; s <= 88; s++)
        if (pl[s] > EMPTY && pl[s] < 22) k ^= KEYS.piece[s][pl[s]];
    if (!white_to_move) k ^= KEYS.side;
    return k ^ ep_key(wyj) ^ KEYS.castle[0][wyj[0] & 3] ^ KEYS.castle[1][wyj[1] & 3];
}

// A new position has no past the record knows of.
void start_record(GameRecord& game, bool white, int halfmoves) {
    game.white = white;
    game.halfmoves = halfmoves;
    game.keys.clear();
}

// A capture, a pawn move or a castling starts the record afresh.
void record_move(GameRecord& game, const sbyte* pl, const sbyte* wyj, int from, int to) {
    const sbyte code = pl[from];
    const bool pawn = code == WHITE_PAWN || code == BLACK_PAWN;
    const bool castles = (code == WHITE_KING || code == BLACK_KING) && std::abs(to - from) == 2;
    if (pawn || castles || pl[to] != EMPTY) {
        game.keys.clear();
        game.halfmoves = 0;
    } else {
        game.keys.push_back(position_key(pl, wyj, game.white));
        game.halfmoves++;
    }
    game.white = !game.white;
}

}  // namespace drako
