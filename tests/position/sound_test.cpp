// The check of a sound position: each fault it must name, and the positions a
// turn legitimately leaves that it must accept.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "position/INIC2.h"
#include "tests/support/fixture.h"

using namespace drako;
using namespace drako::testing;

namespace {

// Makes a white move on a copy and writes it back as a turn does: all 16
// entries of each list, the ones past the counts as they were.
void play_white(int from, int to) {
    // NOWAPLB has to fill both of these in full: they start uninitialised, and every byte goes
    // back into the globals below.
    sbyte npl[100], nwyj[4];
    Entry nbp[16], ncp[16];
    // The list copies start from the live lists because all 16 entries are written back. An entry
    // that NOWAPLB leaves alone would otherwise bring stack garbage into the globals.
    std::memcpy(nbp, BP, sizeof nbp);
    std::memcpy(ncp, CP, sizeof ncp);
    // Finds the white entry standing on the starting square. The loop has no bound, so from must
    // be a square that a white entry holds, as 72 (b7) does for the pawn in the promotion cases.
    sbyte x1 = 0;
    while (BP[x1][1] != from) x1++;
    NOWAPLB(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, x1, static_cast<sbyte>(to));
    // The globals change only after NOWAPLB has returned, since they are also its input.
    std::memcpy(PL, npl, sizeof PL);
    std::memcpy(BP, nbp, sizeof BP);
    std::memcpy(CP, ncp, sizeof CP);
    std::memcpy(WYJ, nwyj, sizeof WYJ);
}

// A person's castling stands on the board alone until the next rebuild.
const std::string kCastle = placed({"Ke1 Wa1 Wh1 Pe2 ke8 wa8 wh8 pe7"}, "3 3 -1 -1");

// One row of the table: the position to rebuild, the change made to the globals afterwards, and
// the verdict expected for the given stage.
struct Case {
    const char* name;
    std::string position;
    std::function<void()> change;  // applied after the rebuild
    // The stage can decide the verdict. Swapping the squares of BP[0] and BP[3] is sound when
    // Played and a fault when Rebuilt, and so is PIONC[7] = 6.
    Stage stage;
    // The whole message, not a part of it, so rewording a fault means changing its row here.
    const char* fault;  // nullptr: sound
};

// Squares are rank times ten plus file: 44 is d4, 85 is e8, 95 lies on the frame. Some changes
// break several rules at once, and the row then fixes which is reported first. A second king on d4
// also makes 17 white pieces, yet the kings are named. The pawn moved on the board alone is
// reported by its entry 10, not as a piece missing from the list.
const Case kCases[] = {
    // What the program makes.
    {"start rebuilt", START_POSITION, [] {}, Stage::Rebuilt, nullptr},
    {"start as played", START_POSITION, [] {}, Stage::Played, nullptr},
    {"capture with promotion written back", placed({"Ke1 Pb7 ka8 wc8 pd7"}), [] { play_white(72, 83); },
     Stage::Played, nullptr},
    {"person's king-side castling", kCastle, [] { castle_on_board(PL, true, true); }, Stage::Played,
     nullptr},
    {"person's queen-side castling", kCastle, [] { castle_on_board(PL, false, false); }, Stage::Played,
     nullptr},
    {"flags are not judged", START_POSITION, [] { WYJ[0] = 7; WYJ[2] = 30; WYJ[3] = 0; }, Stage::Rebuilt,
     nullptr},
    {"lists in another order after a turn", START_POSITION, [] { std::swap(BP[0][1], BP[3][1]); },
     Stage::Played, nullptr},

    // The board.
    {"frame without its marker", START_POSITION, [] { PL[95] = EMPTY; }, Stage::Played,
     "frame square 95 holds 0"},
    {"foreign byte", START_POSITION, [] { PL[44] = 7; }, Stage::Played, "d4 holds 7"},
    {"second king", START_POSITION, [] { PL[44] = WHITE_KING; }, Stage::Played, "2 white kings"},
    {"king gone", START_POSITION, [] { PL[85] = EMPTY; }, Stage::Played, "0 black kings"},
    {"seventeen pieces", START_POSITION, [] { PL[44] = WHITE_QUEEN; }, Stage::Played, "17 white pieces"},

    // The lists against the board.
    {"count out of range", START_POSITION, [] { ILC = 0; }, Stage::Played, "black list count 0"},
    {"king index outside", START_POSITION, [] { KROLB = 16; }, Stage::Played,
     "white king index 16 outside the 16 entries"},
    {"king index on another piece", START_POSITION, [] { KROLC = 0; }, Stage::Played,
     "black king index 0 names code 18"},
    {"entry off its square", START_POSITION, [] { BP[3][1] = 44; }, Stage::Played,
     "white entry 3 says 10 on d4, the board has 0"},
    {"entry of the other colour", START_POSITION, [] { BP[0][0] = BLACK_KNIGHT; }, Stage::Played,
     "white entry 0 holds code 18"},
    {"entry on the frame", START_POSITION, [] { CP[2][1] = 90; }, Stage::Played, "black entry 2 on square 90"},
    {"two entries on one square", START_POSITION, [] { BP[1][0] = BP[0][0]; BP[1][1] = BP[0][1]; },
     Stage::Played, "two white entries on b1"},
    {"move on the board alone", START_POSITION, [] { PL[44] = WHITE_PAWN; PL[24] = EMPTY; }, Stage::Played,
     "white entry 10 says 9 on d2, the board has 0"},
    {"captured entry with its piece still there", START_POSITION, [] { CP[0][0] = CP[0][1] = 0; },
     Stage::Played, "black piece on b8 missing from its list"},
    {"entry past the count written", placed({"Ke1 ke8"}), [] { BP[1][0] = BP[1][1] = 0; }, Stage::Played,
     "white entry 1 past the count holds (0, 0)"},
    {"castling that moved the king alone", kCastle, [] { PL[15] = EMPTY; PL[17] = WHITE_KING; },
     Stage::Played, "white entry 3 says 8 on e1, the board has 0"},

    // What only a rebuild promises.
    {"captured entry after a rebuild", placed({"Ke1 Pb7 ka8 wc8 pd7"}), [] { play_white(72, 83); },
     Stage::Rebuilt, "black entry 0 empty after a rebuild"},
    {"lists out of order", START_POSITION, [] { std::swap(BP[0][1], BP[3][1]); }, Stage::Rebuilt,
     "white entry 1 out of the rebuild's order"},
    {"castling before the rebuild", kCastle, [] { castle_on_board(PL, true, true); }, Stage::Rebuilt,
     "white entry 1 says 12 on h1, the board has 0"},
    {"per-type count", START_POSITION, [] { ILESB = 1; }, Stage::Rebuilt,
     "SKOCB counts 1, the list has 2 of the kind"},
    {"per-type index", START_POSITION, [] { PIONC[7] = 6; }, Stage::Rebuilt,
     "PIONC[7] is 6, the entry of the kind is 14"},
    {"per-type arrays keep the turn's start", START_POSITION, [] { PIONC[7] = 6; }, Stage::Played, nullptr},
};

TEST(SoundPosition, NamesEachFaultAndAcceptsWhatTurnsLeave) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fatal failure inside setup only returns from setup. The macro ends the test there, so
        // that no change is applied to a position that was not built.
        ASSERT_NO_FATAL_FAILURE(setup(c.position));
        c.change();
        const char* fault = position_fault(c.stage);
        // A null pointer on either side becomes the word sound. This compares text rather than
        // addresses and never builds a string from null.
        EXPECT_EQ(std::string(fault ? fault : "sound"), std::string(c.fault ? c.fault : "sound"));
    }
}

// board_fault judges the array it is given, without the lists, so a board outside the game can be
// checked too.
TEST(SoundPosition, BoardAloneOfACopy) {
    ASSERT_NO_FATAL_FAILURE(setup(START_POSITION));
    sbyte pl[100];
    std::memcpy(pl, PL, sizeof pl);
    EXPECT_EQ(board_fault(pl), nullptr);
    // Square 19 is one past h1 (18), so it belongs to the frame, where even a valid piece code is
    // a fault.
    pl[19] = WHITE_ROOK;
    EXPECT_STREQ(board_fault(pl), "frame square 19 holds 12");
    // Asks for the stricter stage, which still holds because nothing has changed the globals since
    // setup.
    EXPECT_EQ(position_fault(Stage::Rebuilt), nullptr) << "the game position was not touched";
}

}  // namespace
