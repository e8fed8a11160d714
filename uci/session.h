// The UCI conversation: commands come in line by line, answers go out on a
// stream, and a search runs on its own thread so that stop, isready and quit
// are heard while it thinks.
#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "position/game.h"
#include "search/driver.h"
#include "search/limits.h"
#include "search/play_search.h"
#include "search/stop.h"
#include "search/strength.h"

namespace drako {

class UciSession {
public:
    explicit UciSession(std::ostream& out);
    ~UciSession();
    UciSession(const UciSession&) = delete;
    UciSession& operator=(const UciSession&) = delete;

    // Handles one command line; false once the line was `quit`. `go`,
    // `position` and `ucinewgame` stop a running search as `stop` does (its
    // move is sent) before they act.
    bool handle(const std::string& line);
    // Lets a running search end (an infinite one is stopped) and waits for
    // its bestmove.
    void finish();
    // Stops a running search at once; its best move so far is still sent.
    void stop_search();

    // Prints what a search reports.
    void say(const std::string& line);

private:
    void position(const std::string& args);
    void go(const std::string& args);
    void setoption(const std::string& args);
    void new_game();
    void stop_and_join();

    std::ostream& out_;
    std::mutex out_mutex_;
    bool valid_ = true;    // the last position was accepted
    bool exact_ = false;   // ExactConsoleSearch: the console's search
    bool limit_strength_ = false;  // UCI_LimitStrength: play at elo_
    int elo_ = PLAY_ELO_MAX;       // UCI_Elo
    // The strength level a search plays at; 0 for full strength.
    int level() const { return limit_strength_ ? elo_ : 0; }
    SearchOptions options_;
    GameRecord game_;
    PlaySearcher searcher_;

    std::thread worker_;
    StopControl stop_;
    bool infinite_ = false;  // the running search waits for stop
};

}  // namespace drako
