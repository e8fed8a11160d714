// Benchmark of the computer turn's search: every position of a suite, as
// white's and as black's turn, at fixed depths, each from a fresh process
// state. The node counts are its signature: any change to the search shows.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eval/OCENAPOZ.h"
#include "search/OBLIC7.h"

using namespace drako;

namespace {

// Parses the options, gathers the position files and runs one timed search for each combination of
// depth, file and side. Before each search, prepare rebuilds the global position and search state;
// the root search then leaves its counts in globals, which main prints as a row and adds to
// Totals. The exit status is 0 on success, 1 when the node total differs from the expected one,
// and 2 for bad arguments or unusable input.
struct Totals {
    long long nodes = 0;
    long l = 0, l1 = 0, l2 = 0;
    double seconds = 0;
};

// Start-up and the game loop's preparations before a turn.
bool prepare(const std::string& text) {
    reset_state();
    search_clear();
    if (parse_position(text, PL, WYJ).status != LoadStatus::Ok) return false;
    skroctablice();
    wstawstan();
    skroctablice();
    return true;
}

void usage() {
    std::fprintf(stderr,
                 "usage: drakomiltun-bench [--depth N[,N...]] [--expect-nodes N] [DIR]\n"
                 "  runs every *.txt position file of DIR (default bench/positions)\n"
                 "  at depths 5,6,7 as white's and as black's turn; with --expect-nodes\n"
                 "  it fails unless the searches' nodes total N\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> depths = {5, 6, 7};
    std::string dir = "bench/positions";
    // Negative means no check, so an expected total of 0 is still compared.
    long long expect_nodes = -1;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--depth") == 0 && i + 1 < argc) {
            depths.clear();
            std::stringstream ss(argv[++i]);
            std::string item;
            while (std::getline(ss, item, ',')) {
                const int d = std::atoi(item.c_str());
                // atoi gives 0 for text that is not a number, so "5,x" and "5,,6" are refused here
                // along with depths above MAX_PLY.
                if (d < 1 || d > MAX_PLY) {
                    usage();
                    return 2;
                }
                depths.push_back(d);
            }
        } else if (std::strcmp(argv[i], "--expect-nodes") == 0 && i + 1 < argc) {
            expect_nodes = std::atoll(argv[++i]);
        } else if (argv[i][0] == '-') {
            usage();
            return 2;
        } else {
            dir = argv[i];
        }
    }
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.path().extension() == ".txt") files.push_back(e.path());
    }
    if (ec || files.empty()) {
        std::fprintf(stderr, "drakomiltun-bench: no position files in %s\n", dir.c_str());
        return 2;
    }
    // Directory iteration has no specified order; sorting keeps the rows in the same order from
    // run to run.
    std::sort(files.begin(), files.end());

    std::printf("%-26s %5s %5s %12s %12s %12s %13s %8s %10s\n", "position", "side", "depth", "L",
                "L1", "L2", "nodes", "seconds", "nodes/s");
    Totals all;
    static RootSearch rs;
    for (int depth : depths) {
        for (const auto& f : files) {
            std::ifstream in(f);
            std::stringstream text;
            text << in.rdbuf();
            for (int side = 0; side < 2; side++) {
                // Repeated for each side, so black's search does not start from what white's left
                // behind.
                if (!prepare(text.str())) {
                    std::fprintf(stderr, "drakomiltun-bench: %s is not a valid position\n",
                                 f.c_str());
                    return 2;
                }
                NODES = 0;
                // The clock starts after the preparation, so loading and table building are not
                // counted.
                const auto start = std::chrono::steady_clock::now();
                if (side == 0) root_search_b(static_cast<sbyte>(depth), rs, nullptr);
                else root_search_c(static_cast<sbyte>(depth), rs, nullptr);
                const double secs =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::printf("%-26s %5s %5d %12ld %12ld %12ld %13lld %8.3f %10.0f\n",
                            f.stem().c_str(), side == 0 ? "white" : "black", depth, L, L1, L2,
                            NODES, secs, secs > 0 ? NODES / secs : 0.0);
                // Makes each row appear as soon as its search ends, even when the output is a
                // pipe.
                std::fflush(stdout);
                all.nodes += NODES;
                all.l += L;
                all.l1 += L1;
                all.l2 += L2;
                all.seconds += secs;
            }
        }
    }
    std::printf("%-26s %5s %5s %12ld %12ld %12ld %13lld %8.3f %10.0f\n", "total", "", "", all.l,
                all.l1, all.l2, all.nodes, all.seconds,
                all.seconds > 0 ? all.nodes / all.seconds : 0.0);
    // The total covers all depths, files and both sides: 4 files at the 3 default depths make 24
    // searches, so an expected number holds only for the same depth list and directory.
    if (expect_nodes >= 0 && all.nodes != expect_nodes) {
        std::fprintf(stderr, "drakomiltun-bench: %lld nodes, expected %lld: the search changed\n",
                     all.nodes, expect_nodes);
        return 1;
    }
    return 0;
}
