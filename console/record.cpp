// The game's record: the position it started from and the moves played, and
// the report printed when the game ends (the position as a position file,
// the moves, how it ended, the game as PGN).
#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "console/BIB1.h"
#include "position/FEN.h"
#include "position/square.h"

namespace drako {

GameLog& game_log() {
    static GameLog record;
    return record;
}

void start_log(char biale, char czarne, bool black_first) {
    GameLog& g = game_log();
    std::memcpy(g.start, PL, sizeof g.start);
    std::memcpy(g.start_wyj, WYJ, sizeof g.start_wyj);
    g.black_first = black_first;
    g.biale = biale;
    g.czarne = czarne;
    g.moves.clear();
}

std::vector<std::string>& game_moves() { return game_log().moves; }

void log_move(sbyte from, sbyte to) { game_moves().push_back(square_name(from) + square_name(to)); }

namespace {

// The result line of the report.
std::string result_line(GameEnd how, bool white) {
    const std::string side = white ? "white" : "black";
    switch (how) {
    case GameEnd::Mate: return "SZACH MAT! " + side + " wins";
    case GameEnd::NoMove: return "PAT! " + side + " has no move";
    case GameEnd::Quit: break;
    }
    return "game quit at " + side + "'s move";
}

// The moves numbered by full move, a line broken before it would pass 80
// columns; a game that began with black's turn starts "1. ... e7e5".
std::string numbered_moves(const GameLog& g) {
    std::vector<std::string> turns;
    if (g.black_first && !g.moves.empty()) turns.push_back("...");
    turns.insert(turns.end(), g.moves.begin(), g.moves.end());
    std::string out, line;
    for (std::size_t i = 0; i < turns.size(); i += 2) {
        std::string full = std::to_string(i / 2 + 1) + ". " + turns[i];
        if (i + 1 < turns.size()) full += " " + turns[i + 1];
        if (!line.empty() && line.size() + 1 + full.size() > 80) {
            out += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + full;
    }
    if (!line.empty()) out += line + '\n';
    return out;
}

// The day as PGN writes it.
std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = "????.??.??";
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y.%m.%d", &local);
    return text;
}

// The person at the keyboard: the login name, "?" when there is none.
std::string person() {
    const passwd* pw = getpwuid(geteuid());
    return pw && pw->pw_name && *pw->pw_name ? pw->pw_name : "?";
}

}  // namespace

std::string game_report(GameEnd how, bool white) {
    const GameLog& g = game_log();
    std::string out = position_file_text(PL, WYJ, white);
    out += numbered_moves(g);
    out += result_line(how, white) + '\n';
    out += '\n';
    const std::string name = person();
    out += game_pgn(g, how, white, today(), g.biale == 'k' ? "drakomiltun" : name,
                    g.czarne == 'k' ? "drakomiltun" : name);
    return out;
}

void end_game(GameEnd how, bool white) {
    con::discard_keys();  // the end waits for a key pressed once it is shown
    while (!con::kbhit()) {
    }
    con::finish(game_report(how, white));
}

}  // namespace drako
