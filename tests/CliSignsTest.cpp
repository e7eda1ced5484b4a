// tonvera-cli with punctuation and procedure signs: render, groups and check
// take --signs alike, and without it nothing changes.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <set>

namespace tonvera::test {
namespace {

class CliSignsTest : public testing::Test {
protected:
    CliResult Cli(std::vector<std::string> args, std::string input = {})
    {
        return RunCli(dir_.path(), {.args = std::move(args), .input = std::move(input)});
    }

    TempDir dir_;
};

TEST_F(CliSignsTest, RenderKeysProcedureSignsAsOneSign)
{
    // 11025 Hz, 10 ms dots: a dot or element gap is 111 samples, a dash or
    // sign gap 331. <AR> .-.-. : 3 x 111 + 2 x 331 + 5 x 111 + 331 = 1881
    // samples; "?" ..--.. : 4 x 111 + 2 x 331 + 6 x 111 + 331 = 2103.
    const CliResult run = Cli(
        {"render", "--signs", "itu", "--rate", "11025", "--dot", "10", "-o", "signs.wav"}, "<AR>?");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, ""); // neither bracket is reported as skipped
    EXPECT_EQ(ReadFile(dir_ / "signs.wav").size(), 44u + 2 * (1881 + 2103));
}

// On the air Russian operators send small letters as capitals, Ё as Е and
// Ъ as Ь, and in Russian practice ! as --..-- (the international comma).
TEST_F(CliSignsTest, OnTheAirCyrillicIsKeyedAsRussianOperatorsSendIt)
{
    struct Case {
        const char *fault;
        std::string signs, text;
        std::string sameSigns, sameAs; // keyed the same
    };
    const Case cases[] = {
        {"small Cyrillic letters were skipped", "itu", "Привет, мир", "itu", "ПРИВЕТ, МИР"},
        {"Ё and Ъ were skipped", "ru", "ёлка объём", "ru", "ЕЛКА ОБЬЕМ"},
        {"! was keyed with its international code", "ru", "ура!", "itu", "УРА,"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        const CliResult run =
            Cli({"render", "--signs", c.signs, "--encoding", "utf-8", "-o", "air.wav"}, c.text);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        ASSERT_EQ(Cli({"render", "--signs", c.sameSigns, "--encoding", "utf-8", "-o", "same.wav"},
                      c.sameAs)
                      .status,
                  0);
        EXPECT_EQ(ReadFile(dir_ / "air.wav"), ReadFile(dir_ / "same.wav"));
    }
    // The window's table, without --signs, keys none of them.
    EXPECT_EQ(Cli({"render", "-o", "window.wav"}, "привет").status, 1);
}

TEST_F(CliSignsTest, WithoutSignsPunctuationIsSkippedAsBefore)
{
    const CliResult run =
        Cli({"render", "--rate", "11025", "--dot", "10", "-o", "plain.wav"}, "<AR>?");
    ASSERT_EQ(run.status, 0) << run.err;
    // A and R as two letters: 995 + 1217 samples.
    EXPECT_EQ(ReadFile(dir_ / "plain.wav").size(), 44u + 2 * (995 + 1217));
    EXPECT_NE(run.err.find("skipped 3 characters"), std::string::npos) << run.err;
}

TEST_F(CliSignsTest, GroupsDrawFromTheKochOrderWithPunctuation)
{
    const CliResult run = Cli({"groups", "--signs", "itu", "--latin", "--koch", "17", "--groups",
                               "100", "--size", "10", "--seed", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<char> drawn(run.out.begin(), run.out.end());
    drawn.erase(' ');
    EXPECT_EQ(drawn, (std::set<char>{'K', 'M', 'U', 'R', 'E', 'S', 'N', 'A', 'P', 'T', 'L', 'W',
                                     'I', '.', 'J', 'Z', '='}));
    EXPECT_EQ(Cli({"groups", "--signs", "itu", "--latin", "--koch", "42"}).status, 2);
    EXPECT_EQ(Cli({"groups", "--signs", "ru", "--koch", "46"}).status, 0);
    const CliResult refused = Cli({"groups", "--signs", "morse"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "tonvera-cli groups: --signs 'morse': not one of itu, ru\n");
}

TEST_F(CliSignsTest, CheckExpectsPunctuationOnlyWithSigns)
{
    WriteFile(dir_ / "sent.txt", "CQ? DE R3A/P <AR>");
    WriteFile(dir_ / "copied.txt", "CQ DE R3A/P AR");
    const CliResult with = Cli({"check", "--json", "--signs", "itu", "sent.txt", "copied.txt"});
    ASSERT_EQ(with.status, 0) << with.err;
    // <AR> is one sign, and AR copied as a word of its own is that sign.
    EXPECT_EQ(with.out.find("{\"groups\":4,\"signs\":11,\"errors\":1,"), 0u) << with.out;
    const CliResult without = Cli({"check", "--json", "sent.txt", "copied.txt"});
    EXPECT_EQ(without.out.find("{\"groups\":4,\"signs\":10,\"errors\":0,"), 0u) << without.out;
}

} // namespace
} // namespace tonvera::test
