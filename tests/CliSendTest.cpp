// tonvera-cli send --from judges a recording of a learner's sending: the
// copy, the check against the text and advice on the part of the timing
// that strays most.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <regex>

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

// A fist of the test's own: PARIS keyed at 20 WPM, each sign at its own
// share of the speed, with chosen gaps between signs and between words, as
// a 700 Hz tone with 5 ms edges in 16-bit PCM at 8000 Hz. Each edge is
// centred on the moment keyed, so a tone is its length at half strength.
struct Fist {
    double signGap = 3, wordGap = 7; // dots
    double wobble = 0;               // each sign this much faster and slower in turn
};

void WriteKeyed(const std::filesystem::path &path, const std::string &text, const Fist &fist)
{
    const std::map<char, std::string> patterns{
        {'P', ".--."}, {'A', ".-"}, {'R', ".-."}, {'I', ".."}, {'S', "..."}};
    constexpr double kRate = 8000, kPi = 3.14159265358979323846;
    std::vector<std::int16_t> samples(std::size_t(kRate / 2)); // half a second of silence first
    constexpr double kEdge = 0.005;
    const auto key = [&](double keyed, bool tone) {
        const double seconds = keyed + (tone ? kEdge : -kEdge);
        const auto count = std::size_t(std::lround(seconds * kRate));
        for (std::size_t n = 0; n < count; ++n) {
            const double t = double(n) / kRate;
            const double edge = std::min({1.0, t / kEdge, (seconds - t) / kEdge});
            const double at = double(samples.size()) / kRate;
            samples.push_back(
                tone ? std::int16_t(std::lround(16000 * edge * std::sin(2 * kPi * 700 * at))) : 0);
        }
    };
    std::size_t sign = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ')
            continue;
        const double unit = 0.06 / (sign++ % 2 == 0 ? 1 + fist.wobble : 1 - fist.wobble);
        const std::string &pattern = patterns.at(text[i]);
        for (std::size_t k = 0; k < pattern.size(); ++k) {
            key(pattern[k] == '.' ? unit : 3 * unit, true);
            if (k + 1 < pattern.size())
                key(unit, false);
        }
        key(i + 1 == text.size() ? 1 : (text[i + 1] == ' ' ? fist.wordGap : fist.signGap) * unit,
            false);
    }
    const auto le = [](std::ofstream &out, std::uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b)
            out.put(char((value >> (8 * b)) & 0xff));
    };
    std::ofstream out(path, std::ios::binary);
    const auto data = std::uint32_t(2 * samples.size());
    out << "RIFF";
    le(out, 36 + data, 4);
    out << "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);
    le(out, 1, 2);
    le(out, 8000, 4);
    le(out, 16000, 4);
    le(out, 2, 2);
    le(out, 16, 2);
    out << "data";
    le(out, data, 4);
    for (const std::int16_t sample : samples)
        le(out, std::uint16_t(sample), 2);
}

// The gaps are measured against the text sent, so signs run together and
// short or long word gaps are named with their figures; a wobbling speed is
// named as such, not as heavy tones.
TEST_F(CliSendTest, NamesGapsAndSpeedAgainstTheTextSent)
{
    struct Case {
        Fist fist;
        std::string gaps;
        std::vector<std::string> advice; // patterns
    };
    const std::vector<Case> cases{
        // Read through sound, a gap comes within a hundredth of a dot.
        {{}, R"(between signs 3\.00 \(3\), between words (6\.99|7\.00|7\.01) \(7\))", {}},
        {{1.5, 7, 0},
         R"(between signs 1\.50 \(3\), between words (6\.99|7\.00|7\.01) \(7\))",
         {"signs run together: 1.5 dots between them, aim for 3"}},
        {{3, 3.5, 0},
         R"(between signs 3\.00 \(3\), between words (3\.49|3\.50|3\.51) \(7\))",
         {"words run together: 3.5 dots between them, aim for 7"}},
        {{3, 14, 0},
         R"(between signs 3\.00 \(3\), between words (13\.99|14\.00|14\.01) \(7\))",
         {"words far apart: 14.0 dots between them, aim for 7"}},
        // Read through sound, a sign's length comes within a percent.
        {{3, 7, 0.3},
         "",
         {"speed uneven: the signs stray (29|30|31)% from (19|20|21) WPM, aim for an even "
          "speed"}},
        {{3, 7, 0.4},
         "",
         {"speed uneven: the signs stray (39|40|41)% from (19|20|21) WPM, aim for an even "
          "speed"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gaps + (c.advice.empty() ? "" : c.advice[0]));
        WriteKeyed(dir_ / "keyed.wav", "PARIS PARIS PARIS", c.fist);
        const CliResult run =
            Cli({"send", "--latin", "--from", "keyed.wav", "PARIS", "PARIS", "PARIS"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::regex_search(run.out, std::regex(c.gaps))) << run.out;
        std::string advice;
        for (const std::string &line : c.advice)
            advice += "Advice: " + line + "\n";
        const std::size_t first = run.out.find("Advice:");
        const std::string given = first == std::string::npos ? "" : run.out.substr(first);
        EXPECT_TRUE(std::regex_match(given, std::regex(advice))) << run.out;
    }
}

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

TEST_F(CliSendTest, AGapNeverKeyedIsShownAsNone)
{
    Render("PARIS", {"--wpm", "20"});
    const CliResult run = Cli({"send", "--latin", "--from", "sent.wav", "PARIS"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("between signs 3.00 (3), between words - (7)"), std::string::npos)
        << run.out;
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
    EXPECT_NE(table.out.find("sending with a key, oldest first:\ndate              WPM    score\n"),
              std::string::npos)
        << table.out;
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
