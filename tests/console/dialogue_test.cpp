// The title and the set-up dialogue on scripted keys: which keys count, the
// extra key after k, repeating on n, and the budgets in seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/BIB1.h"
#include "tests/support/script_backend.h"

using namespace drako;

namespace {

// The screen rows at every wait for a key.
void remember(const con::Screen& s, void* ctx) {
    std::string all;
    for (int y = 1; y <= con::HEIGHT; y++) all += s.text(y) + "\n";
    static_cast<std::vector<std::string>*>(ctx)->push_back(all);
}

class Dialogue : public ::testing::Test {
protected:
    con::ScriptBackend script;
    std::vector<std::string> waits;
    char biale = 0, czarne = 0;

    void SetUp() override {
        reset_state();
        con::set_backend(&script);
        script.on_wait = remember;
        script.ctx = &waits;
        con::screen() = con::Screen{};
        con::clrscr();
    }
    void TearDown() override { con::set_backend(nullptr); }

    // Runs the dialogue; the exit status if the keys ran out, else -1.
    int run(const std::string& keys) {
        script.push(keys);
        try {
            dialogue(&biale, &czarne);
        } catch (const con::Exit& e) {
            return e.status;
        }
        return -1;
    }

    static std::string row(int y) {
        std::string s = con::screen().text(y);
        return s.erase(s.find_last_not_of(' ') + 1);
    }
    static int count(const std::string& what) {
        int n = 0;
        for (int y = 1; y <= con::HEIGHT; y++) n += con::screen().text(y).find(what) != std::string::npos;
        return n;
    }
};

TEST_F(Dialogue, TitleLineAndNote) {
    title("  a note");
    EXPECT_EQ(con::screen().text(1), "          D R A K O M I L T U N " + std::string(48, ' '));
    EXPECT_NE(row(2), "");
    EXPECT_NE(row(3), "");
    EXPECT_EQ(row(4), "  a note");
    EXPECT_EQ(con::screen().x, 1);
    EXPECT_EQ(con::screen().y, 5);
    con::clrscr();
    title(nullptr);
    EXPECT_EQ(row(4), "");
}

TEST_F(Dialogue, TwoPeopleOnTheScreen) {
    ASSERT_EQ(run("cct"), -1);
    EXPECT_EQ(biale, 'c');
    EXPECT_EQ(czarne, 'c');
    const std::vector<std::string> expected = {
        "biale c-czlowiek k-komputer", "c", "czarne  c-czlowiek k-komputer", "c", "czy dane poprawne t/n?",
    };
    for (int y = 1; y <= 5; y++) EXPECT_EQ(row(y), expected[y - 1]) << y;
}

TEST_F(Dialogue, OtherKeysAreIgnoredAndNotEchoed) {
    ASSERT_EQ(run("xCK\x1b c" "Kkq5\n" "t"), -1);
    EXPECT_EQ(biale, 'c');
    EXPECT_EQ(czarne, 'k');
    EXPECT_EQ(row(2), "c");
    EXPECT_EQ(row(4), "k");
    EXPECT_EQ(TC, 300);
}

TEST_F(Dialogue, TheMinutesQuestionComesOnlyAfterOneMoreKey) {
    // The 9 after k is swallowed: it is not part of the minutes.
    ASSERT_EQ(run("k95\nct"), -1);
    EXPECT_EQ(TB, 300);
    EXPECT_EQ(TC, 0);
    // At the wait for the extra key the question was not yet shown.
    ASSERT_GE(waits.size(), 2u);
    EXPECT_NE(waits[1].find("\nk" + std::string(79, ' ') + "\n"), std::string::npos);
    EXPECT_EQ(waits[1].find("minut do namyslu?"), std::string::npos);
    EXPECT_NE(waits[2].find("minut do namyslu?"), std::string::npos);
    EXPECT_EQ(row(2), "k");
    EXPECT_EQ(row(3), " minut do namyslu?");
    EXPECT_EQ(row(4), "5");
    EXPECT_EQ(row(5), "");
    EXPECT_EQ(row(6), "czarne  c-czlowiek k-komputer");
}

TEST_F(Dialogue, BudgetsBecomeSecondsAndTheMoveCountStarts) {
    R = 7;
    ASSERT_EQ(run("k 5\nk 12\nt"), -1);
    EXPECT_EQ(TB, 300);
    EXPECT_EQ(TC, 720);
    EXPECT_EQ(R, 0);
}

TEST_F(Dialogue, AnyKeyButNConfirms) {
    for (const char* confirm : {"t", "N", " ", "\n", "y"}) {
        SCOPED_TRACE(confirm);
        EXPECT_EQ(run(std::string("cc") + confirm), -1);
    }
}

TEST_F(Dialogue, NRepeatsBothQuestionsOnTheSameScreen) {
    title(nullptr);
    const int before = count("D R A K O M I L T U N");
    // White is first the computer with 5 minutes, then a person; black the
    // other way round.
    ASSERT_EQ(run("k 5\ncn" "ck 2\nt"), -1);
    EXPECT_EQ(biale, 'c');
    EXPECT_EQ(czarne, 'k');
    // The first pass's minutes stay with white, in seconds like the rest.
    EXPECT_EQ(TB, 300);
    EXPECT_EQ(TC, 120);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(count("D R A K O M I L T U N"), 1);
    EXPECT_EQ(count("biale c-czlowiek k-komputer"), 2);
    EXPECT_EQ(count("czy dane poprawne t/n?"), 2);
    EXPECT_EQ(row(4), "biale c-czlowiek k-komputer");
}

TEST_F(Dialogue, TheLargestMinutesFitInSeconds) {
    ASSERT_EQ(run("k 2147483647\nk -2147483648\nt"), -1);
    EXPECT_EQ(TB, 2147483647L * 60);
    EXPECT_EQ(TC, -2147483648L * 60);
}

}  // namespace
