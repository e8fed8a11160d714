// Our legal moves against an independent chess program. The move check plus a
// king-safety filter (make the move, the opponent must not be able to take the
// king) has to give exactly the moves stockfish counts with "go perft 1", over
// set-up positions and over positions reached by seeded random play, both
// colours to move. Promotions are compared as queen promotions only.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "movegen/GEN2.h"
#include "position/square.h"
#include "position/FEN.h"
#include "position/INIC2.h"
#include "tests/movegen/gen_fixture.h"

namespace drako {
namespace {

// ---- the peer process ----

std::string find_stockfish() {
    std::vector<std::string> dirs;
    if (const char* path = std::getenv("PATH")) {
        std::stringstream ss(path);
        std::string d;
        while (std::getline(ss, d, ':'))
            if (!d.empty()) dirs.push_back(d);
    }
    dirs.push_back("/usr/games");
    dirs.push_back("/usr/local/games");
    for (const std::string& d : dirs) {
        const std::string p = d + "/stockfish";
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return "";
}

// One stockfish process for the whole suite, spoken to through two pipes.
class Peer {
public:
    bool start(const std::string& exe) {
        std::signal(SIGPIPE, SIG_IGN);  // a dead peer must fail the test, not kill it
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            dup2(down[0], 0);
            dup2(up[1], 1);
            close(down[0]);
            close(down[1]);
            close(up[0]);
            close(up[1]);
            execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(down[0]);
        close(up[1]);
        to_ = fdopen(down[1], "w");
        from_ = fdopen(up[0], "r");
        if (!to_ || !from_) return false;
        send("uci");
        return wait_for("uciok") && (send("isready"), wait_for("readyok"));
    }

    ~Peer() {
        if (to_) {
            send("quit");
            std::fclose(to_);
        }
        if (from_) std::fclose(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }

    // The moves stockfish finds legal in fen; false if it stopped answering.
    bool perft1(const std::string& fen, std::set<std::string>& moves) {
        moves.clear();
        send("position fen " + fen);
        send("go perft 1");
        std::string l;
        while (line(l)) {
            if (l.rfind("Nodes searched", 0) == 0) {
                return std::stoul(l.substr(l.find(':') + 1)) == moves.size();
            }
            const std::size_t colon = l.find(':');
            if (colon == 4 || colon == 5) moves.insert(l.substr(0, colon));
        }
        return false;
    }

private:
    void send(const std::string& s) {
        std::fprintf(to_, "%s\n", s.c_str());
        std::fflush(to_);
    }
    bool line(std::string& out) {
        char buf[4096];
        if (!std::fgets(buf, sizeof buf, from_)) return false;
        out = buf;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return true;
    }
    bool wait_for(const std::string& word) {
        std::string l;
        while (line(l))
            if (l == word) return true;
        return false;
    }

    pid_t pid_ = -1;
    std::FILE* to_ = nullptr;
    std::FILE* from_ = nullptr;
};

// ---- translation between our position and FEN ----


// The game position (PL, WYJ) as FEN. A castling right is written only where
// king and rook stand at home, since the move check demands the rook too (a
// rook taken on its corner leaves its owner's bit until the owner moves).
std::string to_fen(bool white_to_move) {
    sbyte wyj[4];
    std::memcpy(wyj, WYJ, sizeof wyj);
    if (PL[15] != WHITE_KING) wyj[0] = 0;
    if (PL[18] != WHITE_ROOK) wyj[0] &= ~1;
    if (PL[11] != WHITE_ROOK) wyj[0] &= ~2;
    if (PL[85] != BLACK_KING) wyj[1] = 0;
    if (PL[88] != BLACK_ROOK) wyj[1] &= ~1;
    if (PL[81] != BLACK_ROOK) wyj[1] &= ~2;
    return position_to_fen(PL, wyj, white_to_move, 0, 1);
}

// Sets up the game position from FEN (board, rights, en-passant bytes) and
// rebuilds the lists; returns whether white is to move.
bool from_fen(const std::string& fen) {
    reset_state();
    FenPosition p;
    std::string error;
    if (!parse_fen(fen.c_str(), &p, &error)) throw std::invalid_argument(fen + ": " + error);
    std::memcpy(PL, p.pl, sizeof PL);
    std::memcpy(WYJ, p.wyj, sizeof WYJ);
    skroctablice();
    return p.white_to_move;
}

// ---- our legal moves ----

struct OurMove {
    sbyte x1, x2;
    bool castle;
    std::string uci;
};

// Castling as the human turn recognises it.
bool is_castle(bool white, sbyte x1, sbyte x2) {
    if (white) return x1 == KROLB && ((x2 == 17 && (WYJ[0] & 1)) || (x2 == 13 && (WYJ[0] & 2)));
    return x1 == KROLC && ((x2 == 87 && (WYJ[1] & 1)) || (x2 == 83 && (WYJ[1] & 2)));
}

// Every move poprawny accepts for the side that does not leave its own king
// capturable, in enumeration order.
std::vector<OurMove> our_legal_moves(bool white) {
    std::vector<OurMove> out;
    const Entry* own = white ? BP : CP;
    const int count = white ? ILB : ILC;
    for (int x1 = 0; x1 < count; x1++) {
        for (int x2 = 11; x2 <= 88; x2++) {
            if (!poprawny(static_cast<sbyte>(x1), static_cast<sbyte>(x2), PL, white ? 'b' : 'c'))
                continue;
            sbyte npl[100], nwyj[4];
            Entry nbp[16] = {}, ncp[16] = {};
            const bool castle = is_castle(white, static_cast<sbyte>(x1), static_cast<sbyte>(x2));
            if (castle) {
                std::memcpy(npl, PL, 100);
                std::memcpy(nbp, BP, sizeof nbp);
                std::memcpy(ncp, CP, sizeof ncp);
                std::memcpy(nwyj, WYJ, 4);
                castle_on_board(npl, white, x2 % 10 == 7);
            } else if (white) {
                NOWAPLB(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, static_cast<sbyte>(x1),
                        static_cast<sbyte>(x2));
            } else {
                NOWAPLC(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, static_cast<sbyte>(x1),
                        static_cast<sbyte>(x2));
            }
            Entry reply[MAX_MOVES];
            const int r = white ? JAKIERUCHYC(npl, ncp, reply, nwyj)
                                : JAKIERUCHYB(npl, nbp, reply, nwyj);
            if (r == -1) continue;
            const int from = own[x1][1];
            std::string uci = square_name(from) + square_name(x2);
            const bool pawn = own[x1][0] == (white ? WHITE_PAWN : BLACK_PAWN);
            if (pawn && (white ? x2 >= 81 : x2 <= 18)) uci += 'q';
            out.push_back({static_cast<sbyte>(x1), static_cast<sbyte>(x2), castle, uci});
        }
    }
    return out;
}

// Makes a move on the game position as a turn does: castling written on the
// board, anything else through the make-move routine, then the mover's
// castling rights; the lists are rebuilt for the next side.
void play(bool white, const OurMove& m) {
    sbyte& rights = WYJ[white ? 0 : 1];
    if (m.castle) {
        rights = 0;
        castle_on_board(PL, white, m.x2 % 10 == 7);
    } else {
        sbyte npl[100], nwyj[4];
        Entry nbp[16] = {}, ncp[16] = {};
        if (white)
            NOWAPLB(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, m.x1, m.x2);
        else
            NOWAPLC(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, m.x1, m.x2);
        write_game(npl, nbp, ncp, nwyj);
        lose_castling_rights(PL, &rights, white, m.x1 == (white ? KROLB : KROLC), RightsRule::Person);
    }
    skroctablice();
}

// Set-ups that reach castling (both wings, attacked and blocked squares), en
// passant (pinned ones included) and promotion, with either side to move.
const char* const SETUPS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1",
    "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
    "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
    "r3k2r/8/8/8/2b5/8/8/R3K2R w KQkq - 0 1",     // f1 attacked
    "r3k2r/8/8/8/8/5b2/8/R3K2R w KQkq - 0 1",     // d1 and h1 side squares
    "r3k2r/8/8/8/8/8/8/R3K1nR w KQkq - 0 1",      // g1 occupied by an enemy
    "r3k2r/8/8/2B5/8/8/8/R3K2R b KQkq - 0 1",     // f8 attacked
    "r3k2r/8/8/8/8/8/1R6/4K3 b kq - 0 1",         // b8 attacked only
    "r3k2r/8/4Q3/8/8/8/8/R3K2R b KQkq - 0 1",     // black in check
    "1r2k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 b - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "8/8/8/K2pP2r/8/8/8/7k w - d6 0 1",           // en passant would expose the king
    "8/8/8/8/R2Pp2k/8/8/K7 b - d3 0 1",
    "8/8/8/8/3Pp3/8/8/K3k3 b - d3 0 1",
    "4k3/8/8/2pP4/8/8/8/4K3 w - c6 0 1",
    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N w - - 0 1",
    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
    "4k3/1P6/8/8/8/8/6p1/4K2R w K - 0 1",
    "rnbqkb1r/pppppppp/8/8/4n3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1",
};

// Runs seeded random games from every set-up and calls visit on each position
// (the game position holds it, lists rebuilt) with the side to move. Returns
// the number of positions visited.
int for_each_position(int games_per_setup, int max_plies,
                      const std::function<bool(bool, const std::vector<OurMove>&)>& visit) {
    int visited = 0;
    int seed = 1;
    for (const char* setup : SETUPS) {
        for (int g = 0; g < games_per_setup; g++) {
            std::mt19937 rng(static_cast<unsigned>(seed++));
            bool white = from_fen(setup);
            for (int ply = 0; ply <= max_plies; ply++) {
                const std::vector<OurMove> legal = our_legal_moves(white);
                visited++;
                if (!visit(white, legal)) return visited;
                if (legal.empty()) break;  // mate or stalemate
                play(white, legal[rng() % legal.size()]);
                white = !white;
            }
        }
    }
    return visited;
}

std::string joined(const std::set<std::string>& s) {
    std::string out;
    for (const std::string& m : s) out += " " + m;
    return out;
}

TEST(AgainstStockfish, LegalMovesAgreeOnSetUpsAndRandomGames) {
    const std::string exe = find_stockfish();
    ASSERT_FALSE(exe.empty())
        << "stockfish was not found on PATH or in /usr/games; install it (Debian package "
           "'stockfish') to run this comparison";
    Peer peer;
    ASSERT_TRUE(peer.start(exe)) << "could not start " << exe << " and get uciok";

    int mismatches = 0;
    std::set<std::string> theirs, ours;
    const int visited = for_each_position(5, 80, [&](bool white, const std::vector<OurMove>& legal) {
        const std::string fen = to_fen(white);
        if (!peer.perft1(fen, theirs)) {
            ADD_FAILURE() << "stockfish stopped answering at " << fen;
            return false;
        }
        for (auto it = theirs.begin(); it != theirs.end();) {
            const char last = it->size() == 5 ? it->back() : 'q';
            it = last == 'q' ? std::next(it) : theirs.erase(it);
        }
        ours.clear();
        for (const OurMove& m : legal) ours.insert(m.uci);
        EXPECT_EQ(ours.size(), legal.size()) << "a move accepted twice at " << fen;
        if (ours != theirs) {
            std::set<std::string> only_ours, only_theirs;
            for (const auto& m : ours)
                if (!theirs.count(m)) only_ours.insert(m);
            for (const auto& m : theirs)
                if (!ours.count(m)) only_theirs.insert(m);
            ADD_FAILURE() << fen << "\n  only ours:" << joined(only_ours)
                          << "\n  only stockfish:" << joined(only_theirs);
            if (++mismatches >= 5) return false;
        }
        return true;
    });
    EXPECT_GE(visited, 2000);
    EXPECT_EQ(mismatches, 0);
}

// The inner-ply and capture generators against the full list on the same
// played positions (no peer needed).
TEST(PlayedGames, InnerAndCaptureGeneratorsAgreeWithTheFullList) {
    int faults = 0;
    for_each_position(2, 80, [&](bool white, const std::vector<OurMove>&) {
        for (bool side : {white, !white}) {
            const std::string a = gentest::split_fault(side), b = gentest::capture_fault(side);
            if (a.empty() && b.empty()) continue;
            ADD_FAILURE() << to_fen(white) << (side ? " white: " : " black: ") << a << b;
            if (++faults >= 5) return false;
        }
        return true;
    });
    EXPECT_EQ(faults, 0);
}

}  // namespace
}  // namespace drako
