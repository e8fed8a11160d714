// The game's record: the moves played, and the report printed when the game
// ends (the position as a position file, the moves, how it ended).
#include <cstdio>
#include <string>
#include <vector>

#include "console/BIB1.h"

namespace drako {

std::vector<std::string>& game_moves() {
    static std::vector<std::string> moves;
    return moves;
}

void record_move(sbyte from, sbyte to) {
    if (from == 0) {
        game_moves().push_back("--");
        return;
    }
    std::string m;
    for (const sbyte sq : {from, to}) {
        m += static_cast<char>('a' + sq % 10 - 1);
        m += static_cast<char>('0' + sq / 10);
    }
    game_moves().push_back(m);
}

std::string game_report(const char* result) {
    static const char letters[] = "KPSGWH";
    std::string out;
    for (int i = 0; i < 64; i++) {
        const sbyte v = PL[TAB[i]];
        if (v >= WHITE_KING && v <= WHITE_KING + 5) out += letters[v - WHITE_KING];
        else if (v >= BLACK_KING && v <= BLACK_KING + 5) out += static_cast<char>(letters[v - BLACK_KING] + 32);
        else out += '.';
        if (i % 8 == 7) out += '\n';
    }
    char flags[64];
    std::snprintf(flags, sizeof flags, "%d %d %d %d\n", WYJ[0], WYJ[1], WYJ[2], WYJ[3]);
    out += flags;
    // Numbered by full move, a line broken before it would pass 80 columns.
    const std::vector<std::string>& moves = game_moves();
    std::string line;
    for (std::size_t i = 0; i < moves.size(); i += 2) {
        std::string full = std::to_string(i / 2 + 1) + ". " + moves[i];
        if (i + 1 < moves.size()) full += " " + moves[i + 1];
        if (!line.empty() && line.size() + 1 + full.size() > 80) {
            out += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + full;
    }
    if (!line.empty()) out += line + '\n';
    out += result;
    out += '\n';
    return out;
}

}  // namespace drako
