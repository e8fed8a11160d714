// A backend for tests: keys typed from a script, each shown screen handed to
// a callback, an optional clock of its own.
#pragma once

#include <string>

#include "console/BIB1.h"

namespace drako::con {

// Keys typed in order; terminate() throws Exit instead of leaving, and
// running out of keys throws Exit{1}, so tests can run whole turns.
class ScriptBackend : public Backend {
public:
    explicit ScriptBackend(std::string keys = "");
    void push(const std::string& keys);
    // Called with the screen each time the program shows it and waits.
    void (*on_wait)(const Screen&, void* ctx) = nullptr;
    void* ctx = nullptr;
    std::string messages;  // what terminate() would have printed
    std::string report;    // what finish() would have printed, up to its result line
    std::string pgn;       // the PGN game printed after it
    int discards = 0;      // how often the keys typed so far were thrown away
    // With typed_ahead, a discard drops the keys not yet read up to the next
    // '|' in the script (those typed before the prompt), and the '|' itself;
    // otherwise '|' is a key like any other and nothing is dropped.
    bool typed_ahead = false;
    // With clock_hund >= 0 the clock reads that many hundredths after
    // midnight and then advances by clock_step at every reading.
    long clock_hund = -1;
    long clock_step = 0;
    bool clock(Time* t) override;

    void present(const Screen& s) override;
    int read_key(int timeout_ms) override;
    void discard_keys() override;
    [[noreturn]] void terminate(int status, const char* message) override;
    [[noreturn]] void finish(const std::string& report) override;

private:
    std::string keys_;
    std::size_t next_ = 0;
};

}  // namespace drako::con
