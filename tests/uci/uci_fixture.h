// Helpers of the UCI tests: a session fed commands, the program fed a
// script, and what their answers say.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "position/INIC2.h"
#include "uci/play.h"
#include "uci/session.h"

namespace drako::test {

// The console's search, as ExactConsoleSearch gives it back.
inline const char* const EXACT = "setoption name ExactConsoleSearch value true";

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// Runs the commands in one session, lets the last search finish, and returns
// what was said.
inline std::vector<std::string> talk(const std::vector<std::string>& commands) {
    std::ostringstream out;
    {
        UciSession s(out);
        for (const std::string& c : commands)
            if (!s.handle(c)) break;
        s.finish();
    }
    return lines_of(out.str());
}

inline std::vector<std::string> starting(const std::vector<std::string>& lines, const std::string& p) {
    std::vector<std::string> v;
    for (const std::string& l : lines)
        if (l.rfind(p, 0) == 0) v.push_back(l);
    return v;
}

// The number after `key` in an info line; -1 when absent.
inline long long field(const std::string& info, const std::string& key) {
    const std::size_t at = info.find(" " + key + " ");
    return at == std::string::npos ? -1 : std::stoll(info.substr(at + key.size() + 2));
}

inline std::string bestmove(const std::vector<std::string>& lines) {
    const auto b = starting(lines, "bestmove ");
    EXPECT_EQ(b.size(), 1u);
    return b.empty() ? "" : b[0].substr(9);
}

// Fresh process state and the game position of a `position` line: `fen`,
// then `moves`; false when either is refused. `game` gets the record.
inline bool replay(const std::string& fen, const std::vector<std::string>& moves, GameRecord* game) {
    reset_state();
    std::string error;
    if (!uci_set_fen(fen.c_str(), game, &error)) return false;
    for (const std::string& m : moves)
        if (!uci_apply_move(m, game, &error)) return false;
    return true;
}

// Whether `move` is accepted in the position given by a `position` line.
inline bool playable(const std::string& fen, const std::vector<std::string>& moves,
              const std::string& move) {
    GameRecord game;
    std::string error;
    return replay(fen, moves, &game) && uci_apply_move(move, &game, &error);
}

// The program itself, fed a script on standard input.
inline std::vector<std::string> run_binary(const std::string& script, int* status) {
    char name[] = "/tmp/drako-uci-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    close(fd);
    std::FILE* p = popen((std::string("'") + DRAKO_UCI_BINARY + "' < " + name).c_str(), "r");
    std::string text;
    char buf[4096];
    for (std::size_t n; p && (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    *status = p ? pclose(p) : -1;
    unlink(name);
    return lines_of(text);
}

}  // namespace drako::test
