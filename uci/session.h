// The UCI conversation: commands come in line by line, answers go out on a
// stream, and a search runs on its own thread so that stop, isready and quit
// are heard while it thinks.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "search/play_search.h"

namespace drako {

// The limits of one `go` command; -1 where not given.
struct GoParams {
    int depth = -1;
    long movetime = -1;
    long wtime = -1, btime = -1, winc = 0, binc = 0;
    int movestogo = 0;
    long long nodes = -1;
    int mate = -1;
    bool infinite = false;
    bool ponder = false;
};

// Reads the arguments of a `go` line (the word "go" already taken off).
GoParams parse_go(const std::string& args);

// Thinking time in milliseconds for a clock of `remaining` ms with increment
// `inc` and `movestogo` moves to the next control (0: unknown).
long allot_time(long remaining, long inc, int movestogo);

// Whether the play mode may begin another depth `elapsed` ms into a search
// of `budget` ms, the last two depths having taken last_us and prev_us
// microseconds: only one expected to finish in the time left is begun.
bool next_depth_fits(long elapsed, long long last_us, long long prev_us, long budget);

class UciSession {
public:
    explicit UciSession(std::ostream& out);
    ~UciSession();
    UciSession(const UciSession&) = delete;
    UciSession& operator=(const UciSession&) = delete;

    // Handles one command line; false once the line was `quit`. `position`
    // and `ucinewgame` stop a running search as `stop` does; `go` waits for
    // it (stopping it only when it is infinite).
    bool handle(const std::string& line);
    // Lets a running search end (an infinite one is stopped) and waits for
    // its bestmove.
    void finish();
    // Stops a running search at once; its best move so far is still sent.
    void stop_search();

private:
    void say(const std::string& line);
    void position(const std::string& args);
    void go(const std::string& args);
    void stop_and_join();
    void request_stop();
    // The search of one `go`; noise: a weaker level's evaluation noise.
    void think(GoParams params, bool exact, int noise);
    void setoption(const std::string& args);

    std::ostream& out_;
    std::mutex out_mutex_;
    bool valid_ = true;    // the last position was accepted
    bool exact_ = false;   // ExactConsoleSearch: the console's search
    bool limit_strength_ = false;  // UCI_LimitStrength: play at uci_elo_
    int uci_elo_;                  // UCI_Elo
    GameRecord game_;
    PlaySearcher searcher_;

    std::thread worker_;
    std::mutex stop_mutex_;
    std::condition_variable stop_cv_;
    bool stop_requested_ = false;  // under stop_mutex_
    bool armed_ = false;           // a stop may break the running depth
    bool done_ = false;            // the search has ended (for its timer)
    bool infinite_ = false;        // the running search waits for stop
};

}  // namespace drako
