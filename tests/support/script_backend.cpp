// The scripted backend: keys from a string, screens to a callback, and a
// clock that advances by a fixed step at every reading.
#include "tests/support/script_backend.h"

namespace drako::con {

ScriptBackend::ScriptBackend(std::string keys) : keys_(std::move(keys)) {}

// Queues more keys after the ones not yet read.
void ScriptBackend::push(const std::string& keys) { keys_ += keys; }

bool ScriptBackend::clock(Time* t) {
    if (clock_hund < 0) return false;
    const long h = clock_hund % 8640000;
    t->hour = static_cast<int>(h / 360000);
    t->minute = static_cast<int>(h / 6000 % 60);
    t->second = static_cast<int>(h / 100 % 60);
    t->hund = static_cast<int>(h % 100);
    clock_hund += clock_step;
    return true;
}

// Lets a test see the screen as the user would at each wait.
void ScriptBackend::present(const Screen& s) {
    if (on_wait) on_wait(s, ctx);
}

// The next scripted key; keys never keep anyone waiting, so the timeout is
// irrelevant. Running dry ends the run.
int ScriptBackend::read_key(int) {
    if (next_ >= keys_.size()) throw Exit{1};
    return static_cast<unsigned char>(keys_[next_++]);
}

// Records what would have been printed and unwinds to the test.
void ScriptBackend::terminate(int status, const char* message) {
    if (message) {
        messages += message;
        messages += '\n';
    }
    throw Exit{status};
}

// Drops the keys "typed before the prompt": up to and with the next '|'.
void ScriptBackend::discard_keys() {
    discards++;
    if (!typed_ahead) return;
    const std::size_t bar = keys_.find('|', next_);
    if (bar != std::string::npos) next_ = bar + 1;
}

// Records the report, split at the empty line before its PGN, and unwinds
// to the test with status 0.
void ScriptBackend::finish(const std::string& text) {
    const std::size_t blank = text.find("\n\n");
    report = text.substr(0, blank == std::string::npos ? text.size() : blank + 1);
    pgn = blank == std::string::npos ? "" : text.substr(blank + 2);
    throw Exit{0};
}

}  // namespace drako::con
