// The stop protocol: STOP is raised only while a stop is both asked and armed.
#include "search/stop.h"

#include <chrono>

#include "search/OBLIC7.h"

namespace drako {

void StopControl::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Forgets any request made earlier, so reset must come before a stop can be asked.
    requested_ = armed_ = false;
    STOP = false;
}

void StopControl::request() {
    std::lock_guard<std::mutex> lock(mutex_);
    requested_ = true;
    if (armed_) STOP = true;
    cv_.notify_all();
}

void StopControl::arm(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = on;
    // Picks up a request made before arming; disarming lowers STOP but keeps requested_.
    STOP = on && requested_;
}

bool StopControl::requested() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requested_;
}

bool StopControl::wait_for(long long ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is tested before sleeping, so an earlier request returns true at once.
    return cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return requested_; });
}

void StopControl::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Only request() ends this wait; a spurious wake-up sleeps again.
    cv_.wait(lock, [this] { return requested_; });
}

}  // namespace drako
