// The UCI commands, the search thread with its clock, and the answers.
#include "uci/session.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <vector>

#include "search/OBLIC7.h"
#include "uci/play.h"

namespace drako {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    return w;
}

bool to_long(const std::string& s, long long* v) {
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(s.c_str(), &end, 10);
    if (errno || end == s.c_str() || *end) return false;
    *v = n;
    return true;
}

long elapsed_ms(Clock::time_point since) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

}  // namespace

GoParams parse_go(const std::string& args) {
    GoParams p;
    const std::vector<std::string> w = words(args);
    for (std::size_t i = 0; i < w.size(); i++) {
        const std::string& k = w[i];
        if (k == "infinite") {
            p.infinite = true;
            continue;
        }
        if (k == "ponder") {
            p.ponder = true;
            continue;
        }
        if (k == "searchmoves") {
            // Restricting the root is not offered; its moves are skipped.
            while (i + 1 < w.size() && w[i + 1].size() >= 4 && w[i + 1][0] >= 'a' &&
                   w[i + 1][0] <= 'h' && w[i + 1][1] >= '1' && w[i + 1][1] <= '8')
                i++;
            continue;
        }
        long long v;
        if (i + 1 >= w.size() || !to_long(w[i + 1], &v)) continue;
        const long clipped = static_cast<long>(std::clamp<long long>(v, -1000000000LL, 1000000000LL));
        if (k == "depth") p.depth = static_cast<int>(std::clamp<long>(clipped, 1, MAX_PLY));
        else if (k == "movetime") p.movetime = std::max(0L, clipped);
        else if (k == "wtime") p.wtime = std::max(0L, clipped);
        else if (k == "btime") p.btime = std::max(0L, clipped);
        else if (k == "winc") p.winc = std::max(0L, clipped);
        else if (k == "binc") p.binc = std::max(0L, clipped);
        else if (k == "movestogo") p.movestogo = static_cast<int>(std::clamp<long>(clipped, 0, 1000));
        else if (k == "nodes") p.nodes = std::max(0LL, v);
        else if (k == "mate") p.mate = static_cast<int>(std::clamp<long>(clipped, 1, MAX_PLY));
        else continue;
        i++;
    }
    return p;
}

long allot_time(long remaining, long inc, int movestogo) {
    remaining = std::max(0L, remaining);
    const long moves = movestogo > 0 ? std::min(movestogo, 30) : 30;
    long t = remaining / moves + inc / 2;
    // Keep a quarter of the clock, and a little for the answer to travel.
    t = std::min(t, remaining * 3 / 4 - 20);
    return std::max(t, 1L);
}

UciSession::UciSession(std::ostream& out) : out_(out) {
    reset_state();
    uci_new_game();
    std::string error;
    uci_set_fen(START_FEN, &white_, &error);
}

UciSession::~UciSession() { stop_and_join(); }

void UciSession::say(const std::string& line) {
    std::lock_guard<std::mutex> lock(out_mutex_);
    out_ << line << '\n';
    out_.flush();
}

void UciSession::request_stop() {
    std::lock_guard<std::mutex> lock(stop_mutex_);
    stop_requested_ = true;
    if (armed_) STOP = true;
    stop_cv_.notify_all();
}

void UciSession::stop_and_join() {
    if (!worker_.joinable()) return;
    request_stop();
    worker_.join();
}

void UciSession::finish() {
    if (!worker_.joinable()) return;
    if (infinite_) request_stop();
    worker_.join();
}

bool UciSession::handle(const std::string& raw) {
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    const std::vector<std::string> w = words(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    const std::size_t at = line.find(cmd) + cmd.size();
    const std::string args = line.substr(at);
    try {
        if (cmd == "uci") {
            say("id name drakomiltun");
            say("id author the drakomiltun developers");
            say("uciok");
        } else if (cmd == "isready") {
            say("readyok");
        } else if (cmd == "ucinewgame") {
            finish();
            uci_new_game();
            std::string error;
            uci_set_fen(START_FEN, &white_, &error);
        } else if (cmd == "position") {
            finish();
            position(args);
        } else if (cmd == "go") {
            go(args);
        } else if (cmd == "stop" || cmd == "ponderhit") {
            // Pondering is not offered; a ponderhit answers at once.
            if (worker_.joinable()) request_stop();
        } else if (cmd == "quit") {
            stop_and_join();
            return false;
        } else if (cmd == "setoption") {
            say("info string no options to set");
        } else if (cmd == "debug" || cmd == "register") {
        } else {
            say("info string unknown command: " + cmd);
        }
    } catch (const std::exception& e) {
        say(std::string("info string error: ") + e.what());
    }
    return true;
}

void UciSession::position(const std::string& args) {
    const std::vector<std::string> w = words(args);
    std::size_t i = 0;
    std::string fen;
    if (i < w.size() && w[i] == "startpos") {
        fen = START_FEN;
        i++;
    } else if (i < w.size() && w[i] == "fen") {
        for (i++; i < w.size() && w[i] != "moves"; i++) fen += (fen.empty() ? "" : " ") + w[i];
    } else {
        say("info string position needs startpos or fen");
        return;
    }
    std::string error;
    if (!uci_set_fen(fen.c_str(), &white_, &error)) {
        say("info string bad fen (" + error + "); position unchanged");
        return;
    }
    if (i < w.size() && w[i] == "moves") i++;
    else if (i < w.size()) {
        say("info string unexpected '" + w[i] + "' after the position");
        return;
    }
    for (; i < w.size(); i++) {
        if (!uci_apply_move(w[i], &white_, &error)) {
            say("info string " + error + "; the moves after it are ignored");
            return;
        }
    }
}

void UciSession::go(const std::string& args) {
    finish();
    GoParams p = parse_go(args);
    const bool timed = p.movetime >= 0 || p.wtime >= 0 || p.btime >= 0;
    if (!timed && p.depth < 0 && p.nodes < 0 && p.mate < 0) p.infinite = true;
    infinite_ = p.infinite || p.ponder;
    stop_requested_ = false;
    armed_ = false;
    done_ = false;
    STOP = false;
    worker_ = std::thread(&UciSession::think, this, p);
}

void UciSession::think(GoParams p) {
    const Clock::time_point start = Clock::now();
    const bool white = white_;
    // A clock given for one side only serves both.
    long my_time = white ? p.wtime : p.btime;
    if (my_time < 0) my_time = white ? p.btime : p.wtime;
    long hard = -1, soft = -1;
    if (p.movetime >= 0) {
        hard = std::max(1L, p.movetime - std::min(p.movetime / 10, 30L));
    } else if (my_time >= 0) {
        hard = allot_time(my_time, white ? p.winc : p.binc, p.movestogo);
        soft = hard * 2 / 5;
    }
    const bool fixed = p.depth > 0 && hard < 0 && !infinite_ && p.nodes < 0 && p.mate < 0;
    int max_depth = MAX_PLY;
    if (p.depth > 0) max_depth = std::min(max_depth, p.depth);
    if (p.mate > 0) max_depth = std::min(max_depth, 2 * p.mate + 1);

    std::thread timer;
    if (hard >= 0) {
        const Clock::time_point deadline = start + std::chrono::milliseconds(hard);
        timer = std::thread([this, deadline] {
            std::unique_lock<std::mutex> lock(stop_mutex_);
            if (!stop_cv_.wait_until(lock, deadline, [this] { return done_ || stop_requested_; })) {
                stop_requested_ = true;
                if (armed_) STOP = true;
            }
        });
    }
    // Whether a stop may break the search about to start: depth 2 and less
    // always finish, so there is always a move to give.
    const auto arm = [this](bool on) {
        std::lock_guard<std::mutex> lock(stop_mutex_);
        armed_ = on;
        STOP = on && stop_requested_;
    };
    const auto stop_asked = [this] {
        std::lock_guard<std::mutex> lock(stop_mutex_);
        return stop_requested_;
    };

    RootSearch rs, best;
    int best_p = -1;
    bool have = false;
    NODES = 0;
    const auto search = [&](int depth) {
        if (white) root_search_b(static_cast<sbyte>(depth), rs, nullptr);
        else root_search_c(static_cast<sbyte>(depth), rs, nullptr);
        return !STOP.load();
    };
    const auto report = [&](int depth) {
        best = rs;
        best_p = uci_choose(rs, white);
        have = true;
        if (best_p < 0) return;
        const long ms = elapsed_ms(start);
        const long long us = std::chrono::duration_cast<std::chrono::microseconds>(
                                 Clock::now() - start).count();
        const long long nps = NODES * 1000000 / std::max(us, 1LL);
        say("info depth " + std::to_string(depth) + " score " +
            uci_score(rs.score[best_p], white, depth) + " nodes " + std::to_string(NODES) +
            " nps " + std::to_string(nps) + " time " + std::to_string(ms) + " pv " +
            uci_entry_text(rs, best_p, white));
    };

    if (fixed) {
        arm(p.depth > 2);
        if (search(p.depth)) report(p.depth);
    } else {
        for (int depth = 2; depth <= max_depth; depth++) {
            arm(depth > 2);
            if (depth > 2 && stop_asked()) break;
            if (!search(depth)) break;
            report(depth);
            if (best_p < 0) break;  // no legal move: nothing deeper changes that
            if (depth == 2 && !infinite_) {
                int legal = 0;
                for (int e = 0; e <= std::max(1, rs.count + 1); e++)
                    if (rs.searched[e] && uci_entry_legal(rs, e, white)) legal++;
                if (legal == 1) break;  // a forced move needs no thought
            }
            if (p.nodes >= 0 && NODES >= p.nodes) break;
            if (soft >= 0 && elapsed_ms(start) >= soft) break;
        }
    }
    if (!have) {
        // A stop before the first result: finish a shallow search after all.
        arm(false);
        const int depth = std::min(2, max_depth);
        if (search(depth)) report(depth);
        best = rs;
        if (best_p < 0) best_p = uci_first_legal(rs, white);
    }
    {
        std::unique_lock<std::mutex> lock(stop_mutex_);
        // An infinite search answers only when told to stop.
        if (infinite_) stop_cv_.wait(lock, [this] { return stop_requested_; });
        done_ = true;
        armed_ = false;
        stop_cv_.notify_all();
    }
    if (timer.joinable()) timer.join();
    say("bestmove " + (best_p >= 0 ? uci_entry_text(best, best_p, white) : std::string("0000")));
}

}  // namespace drako
