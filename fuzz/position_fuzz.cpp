// Arbitrary bytes as a position file, through everything the program does
// with a file before and during its first full move: the reader, the first
// rebuild, game phase, evaluation, every generator of both sides, the attack
// maps, the move check, making each move, and a shallow computer move of each
// side written back as the game would. Any inconsistency aborts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/mman.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "eval/OCENAPOZ.h"
#include "movegen/GEN2.h"
#include "position/leaf.h"
#include "search/OBLIC7.h"

using namespace drako;

namespace {

// Depth of the computer moves: three is the least that reaches the nodes
// at remaining depth 2, the killers and what those nodes hand their
// children, and still keeps every input quick.
constexpr sbyte DEPTH = 3;
constexpr sbyte SENTINEL = 0x5A;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "position_fuzz: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

bool frame(int s) { return s / 10 == 0 || s / 10 == 9 || s % 10 == 0 || s % 10 == 9; }

bool piece(sbyte v) { return (v >= WHITE_KING && v <= WHITE_QUEEN) || (v >= BLACK_KING && v <= BLACK_QUEEN); }

// The game position is sound at that stage.
void check_sound(Stage stage) {
    if (const char* fault = position_fault(stage)) fail(fault);
}

// A board made on a copy is sound.
void check_board(const sbyte* pl) {
    if (const char* fault = board_fault(pl)) fail(fault);
}

// A generated move names a live piece of the mover and a playable square that
// does not hold one of the mover's own pieces.
void check_moves(const Entry* ru, int n, const Entry* list, int count, const sbyte* pl,
                 int colour) {
    for (int k = 0; k < n; k++) {
        const int x1 = ru[k][0], x2 = ru[k][1];
        check(x1 >= 0 && x1 < count, "move index outside the list");
        check((list[x1][0] & colour) != 0, "move of an empty entry");
        check(x2 > 10 && x2 < 89 && !frame(x2), "move off the board");
        check((pl[x2] & colour) == 0, "move onto an own piece");
    }
}

// Moves of one or two lists as sorted keys, so generators compare as sets.
std::vector<int> keys(const Entry* a, int na, const Entry* b = nullptr, int nb = 0) {
    std::vector<int> out;
    for (int k = 0; k < na; k++) out.push_back(a[k][0] * 256 + a[k][1]);
    for (int k = 0; k < nb; k++) out.push_back(b[k][0] * 256 + b[k][1]);
    std::sort(out.begin(), out.end());
    return out;
}

// Makes every move of one side on a copy and checks the child and the
// reported material change against a recount.
void make_all(bool white, const Entry* ru, int n) {
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    const int before = OCENAMAT(PL);
    for (int k = 0; k < n; k++) {
        const sbyte x1 = ru[k][0], x2 = ru[k][1];
        const sbyte code = white ? BP[x1][0] : CP[x1][0];
        const bool ep = (white ? code == WHITE_PAWN && WYJ[3] == x2 && PL[x2] == EMPTY &&
                                     PL[x2 - 10] == BLACK_PAWN
                               : code == BLACK_PAWN && WYJ[2] == x2 && PL[x2] == EMPTY &&
                                     PL[x2 + 10] == WHITE_PAWN);
        // An en-passant capture ends the move: a byte from a file naming a
        // last-rank square leaves the pawn unpromoted there.
        const bool promo = !ep && (white ? code == WHITE_PAWN && x2 >= 81 : code == BLACK_PAWN && x2 <= 18);
        const int f = white ? NOWAPLB(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, x1, x2)
                            : NOWAPLC(PL, npl, BP, nbp, CP, ncp, WYJ, nwyj, x1, x2);
        check_board(npl);
        check(nwyj[0] == WYJ[0] && nwyj[1] == WYJ[1], "make-move changed castling rights");
        int expect = OCENAMAT(npl) - before;
        const int sign = white ? 1 : -1;
        if (ep) expect = 100 * sign;
        if (promo) expect += 800 * sign - (white ? WART[WHITE_QUEEN] - WART[WHITE_PAWN] : WART[BLACK_QUEEN] - WART[BLACK_PAWN]);
        check(f == expect, "material change differs from the recount");
        // The same move in place: the copy's board and enemy list, the same
        // change and en-passant square, and everything back after the unmake.
        sbyte pl[100];
        Entry enemy[16];
        std::memcpy(pl, PL, 100);
        std::memcpy(enemy, white ? CP : BP, sizeof enemy);
        const LeafMove m = white ? leaf_make_b(pl, enemy, BP, WYJ, x1, x2) : leaf_make_c(pl, enemy, CP, WYJ, x1, x2);
        const int count = white ? ILC : ILB;
        check(std::memcmp(pl, npl, 100) == 0, "move in place differs from the copy's board");
        check(std::memcmp(enemy, white ? ncp : nbp, sizeof(Entry) * static_cast<unsigned>(count)) == 0,
              "move in place differs from the copy's enemy list");
        check(m.f == f && m.ep == nwyj[white ? 2 : 3], "move in place reports another change");
        if (white) leaf_unmake_b(pl, enemy, m);
        else leaf_unmake_c(pl, enemy, m);
        check(std::memcmp(pl, PL, 100) == 0 && std::memcmp(enemy, white ? CP : BP, sizeof enemy) == 0,
              "unmake left a change");
    }
}

void generators(bool white) {
    const Entry* own = white ? BP : CP;
    const int count = white ? ILB : ILC;
    const int colour = white ? 8 : 16;
    std::unique_ptr<Entry[]> full(new Entry[MAX_MOVES]);
    std::unique_ptr<Entry[]> caps(new Entry[MAX_CAPTURES]);
    std::unique_ptr<Entry[]> quiet(new Entry[MAX_MOVES]);
    std::unique_ptr<Entry[]> split(new Entry[MAX_CAPTURES]);

    const int n = white ? JAKIERUCHYB(PL, BP, full.get(), WYJ) : JAKIERUCHYC(PL, CP, full.get(), WYJ);
    check(n >= -1 && n <= MAX_MOVES, "full generator count out of range");
    if (n > 0) check_moves(full.get(), n, own, count, PL, colour);

    const int c = white ? TYLKOBICIAB(PL, BP, caps.get(), WYJ) : TYLKOBICIAC(PL, CP, caps.get(), WYJ);
    check((c == -1) == (n == -1), "capture generator disagrees on a king capture");
    if (c > 0) check_moves(caps.get(), c, own, count, PL, colour);

    int ilb = 0;
    const int q = white ? SUPERRUCHYB(PL, BP, quiet.get(), split.get(), WYJ, &ilb)
                        : SUPERRUCHYC(PL, CP, quiet.get(), split.get(), WYJ, &ilb);
    check((q == -1) == (n == -1), "split generator disagrees on a king capture");
    if (q >= 0) {
        check(ilb >= 0 && ilb <= MAX_CAPTURES, "split capture count out of range");
        check(keys(quiet.get(), q, split.get(), ilb) == keys(full.get(), n),
              "split generator lists other moves than the full one");
    }

    if (white) {
        int pb = 0;
        const int p = PRZEDOSTATNIEB(PL, BP, CP, quiet.get(), split.get(), WYJ, &pb);
        // It may pass over a king capture (a knight in blocking mode skips
        // safe targets), but never reports one that is not there, and it
        // selects only moves of the full generator.
        if (p == -1) check(n == -1, "selective generator sees a king capture that is not there");
        if (p >= 0 && n >= 0) {
            check(pb >= 0 && pb <= MAX_CAPTURES, "selective capture count out of range");
            const std::vector<int> all = keys(full.get(), n);
            const std::vector<int> some = keys(quiet.get(), p, split.get(), pb);
            check(std::includes(all.begin(), all.end(), some.begin(), some.end()),
                  "selective generator lists a move the full one does not");
        }
    }

    sbyte map[100];
    if (white) SIATKAB(PL, map, BP);
    else SIATKAC(PL, map, CP);
    for (int s = 0; s < 100; s++) check(map[s] == 0 || map[s] == 1, "attack map byte not 0/1");

    const char kto = white ? 'b' : 'c';
    const sbyte king = white ? KROLB : KROLC;
    for (int k = 0; k < n && k < 6; k++)
        check(poprawny(full[k][0], full[k][1], PL, kto) == 1, "move check refuses a listed move");
    check(poprawny(static_cast<sbyte>(count), 55, PL, kto) == 0, "move check accepts no piece");
    poprawny(king, white ? 17 : 87, PL, kto);
    poprawny(king, white ? 13 : 83, PL, kto);

    if (n > 0) make_all(white, full.get(), n);
}

// One computer move of a side on the game position, written back with the
// castling-rights update of the turn.
void computer_move(bool white) {
    static RootSearch rs;
    sbyte npl[100];
    Entry nbp[16], ncp[16];
    sbyte nwyj[4];
    const sbyte rights = WYJ[white ? 0 : 1];
    if (white) root_search_b(DEPTH, rs, nullptr);
    else root_search_c(DEPTH, rs, nullptr);
    check(rs.p >= -1 && rs.p <= rs.count + 1, "chosen root entry out of range");
    if (white) root_child_b(rs, rs.p, npl, nbp, ncp, nwyj);
    else root_child_c(rs, rs.p, npl, nbp, ncp, nwyj);
    check_board(npl);
    // The mover keeps its number of pieces (castling included), the
    // opponent loses at most one.
    int before[2] = {0, 0}, after[2] = {0, 0};
    for (int s = 11; s <= 88; s++) {
        before[0] += (PL[s] & 8) != 0;
        before[1] += (PL[s] & 16) != 0;
        after[0] += (npl[s] & 8) != 0;
        after[1] += (npl[s] & 16) != 0;
    }
    const int me = white ? 0 : 1;
    check(after[me] == before[me], "the mover's pieces changed in number");
    check(after[1 - me] == before[1 - me] || after[1 - me] == before[1 - me] - 1,
          "the opponent lost more than one piece");
    if (rs.p == 0 || rs.p == 1) check(OCENAMAT(npl) == OCENAMAT(PL), "castling changed material");
    if (white) play_child_b(npl, nbp, ncp, nwyj);
    else play_child_c(npl, nbp, ncp, nwyj);
    check_sound(Stage::Played);
    check((WYJ[white ? 0 : 1] & ~rights) == 0, "castling rights gained a bit");
}

// Reads the same bytes through load, from an in-memory file: rejected when
// pl is null, else accepted with exactly this board and these flags.
void same_as_load(const std::uint8_t* data, std::size_t size, const sbyte* pl, const sbyte* wyj) {
    const int fd = memfd_create("plansza1.txt", 0);
    if (fd < 0) return;  // no in-memory files here: nothing to compare
    for (std::size_t at = 0; at < size;) {
        const ssize_t w = write(fd, data + at, size - at);
        if (w <= 0) fail("cannot write the in-memory file");
        at += static_cast<std::size_t>(w);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (access(path.c_str(), R_OK) != 0) {  // no /proc: nothing to compare
        close(fd);
        return;
    }
    std::memset(PL, SENTINEL, sizeof PL);
    std::memset(WYJ, SENTINEL, sizeof WYJ);
    const LoadResult r = load(path.c_str());
    close(fd);
    if (!pl) {
        check(r.status == LoadStatus::Invalid, "load accepts what the text reader rejects");
        for (int s = 0; s < 100; s++) check(PL[s] == SENTINEL, "rejected load wrote the board");
        for (int i = 0; i < 4; i++) check(WYJ[i] == SENTINEL, "rejected load wrote the flags");
        return;
    }
    check(r.status == LoadStatus::Ok, "load rejects what the text reader accepts");
    check(std::memcmp(PL, pl, 100) == 0 && std::memcmp(WYJ, wyj, 4) == 0,
          "load reads another position than the text reader");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    reset_state();

    // A rejected file writes nothing; an accepted one only the playable
    // squares and the flags.
    std::memset(PL, SENTINEL, sizeof PL);
    std::memset(WYJ, SENTINEL, sizeof WYJ);
    const LoadResult r = parse_position(text, PL, WYJ);
    if (r.status != LoadStatus::Ok) same_as_load(data, size, nullptr, nullptr);
    if (r.status != LoadStatus::Ok) {
        check(r.status == LoadStatus::Invalid && !r.message.empty(), "rejection without a reason");
        for (int s = 0; s < 100; s++) check(PL[s] == SENTINEL, "rejected file wrote the board");
        for (int i = 0; i < 4; i++) check(WYJ[i] == SENTINEL, "rejected file wrote the flags");
        return 0;
    }
    for (int s = 0; s < 100; s++) {
        if (frame(s)) check(PL[s] == SENTINEL, "reader wrote the frame");
        else check(PL[s] == EMPTY || piece(PL[s]), "reader wrote a foreign byte");
    }

    // The file reader gives the same answer and the same position.
    sbyte text_pl[100], text_wyj[4];
    std::memcpy(text_pl, PL, sizeof PL);
    std::memcpy(text_wyj, WYJ, sizeof WYJ);
    same_as_load(data, size, text_pl, text_wyj);

    // Start-up: framed board, the file again, values zero, first rebuild.
    reset_state();
    search_clear();
    std::memset(PL, OFF, sizeof PL);
    check(parse_position(text, PL, WYJ).status == LoadStatus::Ok, "second read differs");
    skroctablice();

    // The first full move of the game loop, both sides by the computer.
    wstawstan();
    skroctablice();
    check_sound(Stage::Rebuilt);
    (void)OCPOZ(PL, BP, CP);
    generators(true);
    generators(false);
    computer_move(true);
    skroctablice();
    check_sound(Stage::Rebuilt);
    generators(false);
    computer_move(false);
    R++;
    wstawstan();
    skroctablice();
    check_sound(Stage::Rebuilt);
    return 0;
}
