// Whole game-loop runs from the reference positions, read off the screen the
// way a person sees them, must reproduce the reference transcripts exactly:
// every candidate, score, mark, counter, board and flag byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/BIB1.h"
#include "tests/support/fixture.h"
#include "tests/support/script_backend.h"
#include "eval/OCENAPOZ.h"
#include "search/OBLIC7.h"

using namespace drako;

namespace {

// A file that cannot be opened gives an empty string, not an error. For a transcript,
// TranscriptMatches catches that with its check for an empty list.
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds 64 characters in the order of TAB. Codes 8 to 13 index the letters directly and 16 to 21
// index the same letters in lower case: 18 gives white[2], 'S', written as 's'. Any other code
// becomes a dot.
std::string board_string() {
    static const char white[] = "KPSGWH";
    std::string s;
    for (int i = 0; i < 64; i++) {
        const sbyte v = PL[TAB[i]];
        if (v >= 8 && v <= 13) s += white[v - 8];
        else if (v >= 16 && v <= 21) s += static_cast<char>(white[v - 16] - 'A' + 'a');
        else s += '.';
    }
    return s;
}

// Limiting rfind to position 0 makes it a test of the prefix alone, without a search through the
// rest of the string.
bool starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Turns what the screen shows at each wait for a key into transcript lines.
struct Recorder {
    enum Kind { Unknown, Blink, Stats, Human, PassEnd };
    std::vector<std::string> out;
    std::vector<std::string> moves;  // a person's moves, in order
    // Index of the next move to log. Moves are logged from the list, not read back from the
    // screen.
    std::size_t next_move = 0;
    bool open = false;  // a turn has begun and its board is not yet written
    // Lets run tell a script that ran dry during a person's turn from one that ended elsewhere.
    bool open_human = false;
    // The statistics may still be on the screen at several waits; this keeps them to one line in a
    // turn.
    bool stats_done = false;
    int open_side = -1;
    // Set by run before each pass and cleared by the pass's first turn, which writes the
    // evaluation and phase lines.
    bool pass_fresh = false;

    void line(const std::string& s) { out.push_back(s); }

    // Writes the board left by the turn that is ending. It runs at the first wait that belongs to
    // something later, either the next turn or the end of the pass, because by then the globals
    // hold the move's result. With no turn open it does nothing, so both callers may call it
    // freely.
    void close() {
        if (!open) return;
        line("board " + board_string());
        line("wyj " + std::to_string(WYJ[0]) + " " + std::to_string(WYJ[1]) + " " +
             std::to_string(WYJ[2]) + " " + std::to_string(WYJ[3]));
        open = false;
    }

    // The end-of-pass prompt is looked for first, on every row, so it wins over a turn's heading
    // still standing on row 1 or 44. The side is written only for Blink, Stats and Human;
    // otherwise the caller's value stays.
    static Kind classify(const con::Screen& s, int* side) {
        for (int row = 1; row <= con::HEIGHT; row++) {
            if (s.text(row).find("space-dalej p-powtorz ruch") != std::string::npos) return PassEnd;
        }
        if (starts(s.text(1), " B I A L E")) return *side = 0, Stats;
        if (starts(s.text(1), " C Z A R N E")) return *side = 1, Stats;
        const std::string r44 = s.text(44);
        if (starts(r44, "CZLOWIEK BIALE")) return *side = 0, Human;
        if (starts(r44, "CZLOWIEK CZARNE")) return *side = 1, Human;
        // The screen never scrolls, so the depth line is on row 44.
        if (starts(r44, " BK N=")) return *side = 0, Blink;
        if (starts(r44, " CZARNE N=")) return *side = 1, Blink;
        return Unknown;
    }

    // The previous turn is closed first, so that its board line comes before anything about the
    // new turn.
    void begin_turn(int side) {
        close();
        // Taken at the pass's first recorded turn, not when run writes the pass line, so the
        // values belong to the position at that wait.
        if (pass_fresh) {
            line("ocena " + std::to_string(OCPOZ(PL, BP, CP)));
            line("phase " + std::to_string(STANB) + " " + std::to_string(STANC));
            pass_fresh = false;
        }
        open = true;
        open_side = side;
        stats_done = false;
    }

    void computer(const con::Screen& s, int side) {
        begin_turn(side);
        open_human = false;
        const std::string r44 = s.text(44);
        int depth = 0;
        // The number follows the heading: " BK N=" is 6 characters long and " CZARNE N=" is 10. If
        // no number can be read, depth stays 0.
        std::sscanf(r44.c_str() + (side == 0 ? 6 : 10), "%d", &depth);
        line(std::string("turn ") + (side == 0 ? "white" : "black") + " computer depth " +
             std::to_string(depth));
        if (r44.find("SZACH MAT!") != std::string::npos) line("announce SZACH MAT!");
        if (r44.find("PAT!") != std::string::npos && r44.find("SZACH MAT!") == std::string::npos)
            line("announce PAT!");
        // The root's record gives every candidate. Each is checked where
        // the screen shows it: entry b on row b + 1, or, in a list longer
        // than the screen, rows 1 to 49 and on row 50 the chosen one when it
        // comes later; the star stands beside the chosen one.
        const RootSearch& rs = side == 0 ? ROOT_B : ROOT_C;
        // The entries run from 0 to count + 1 and the last stands on row count + 2, so on 50 rows
        // a list of up to 48 moves fits.
        const bool fits = rs.count + 2 <= con::HEIGHT;
        // Entries 0 and 1 are the two castlings; the ordinary moves in ru start at 2.
        for (int entry = 0; entry <= std::max(1, rs.count + 1); entry++) {
            // A skipped entry leaves a gap in the row numbers; the entries after it are not moved
            // up.
            if (!rs.searched[entry]) continue;
            // Castling has no destination square: entry 0 gives -1, the short side, and entry 1
            // gives -2, the long side.
            const sbyte x2 = entry < 2 ? static_cast<sbyte>(-1 - entry) : rs.ru[entry][1];
            char text[8];
            move_text(PL, side == 0 ? BP : CP, entry < 2 ? 0 : rs.ru[entry][0], x2, text);
            const int row = entry + 1;
            line("cand " + std::to_string(row) + " \"" + text + "\" " +
                 std::to_string(rs.score[entry]));
            // Zero means the entry is not on the screen. With 60 moves, entry 55 would need row
            // 56, so it is looked for on row 50 if chosen and otherwise goes into the transcript
            // unchecked.
            const int at = fits || row < con::HEIGHT ? row : rs.p == entry ? con::HEIGHT : 0;
            if (at > 0) {
                char shown[40];
                std::snprintf(shown, sizeof shown, "%s = %d  ", text, rs.score[entry]);
                // Both columns are inclusive: a 14-character text covers 60 to 73. The two
                // trailing blanks are compared too.
                EXPECT_EQ(s.text(at, 60, 59 + static_cast<int>(std::strlen(shown))), shown);
                // This checks both ways: a star beside the chosen entry, and none beside another.
                EXPECT_EQ(s.at(76, at).ch == '*', rs.p == entry) << "row " << at;
            }
        }
        // Counted from 1, to agree with the numbers in the cand lines.
        if (rs.p >= 0) line("chosen " + std::to_string(rs.p + 1));
    }

    void stats(const con::Screen& s, int side) {
        if (stats_done) return;
        stats_done = true;
        long l = 0, l1 = 0, l2 = 0;
        std::string all;
        for (int row = 1; row <= 8; row++) all += s.text(row) + "\n";
        // A label that is not found gives -1, which stands out in the transcript where 0 could
        // pass for a real count.
        const auto num = [&](const char* key) {
            const std::size_t at = all.find(key);
            return at == std::string::npos ? -1L : std::atol(all.c_str() + at + std::strlen(key));
        };
        l = num(" L : ");
        l1 = num("L1 : ");
        l2 = num("L2 : ");
        (void)side;
        line("stats " + std::to_string(l) + " " + std::to_string(l1) + " " + std::to_string(l2));
    }

    // Called at the turn's first wait, before its keys are taken, so the move comes from the list.
    // Once the list is used up, the turn has no move line.
    void human(int side) {
        begin_turn(side);
        open_human = true;
        line(std::string("turn ") + (side == 0 ? "white" : "black") + " person");
        if (next_move < moves.size()) line("move " + moves[next_move++]);
    }

    void wait(const con::Screen& s) {
        int side = -1;
        switch (classify(s, &side)) {
            case Blink:
            case Human:
                // Blinking and typing wait for many keys in one turn. Only a wait for another
                // side, or one after close, starts a new turn.
                if (!open || open_side != side) {
                    if (classify(s, &side) == Blink) computer(s, side);
                    else human(side);
                }
                break;
            case Stats: stats(s, side); break;
            case PassEnd: close(); break;
            case Unknown: break;
        }
    }
};

// The backend takes a plain function and a context pointer, so ctx must point to a live Recorder.
void on_wait(const con::Screen& s, void* ctx) { static_cast<Recorder*>(ctx)->wait(s); }

struct GameRun {
    std::string name, position;
    // 'k' means the computer plays the side; 'c' means a person does.
    char biale, czarne;
    int passes;
    std::vector<std::string> moves;
};

// Plays the passes on a key script prepared in advance and returns what the Recorder wrote. The
// loop is normally left through con::Exit, thrown when the keys run out or the game ends.
std::vector<std::string> run(const GameRun& r, const std::string& position_text) {
    drako::testing::setup(position_text);
    NB = 6;
    NC = 5;
    TB = TC = 100000L * 60;
    R = 0;
    std::string keys;
    std::size_t m = 0;
    // Keys must be in the order the game asks for them, white before black. Three passes of
    // computer against computer take 4 blanks each and 2 between passes, 14 in all.
    for (int pass = 0; pass < r.passes; pass++) {
        for (char side : {r.biale, r.czarne}) {
            if (side == 'k') keys += "  ";  // stop the blinking, leave the statistics
            else if (m < r.moves.size()) keys += r.moves[m++] + " ";
        }
        if (pass + 1 < r.passes) keys += " ";  // no take-back
    }
    con::ScriptBackend script(keys);
    Recorder rec;
    rec.moves = r.moves;
    script.on_wait = on_wait;
    script.ctx = &rec;
    con::set_backend(&script);
    try {
        for (int pass = 0; pass < r.passes + 1; pass++) {
            rec.line("pass " + std::to_string(R));
            rec.pass_fresh = true;
            game_pass(r.biale, r.czarne);
        }
    } catch (const con::Exit&) {
        // A turn that was completed has been closed at the end-of-pass prompt, so this line
        // appears only when a person's turn was cut short.
        if (rec.open && rec.open_human) rec.line("nomoremoves");
    }
    // The script is local to this function, so the console must let go of it before the return.
    con::set_backend(nullptr);
    return rec.out;
}

// Blank lines are dropped, so the line numbers in a failure message count only the lines with
// text.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> v;
    std::stringstream s(text);
    std::string l;
    while (std::getline(s, l))
        if (!l.empty()) v.push_back(l);
    return v;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, TranscriptMatches) {
    const std::filesystem::path dir = std::filesystem::path(DRAKO_SOURCE_DIR) / "tests/golden";
    const std::string name = GetParam();
    const std::vector<std::string> expected = lines(read_file(dir / name));
    ASSERT_FALSE(expected.empty()) << name;
    GameRun r;
    r.name = name;
    const std::string stem = name.substr(0, name.find('.'));
    // The name has the form stem.mode.out. For p1.black.out the stem has 2 characters and the last
    // dot is at 8, so 8 - 2 - 1 = 5 characters from position 3 give "black".
    const std::string mode = name.substr(stem.size() + 1, name.rfind('.') - stem.size() - 1);
    // The mode names the computer's side, so "black" makes white the person. Modes other than
    // "black" and "white" leave both sides to the computer.
    r.biale = mode == "black" ? 'c' : 'k';
    r.czarne = mode == "white" ? 'c' : 'k';
    r.passes = mode == "kk3" ? 3 : 1;
    // The transcript is also the input: the person's moves are taken from its own move lines.
    for (const std::string& l : expected)
        if (starts(l, "move ")) r.moves.push_back(l.substr(5));
    // Transcripts with the same stem share one position file.
    const std::vector<std::string> got = run(r, read_file(dir / (stem + ".txt")));
    // Drop the pass line the driver writes before the pass it never plays.
    std::vector<std::string> trimmed = got;
    // The line stays when the reference itself ends with it.
    if (!trimmed.empty() && starts(trimmed.back(), "pass ") &&
        (expected.empty() || expected.back() != trimmed.back()))
        trimmed.pop_back();
    // Running to the longer length makes missing and surplus lines fail too; the first difference
    // ends the test.
    for (std::size_t i = 0; i < std::max(expected.size(), trimmed.size()); i++) {
        const std::string e = i < expected.size() ? expected[i] : "<end>";
        const std::string g = i < trimmed.size() ? trimmed[i] : "<end>";
        ASSERT_EQ(g, e) << name << " line " << i + 1;
    }
}

// Each .out file in the directory becomes a test, with no list to maintain. The names are sorted
// because directory iteration has no fixed order.
std::vector<std::string> golden_files() {
    std::vector<std::string> v;
    const std::filesystem::path dir = std::filesystem::path(DRAKO_SOURCE_DIR) / "tests/golden";
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".out") v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

INSTANTIATE_TEST_SUITE_P(Reference, Golden, ::testing::ValuesIn(golden_files()),
                         [](const auto& test) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the extension goes and the remaining dots are replaced.
                             std::string n = test.param.substr(0, test.param.rfind('.'));
                             for (char& c : n)
                                 if (c == '.') c = '_';
                             return n;
                         });

}  // namespace
