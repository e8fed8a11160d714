// The fen2plansza tool: a FEN written as a position file the console program
// reads back, black to move after the numbers, refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "position/INIC2.h"

namespace {

int run(const std::string& args, std::string* out) {
    std::FILE* p = popen((std::string("'") + DRAKO_FEN2PLANSZA_BINARY + "' " + args).c_str(), "r");
    if (!p) return -1;
    char buf[512];
    out->clear();
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out->append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Fen2plansza, WritesTheFileTheConsoleReads) {
    const std::string file = std::string(DRAKO_BINARY_DIR) + "/fen2plansza-test.txt";
    std::string out;
    ASSERT_EQ(run("'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1' '" + file + "'", &out), 0);
    EXPECT_EQ(out, "");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), drako::START_POSITION);
    std::remove(file.c_str());
}

// Black to move is written after the four numbers, where the console reads
// it back; white to move adds nothing.
TEST(Fen2plansza, BlackToMoveIsWrittenAfterTheNumbers) {
    std::string out;
    ASSERT_EQ(run("'4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 30' 2>&1", &out), 0);
    EXPECT_EQ(out, "....k...\n........\n........\n........\n...pP...\n........\n........\n....K...\n"
                   "0 0 35 -1 czarne\n");
    drako::sbyte pl[100], wyj[4];
    const drako::LoadResult r = drako::parse_position(out, pl, wyj);
    ASSERT_EQ(r.status, drako::LoadStatus::Ok) << r.message;
    EXPECT_FALSE(r.white_to_move);
    EXPECT_EQ(wyj[2], 35);
    ASSERT_EQ(run("'4k3/8/8/8/3pP3/8/8/4K3 w - - 0 30' 2>&1", &out), 0);
    EXPECT_NE(out.find("\n0 0 -1 -1\n"), std::string::npos) << out;
    EXPECT_TRUE(drako::parse_position(out, pl, wyj).white_to_move);
}

TEST(Fen2plansza, RefusesBadInput) {
    std::string out;
    EXPECT_EQ(run("'8/8/8/8/8/8/8/8 w - - 0 1' 2>&1", &out), 2);
    EXPECT_NE(out.find("bad FEN"), std::string::npos) << out;
    EXPECT_EQ(run("2>&1", &out), 2);
    EXPECT_NE(out.find("usage"), std::string::npos) << out;
}

}  // namespace
