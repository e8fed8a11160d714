// The UCI commands, the search thread, and the answers.
#include "uci/session.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "search/OBLIC7.h"
#include "uci/command.h"
#include "uci/go.h"
#include "uci/options.h"
#include "uci/play.h"

namespace drako {

namespace {

// A search's reports as `info` lines.
class InfoPrinter : public SearchObserver {
public:
    explicit InfoPrinter(UciSession& session) : session_(session) {}

    void depth_done(const DepthReport& r) override {
        std::string line = "info depth " + std::to_string(r.depth);
        // A report with multipv 0 leaves the field out.
        if (r.multipv > 0) line += " multipv " + std::to_string(r.multipv);
        line += std::string(" score ") + (r.mate ? "mate " : "cp ") + std::to_string(r.value) +
                counts(r.nodes, r.ms) + " pv";
        for (const PlayMove& m : r.pv) line += " " + uci_move_text(m);
        session_.say(line);
    }
    void searched(long long nodes, long long ms) override { session_.say("info" + counts(nodes, ms)); }

private:
    static std::string counts(long long nodes, long long ms) {
        // A search shorter than a millisecond counts as one, which avoids dividing by zero: 5000
        // nodes in 0 ms give 5000000 nps.
        const long long nps = nodes * 1000 / std::max(ms, 1LL);
        return " nodes " + std::to_string(nodes) + " nps " + std::to_string(nps) + " time " +
               std::to_string(ms);
    }
    UciSession& session_;
};

}  // namespace

// The starting values come from the same table that `uci` lists, so the two agree. The names
// looked up here are in that table, so find_option does not return null.
UciSession::UciSession(std::ostream& out)
    : out_(out), searcher_(static_cast<std::size_t>(find_option("Hash")->value)) {
    reset_state();
    new_game();
    options_.multipv = find_option("MultiPV")->value;
    options_.overhead = find_option("Move Overhead")->value;
}

// The worker uses this object's members until it ends, and destroying a std::thread that is still
// joinable terminates the process.
UciSession::~UciSession() { stop_and_join(); }

void UciSession::say(const std::string& line) {
    // The worker prints its reports while the input thread may be answering isready; the lock
    // keeps each line whole. The flush sends it at once, even when the output is a pipe.
    std::lock_guard<std::mutex> lock(out_mutex_);
    out_ << line << '\n';
    out_.flush();
}

// Called before anything a search uses is changed. The worker's last act is to say its bestmove,
// so that line is out once join returns. A search that ended by itself, or was ended by `stop`,
// which only requests and does not wait, is still joinable and is joined here.
void UciSession::stop_and_join() {
    if (!worker_.joinable()) return;
    stop_.request();
    worker_.join();
}

void UciSession::stop_search() { stop_and_join(); }

void UciSession::finish() {
    if (!worker_.joinable()) return;
    // Such a search would not end by itself, and the join below would wait forever; one with
    // limits is left to reach them.
    if (infinite_) stop_.request();
    worker_.join();
}

// What a fresh process has: no killers, nothing learnt, the start position.
void UciSession::new_game() {
    search_clear();
    searcher_.clear();
    std::string error;
    uci_set_fen(START_FEN, &game_, &error);
    valid_ = true;
}

bool UciSession::handle(const std::string& raw) {
    const Command c = split_command(raw);
    if (c.name.empty()) return true;
    try {
        if (c.name == "uci") {
            say("id name drakomiltun");
            say("id author the drakomiltun developers");
            for (const OptionSpec& o : OPTIONS) say(option_line(o));
            say("uciok");
        } else if (c.name == "isready") {
            // Answered without waiting for the worker, so a GUI gets its reply in the middle of a
            // search.
            say("readyok");
        } else if (c.name == "ucinewgame") {
            stop_and_join();
            new_game();
        } else if (c.name == "position") {
            // The worker reads the game position and game_, so it must have ended before position
            // rewrites them.
            stop_and_join();
            position(c.args);
        } else if (c.name == "go") {
            go(c.args);
        } else if (c.name == "stop" || c.name == "ponderhit") {
            // Pondering is not offered; a ponderhit answers at once.
            if (worker_.joinable()) stop_.request();
        } else if (c.name == "quit") {
            stop_and_join();
            return false;
        } else if (c.name == "setoption") {
            setoption(c.args);
        } else if (c.name == "debug" || c.name == "register") {
        } else {
            // However long the line, the echo stays short.
            say("info string unknown command: " + c.line.substr(c.line.find(c.name), 80));
        }
    } catch (const std::exception& e) {
        say(std::string("info string error: ") + e.what());
    }
    return true;
}

void UciSession::setoption(const std::string& args) {
    std::string name, value;
    option_words(args, &name, &value);
    const OptionSpec* o = find_option(name);
    if (!o) {
        say("info string no option " + name.substr(0, 80));
        return;
    }
    int v = 0;
    std::string error;
    if (!option_value(*o, value, &v, &error)) {
        say("info string " + error);
        return;
    }
    switch (o->id) {
        case OptionId::Hash:
            // The running search may be using the table that is about to be replaced.
            stop_and_join();
            searcher_.resize_hash(static_cast<std::size_t>(v));
            break;
        case OptionId::ClearHash:
            stop_and_join();
            search_clear();
            searcher_.clear();
            break;
        // No stop is needed for this or the next two: go gives the worker copies of these
        // settings, so a change counts from the next search.
        case OptionId::MultiPV: options_.multipv = v; break;
        case OptionId::MoveOverhead: options_.overhead = v; break;
        case OptionId::ExactConsoleSearch: exact_ = v != 0; break;
        case OptionId::LimitStrength:
        case OptionId::Elo: {
            // Compares the level in effect, not the raw settings. Changing UCI_Elo while
            // UCI_LimitStrength is off gives 0 before and after, so a running search goes on and
            // the table is kept.
            const int before = level();
            if (o->id == OptionId::Elo) elo_ = v;
            else limit_strength_ = v != 0;
            // What was learnt at another level saw other, noisier scores.
            if (level() != before) {
                stop_and_join();
                searcher_.clear();
            }
            break;
        }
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
        // Rejoins the FEN's words with one blank up to "moves" or the end of the line. With no
        // words the FEN is empty and is left to uci_set_fen to judge.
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
    // Set before the moves are played, so a bad move does not make the position unusable: if the
    // third of five moves is refused, the position after the first two stands and go searches it.
    valid_ = true;
    if (i < w.size() && w[i] == "moves") i++;
    else if (i < w.size()) {
        // Reached only after startpos, as in "startpos e2e4", because the fen branch takes in
        // every word before "moves". The start position stays set.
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
    // A search still running ends as `stop` ends it, its move sent.
    stop_and_join();
    if (!valid_) {
        say("info string no position to search: the last one was refused");
        // A GUI waits for a bestmove after each go, so a refusal has to send one too.
        say("bestmove 0000");
        return;
    }
    SearchLimits limits = parse_go(args);
    // A negative limit means it was not given; 0 is a real limit.
    const bool timed = limits.movetime >= 0 || limits.wtime >= 0 || limits.btime >= 0;
    // A bare `go`, or one with only searchmoves or increments, has nothing to end it and so runs
    // until it is stopped.
    if (!timed && limits.depth < 0 && limits.nodes < 0 && limits.mate < 0) limits.infinite = true;
    infinite_ = limits.infinite || limits.ponder;
    // Must come after the join above, or the old search could miss its stop request, and before
    // the new thread starts, or a `stop` meant for the new search could be wiped out.
    stop_.reset();
    SearchOptions options = options_;
    options.elo = level();
    // limits, exact_ and options are copied, so a later setoption cannot change them mid-search.
    // game_, searcher_ and stop_ are reached through this and shared with the input thread, which
    // is why the other commands stop the worker before changing the first two.
    worker_ = std::thread([this, limits, exact = exact_, options] {
        InfoPrinter printer(*this);
        const SearchResult r = exact ? run_exact_search(game_.white, limits, options, stop_, printer)
                                     : run_play_search(searcher_, game_, limits, options, stop_, printer);
        // Sent even when no move was found, as 0000, so that the go is still answered.
        say("bestmove " + (r.found ? uci_move_text(r.best) : std::string("0000")));
    });
}

}  // namespace drako
