// tonvera-cli send --from judges a recording of a learner's sending: the
// copy, the check against the text and advice on the part of the timing
// that strays most.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tonvera::test {
namespace {

// Render writes text as sound to sent.wav, and a later send judges that file. Both run in the same
// folder, so each test holds its own recording and its own history.
class CliSendTest : public testing::Test {
protected:
    // Its own history: send keeps each lesson.
    CliResult Cli(std::vector<std::string> args)
    {
        return RunCli(dir_.path(),
                      {.args = args, .environment = {{"XDG_DATA_HOME", (dir_ / "data").string()}}});
    }
    // The ASSERT leaves only this helper: if rendering fails, the test is marked failed but goes
    // on with its next line.
    void Render(const std::string &text, std::vector<std::string> options)
    {
        WriteFile(dir_ / "text.txt", text);
        std::vector<std::string> args = {"render", "--spacing", "standard", "-o", "sent.wav"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("text.txt");
        ASSERT_EQ(Cli(args).status, 0);
    }

    TempDir dir_;
};

// The options in keying go to render, not to send: the fault is put into the sound, and send has
// to find it there.
struct AdviceCase {
    const char *fault;
    std::vector<std::string> keying;
    const char *advice; // nullptr: none
};

TEST_F(CliSendTest, AdvisesOnWhatStraysFromTheStandardTiming)
{
    // The weight or ratio rendered is the figure the advice must name: 38 gives "weight 38%", 4
    // gives "ratio 4.0". The last advice stops before its figure, so the search accepts any.
    const AdviceCase cases[] = {
        {"even keying needs no advice", {"--wpm", "18"}, nullptr},
        {"light keying",
         {"--wpm", "18", "--weight", "38"},
         "Advice: tones light: weight 38%, aim for 50%\n"},
        {"heavy keying",
         {"--wpm", "18", "--weight", "62"},
         "Advice: tones heavy: weight 62%, aim for 50%\n"},
        {"long dashes",
         {"--wpm", "18", "--ratio", "4"},
         "Advice: dashes long: ratio 4.0, aim for 3\n"},
        {"Farnsworth timing stretches the gaps between signs",
         {"--wpm", "18", "--farnsworth", "12"},
         "Advice: signs far apart: "},
    };
    for (const AdviceCase &c : cases) {
        SCOPED_TRACE(c.fault);
        Render("PARIS PARIS 73", c.keying);
        const CliResult run =
            Cli({"send", "--latin", "--from", "sent.wav", "PARIS", "PARIS", "73"});
        EXPECT_EQ(run.status, 0) << run.err;
        // Found at 0, this fixes the first two lines: the text to send, then the copy, which is
        // the same text here.
        EXPECT_EQ(run.out.find("Send: PARIS PARIS 73\nPARIS PARIS 73\n"), 0u) << run.out;
        EXPECT_NE(run.out.find("accuracy 100.0%"), std::string::npos) << run.out;
        if (c.advice)
            EXPECT_NE(run.out.find(c.advice), std::string::npos) << run.out;
        else
            EXPECT_EQ(run.out.find("Advice:"), std::string::npos) << run.out;
    }
}

// The text has 5 + 5 + 2 = 12 signs, but the recording lacks one PARIS. That makes 5 errors, and 7
// of 12 right is 58.3%. Errors in the copy still end with status 0.
TEST_F(CliSendTest, ChecksTheCopyAgainstTheText)
{
    Render("PARIS 73", {"--wpm", "20"});
    const CliResult run = Cli({"send", "--latin", "--from", "sent.wav", "PARIS", "PARIS", "73"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("groups 3, signs sent 12, errors 5, accuracy 58.3%"), std::string::npos)
        << run.out;
}

TEST_F(CliSendTest, KeepsSendingApartFromReceiving)
{
    // A sending lesson is kept and shown as sending; it counts towards no
    // receiving lesson, sign total or course level.
    Render("PARIS 73", {"--wpm", "20"});
    ASSERT_EQ(Cli({"send", "--latin", "--from", "sent.wav", "PARIS", "PARIS", "73"}).status, 0);
    // The id is 1 because the history under the test's folder was empty before this lesson.
    const CliResult json = Cli({"progress", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"lessons\":[],\"signs\":[],\"sending\":[{\"id\":1,"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"signs\":12,\"errors\":5,\"accuracy\":58.3,\"sent\":\"PARIS PARIS "
                            "73\",\"copied\":\"PARIS 73"),
              std::string::npos)
        << json.out;
    const CliResult table = Cli({"progress"});
    EXPECT_NE(table.out.find("sending           WPM    score"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("58.3%"), std::string::npos) << table.out;
}

TEST_F(CliSendTest, SendsAKochLessonTheSameForTheSameSeed)
{
    Render("PARIS", {"--wpm", "20"});
    // Returns the first line, "Send: " and the groups, without its line break. The recording holds
    // only PARIS at first, which does not matter for the text shown.
    const auto lesson = [&] {
        const CliResult run =
            Cli({"send", "--koch", "6", "--groups", "3", "--seed", "9", "--from", "sent.wav"});
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out.substr(0, run.out.find('\n'));
    };
    const std::string shown = lesson();
    // Three groups of five of the first six Koch signs, in the terminal's
    // encoding (UTF-8 here).
    ASSERT_EQ(shown.find("Send: "), 0u) << shown;
    EXPECT_EQ(shown, lesson());
    // "Send: " is six characters long, so this leaves the bare groups. Rendered and sent again
    // with the same seed, they must match in full: 3 groups of 5 make 15 signs.
    const std::string text = shown.substr(6);
    Render(text, {"--wpm", "20"});
    const CliResult sent =
        Cli({"send", "--koch", "6", "--groups", "3", "--seed", "9", "--from", "sent.wav"});
    EXPECT_NE(sent.out.find("groups 3, signs sent 15, errors 0, accuracy 100.0%"),
              std::string::npos)
        << sent.out;
}

TEST_F(CliSendTest, SendsCallsigns)
{
    // The recording does not fit the callsigns; this test looks only at what send asks for and how
    // many groups it counts.
    Render("PARIS", {"--wpm", "20"});
    const CliResult run =
        Cli({"send", "--calls", "--groups", "4", "--seed", "2", "--from", "sent.wav"});
    EXPECT_EQ(run.status, 0) << run.err;
    // One blank follows "Send:" and three stand between the four callsigns, which makes 4.
    const std::string shown = run.out.substr(0, run.out.find('\n'));
    // Four callsigns: a prefix, a digit and a suffix each, blanks between.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), ' '), 4) << shown;
    EXPECT_NE(run.out.find("groups 4, "), std::string::npos) << run.out;
}

TEST_F(CliSendTest, RefusesInOneLine)
{
    // Plain text under the name given to --from. Status 2 is for a wrong command line, 1 for a
    // file that cannot be used.
    WriteFile(dir_ / "text.txt", "PARIS");
    const CliResult noText = Cli({"send", "--from", "text.txt"});
    EXPECT_EQ(noText.status, 2);
    EXPECT_EQ(noText.err,
              "tonvera-cli send: the text to send is missing (see tonvera-cli send --help)\n");
    const CliResult notSound = Cli({"send", "--from", "text.txt", "PARIS"});
    EXPECT_EQ(notSound.status, 1);
    EXPECT_NE(notSound.err.find("not a sound file"), std::string::npos) << notSound.err;
    EXPECT_EQ(Cli({"send", "--stop-after", "0", "PARIS"}).status, 2);
    const CliResult both = Cli({"send", "--koch", "5", "PARIS"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err,
              "tonvera-cli send: --koch or --calls makes the text to send; give no TEXT\n");
    // Both options make the text, so they exclude each other as well.
    EXPECT_EQ(Cli({"send", "--koch", "5", "--calls"}).status, 2);
}

} // namespace
} // namespace tonvera::test
