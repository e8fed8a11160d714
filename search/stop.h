// The stop protocol between the thread that reads commands and a running
// search. A stop may be asked at any time; it breaks the search (STOP) only
// once the search has armed it, so a first depth always gives a move.
#pragma once

#include <condition_variable>
#include <mutex>

namespace drako {

class StopControl {
public:
    // Before a search: no stop asked, none armed.
    void reset();
    // Asks the running search to stop, now or as soon as it is armed.
    void request();
    // Whether a stop asked may break the search from now on.
    void arm(bool on);
    bool requested();
    // Waits until a stop is asked or `ms` have passed; true when asked.
    bool wait_for(long long ms);
    // Waits until a stop is asked.
    void wait();

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool requested_ = false;
    bool armed_ = false;
};

}  // namespace drako
