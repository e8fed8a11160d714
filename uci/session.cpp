// The UCI commands, the search thread with its clock, and the answers.
#include "uci/session.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <vector>

#include "position/FEN.h"
#include "search/OBLIC7.h"
#include "search/play_search.h"
#include "search/strength.h"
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

bool next_depth_fits(long elapsed, long long last_us, long long prev_us, long budget) {
    // The next depth takes as much longer as the last one did over the one
    // before (three times when the depths were too short to tell).
    double growth = prev_us >= 1000 ? static_cast<double>(last_us) / static_cast<double>(prev_us) : 3.0;
    growth = std::clamp(growth, 1.5, 8.0);
    const double next_ms = static_cast<double>(last_us) * growth / 1000.0;
    return static_cast<double>(elapsed) + next_ms <= static_cast<double>(budget);
}

UciSession::UciSession(std::ostream& out) : out_(out), uci_elo_(PLAY_ELO_MAX) {
    reset_state();
    uci_new_game();
    std::string error;
    uci_set_fen(START_FEN, &game_, &error);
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

void UciSession::stop_search() { stop_and_join(); }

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
            say("option name ExactConsoleSearch type check default false");
            say("option name UCI_LimitStrength type check default false");
            say("option name UCI_Elo type spin default " + std::to_string(PLAY_ELO_MAX) + " min " +
                std::to_string(PLAY_ELO_MIN) + " max " + std::to_string(PLAY_ELO_MAX));
            say("uciok");
        } else if (cmd == "isready") {
            say("readyok");
        } else if (cmd == "ucinewgame") {
            stop_and_join();
            uci_new_game();
            searcher_.clear();
            std::string error;
            uci_set_fen(START_FEN, &game_, &error);
            valid_ = true;
        } else if (cmd == "position") {
            stop_and_join();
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
            setoption(args);
        } else if (cmd == "debug" || cmd == "register") {
        } else {
            // However long the line, the echo stays short.
            say("info string unknown command: " + cmd.substr(0, 80));
        }
    } catch (const std::exception& e) {
        say(std::string("info string error: ") + e.what());
    }
    return true;
}

void UciSession::setoption(const std::string& args) {
    const std::vector<std::string> w = words(args);
    std::string name, value;
    std::size_t i = 0;
    if (i < w.size() && w[i] == "name") i++;
    for (; i < w.size() && w[i] != "value"; i++) name += (name.empty() ? "" : " ") + w[i];
    for (i++; i < w.size(); i++) value += (value.empty() ? "" : " ") + w[i];
    // Names and check values are not case-sensitive.
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "exactconsolesearch" && (value == "true" || value == "false")) {
        exact_ = value == "true";
    } else if (lower == "exactconsolesearch") {
        say("info string ExactConsoleSearch takes true or false");
    } else if (lower == "uci_limitstrength" && (value == "true" || value == "false")) {
        limit_strength_ = value == "true";
    } else if (lower == "uci_limitstrength") {
        say("info string UCI_LimitStrength takes true or false");
    } else if (lower == "uci_elo") {
        long long v;
        if (to_long(value, &v) && v >= PLAY_ELO_MIN && v <= PLAY_ELO_MAX)
            uci_elo_ = static_cast<int>(v);
        else
            say("info string UCI_Elo takes a whole number from " + std::to_string(PLAY_ELO_MIN) + " to " +
                std::to_string(PLAY_ELO_MAX));
    } else {
        say("info string no option " + name.substr(0, 80));
    }
}

void UciSession::position(const std::string& args) {
    // Until a position is accepted, a search has nothing to answer for.
    valid_ = false;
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
    if (!uci_set_fen(fen.c_str(), &game_, &error)) {
        say("info string bad fen (" + error + "); go answers 0000 until a position is set");
        return;
    }
    valid_ = true;
    if (i < w.size() && w[i] == "moves") i++;
    else if (i < w.size()) {
        say("info string unexpected '" + w[i] + "' after the position");
        return;
    }
    for (; i < w.size(); i++) {
        if (!uci_apply_move(w[i], &game_, &error)) {
            say("info string " + error + "; the moves after it are ignored");
            return;
        }
    }
}

void UciSession::go(const std::string& args) {
    finish();
    if (!valid_) {
        say("info string no position to search: the last one was refused");
        say("bestmove 0000");
        return;
    }
    GoParams p = parse_go(args);
    const bool timed = p.movetime >= 0 || p.wtime >= 0 || p.btime >= 0;
    if (!timed && p.depth < 0 && p.nodes < 0 && p.mate < 0) p.infinite = true;
    infinite_ = p.infinite || p.ponder;
    stop_requested_ = false;
    armed_ = false;
    done_ = false;
    STOP = false;
    // A weaker level: fewer nodes and a noisy view of the position.
    int noise = 0;
    if (limit_strength_ && !exact_) {
        const PlayStrength level = play_strength(uci_elo_);
        p.nodes = p.nodes >= 0 ? std::min(p.nodes, level.nodes) : level.nodes;
        noise = level.noise;
    }
    worker_ = std::thread(&UciSession::think, this, p, exact_, noise);
}

void UciSession::think(GoParams p, bool exact, int noise) {
    const Clock::time_point start = Clock::now();
    const bool white = game_.white;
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
    // Whether a stop may break the search about to start: the first depth
    // always finishes, so there is always a move to give.
    const auto arm = [this](bool on) {
        std::lock_guard<std::mutex> lock(stop_mutex_);
        armed_ = on;
        STOP = on && stop_requested_;
    };
    const auto stop_asked = [this] {
        std::lock_guard<std::mutex> lock(stop_mutex_);
        return stop_requested_;
    };
    const auto timing = [&start](std::string* text) {
        const long ms = elapsed_ms(start);
        const long long us =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        const long long nps = NODES * 1000000 / std::max(us, 1LL);
        *text = " nodes " + std::to_string(NODES) + " nps " + std::to_string(nps) + " time " +
                std::to_string(ms);
    };

    std::string best_text;
    NODES = 0;
    if (exact) {
        const bool fixed = p.depth > 0 && hard < 0 && !infinite_ && p.nodes < 0 && p.mate < 0;
        int max_depth = MAX_PLY;
        if (p.depth > 0) max_depth = std::min(max_depth, p.depth);
        if (p.mate > 0) max_depth = std::min(max_depth, 2 * p.mate + 1);
        RootSearch rs, best;
        int best_p = -1;
        bool have = false;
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
            std::string t;
            timing(&t);
            say("info depth " + std::to_string(depth) + " score " +
                uci_score(rs.score[best_p], white, depth) + t + " pv " +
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
        if (best_p >= 0) best_text = uci_entry_text(best, best_p, white);
    } else {
        int max_depth = PLAY_MAX_DEPTH;
        if (p.depth > 0) max_depth = std::min(max_depth, p.depth);
        if (p.mate > 0) max_depth = std::min(max_depth, 2 * p.mate + 1);
        arm(false);
        searcher_.set_noise(noise);
        const int legal = searcher_.begin(game_);
        PlayLine line;
        const auto report = [&](int depth) {
            std::string t, pv;
            timing(&t);
            for (int i = 0; i < line.length; i++) pv += " " + uci_move_text(line.moves[i]);
            say("info depth " + std::to_string(depth) + " score " + uci_play_score(line.score) + t +
                " pv" + pv);
            best_text = uci_move_text(line.moves[0]);
        };
        long long last_us = 0, prev_us = 0;
        for (int depth = 1; legal > 0 && depth <= max_depth; depth++) {
            // The first depth always finishes, whatever the limits.
            arm(depth > 1);
            if (depth > 1 && stop_asked()) break;
            const Clock::time_point began = Clock::now();
            searcher_.set_limits(depth > 1 ? p.nodes : -1, nullptr);
            const bool done = searcher_.depth(depth, &line);
            if (line.length > 0) report(depth);
            if (!done) break;
            prev_us = last_us;
            last_us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began).count();
            if (legal == 1 && !infinite_) break;  // a forced move needs no thought
            // A mate seen within the full depth searched is proven.
            const int mate = play_mate_in(line.score);
            if ((mate > 0 && depth >= 2 * mate - 1) || (mate < 0 && depth >= -2 * mate)) break;
            if (p.nodes >= 0 && NODES >= p.nodes) break;
            if (hard >= 0 && !next_depth_fits(elapsed_ms(start), last_us, prev_us, hard)) break;
        }
        // What the whole search cost, a stopped depth included.
        std::string t;
        timing(&t);
        say("info" + t);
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
    say("bestmove " + (best_text.empty() ? std::string("0000") : best_text));
}

}  // namespace drako
