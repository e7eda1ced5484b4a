// train's sound for a learner: its defaults, each giving way to the options
// given without turning a valid command into a refusal; the speeds it
// announces; and the new signs heard alone before the lesson. What is heard
// is read back from the stand-in sound library.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tonvera::test {
namespace {

constexpr int kRate = 44100;

struct Heard {
    int status = -1;
    std::string said;
    std::vector<std::int16_t> samples;
};

Heard Train(std::vector<std::string> options)
{
    TempDir dir;
    std::vector<std::string> args{"train", "--groups", "1", "--size", "1", "--seed", "5"};
    args.insert(args.end(), options.begin(), options.end());
    const CliResult run =
        RunCli(dir.path(), {.args = args,
                            .input = "К\n",
                            .environment = {{"XDG_DATA_HOME", (dir / "data").string()},
                                            {"LD_LIBRARY_PATH", FAKE_PULSE_DIR},
                                            {"FAKE_PULSE_INSTANT", "1"},
                                            {"FAKE_PULSE_SAMPLES", "played.raw"}}});
    const std::string bytes = ReadFile(dir / "played.raw");
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return {run.status, run.err, samples};
}

// Tones: runs of sound parted by at least a millisecond of silence.
std::vector<std::pair<std::size_t, std::size_t>> Tones(const std::vector<std::int16_t> &samples)
{
    std::vector<std::pair<std::size_t, std::size_t>> tones;
    std::size_t silent = kRate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) {
            ++silent;
            continue;
        }
        if (silent >= kRate / 1000)
            tones.emplace_back(i, i);
        tones.back().second = i + 1;
        silent = 0;
    }
    return tones;
}

// Cycles a second: within each tone, from its first rising zero crossing to
// its last.
double Frequency(const std::vector<std::int16_t> &samples)
{
    double cycles = 0, span = 0;
    for (const auto &[begin, end] : Tones(samples)) {
        std::vector<std::size_t> rising;
        for (std::size_t i = begin + 1; i < end; ++i)
            if (samples[i - 1] < 0 && samples[i] >= 0)
                rising.push_back(i);
        if (rising.size() < 2)
            continue;
        cycles += double(rising.size() - 1);
        span += double(rising.back() - rising.front());
    }
    return cycles * kRate / span;
}

// Whether the first tone rises gently: a bare tone at 700 Hz reaches its
// peak within 0.4 ms, a 5 ms ramp keeps it below a tenth of it there.
bool SoftStart(const std::vector<std::int16_t> &samples)
{
    const std::size_t begin = Tones(samples).at(0).first;
    int early = 0, peak = 0;
    for (std::size_t i = begin; i < samples.size() && i < begin + kRate / 50; ++i) {
        peak = std::max(peak, std::abs(int(samples[i])));
        if (i < begin + kRate * 4 / 10000)
            early = std::max(early, std::abs(int(samples[i])));
    }
    return early * 10 < peak;
}

TEST(CliTrainSound, ALearnersStartThatGivesWayToTheOptionsGiven)
{
    struct Case {
        const char *fault;
        std::vector<std::string> options;
        const char *speeds; // as announced: the signs, then whole words
        int hz;
        bool soft;
    };
    // Overall speeds worked out from "PARIS ": 50 dots in the standard
    // spacing, 57 in the classic one (a further dash after each of the five
    // signs, two for the blank: 36 + 15 + 6).
    const Case cases[] = {
        {"train started at 40 WPM in the classic spacing with clicks at 800 Hz",
         {},
         "at 20 WPM, 10 WPM overall.",
         700,
         true},
        {"--wpm 8 was refused: the default Farnsworth speed is faster",
         {"--wpm", "8"},
         "at 8 WPM.",
         700,
         true},
        {"--dot was refused beside the default --wpm",
         {"--dot", "40"},
         "at 30 WPM, 10 WPM overall.",
         700,
         true},
        {"--spacing classic was refused beside the default --farnsworth",
         {"--spacing", "classic"},
         "at 20 WPM, 17.5 WPM overall.",
         700,
         true},
        {"--farnsworth 30 was refused: faster than the default signs",
         {"--farnsworth", "30"},
         "at 30 WPM.",
         700,
         true},
        {"--farnsworth 15 lost the default signs",
         {"--farnsworth", "15"},
         "at 20 WPM, 15 WPM overall.",
         700,
         true},
        {"--speed-up was refused beside the default --wpm and --farnsworth",
         {"--speed-up", "10-30"},
         "at 10-30 WPM.",
         700,
         true},
        {"--dot 10 was refused: the default ramp is half its dot",
         {"--dot", "10"},
         "at 120 WPM, 10 WPM overall.",
         700,
         true},
        {"the options given did not replace the defaults",
         {"--wpm", "25", "--farnsworth", "25", "--ramp", "0", "--freq", "800"},
         "at 25 WPM.",
         800,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        const Heard heard = Train(c.options);
        ASSERT_EQ(heard.status, 0) << heard.said;
        EXPECT_NE(heard.said.find(c.speeds), std::string::npos) << heard.said;
        EXPECT_NEAR(Frequency(heard.samples), c.hz, c.hz * 0.02);
        EXPECT_EQ(SoftStart(heard.samples), c.soft);
    }
}

TEST(CliTrainSound, TheHelpListsTrainsOwnDefaults)
{
    struct Case {
        const char *command;
        std::vector<std::string> listed, notListed;
    };
    const Case cases[] = {
        {"train",
         {"Hz (default 700)", "ms (default 60)", "standard (default): ", "(default 5)\n"},
         {"(default 800)", "(default 30)", "classic (default)", "(default 0)\n  --lead-in"}},
        {"render",
         {"Hz (default 800)", "ms (default 30)", "classic (default): ", "(default 0)\n  --lead-in"},
         {"(default 700)", "standard (default)"}},
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        const CliResult help = RunCli(dir.path(), {.args = {c.command, "--help"}});
        ASSERT_EQ(help.status, 0) << help.err;
        for (const std::string &text : c.listed)
            EXPECT_NE(help.out.find(text), std::string::npos) << text << "\n" << help.out;
        for (const std::string &text : c.notListed)
            EXPECT_EQ(help.out.find(text), std::string::npos) << text << "\n" << help.out;
    }
}

TEST(CliTrainSound, TheNewSignsAreHeardAloneThreeTimesFirst)
{
    // The first lesson's new signs are both: К (-.-) and М (--) three times
    // each, 15 tones before the lesson's own.
    const Heard plain = Train({"--no-intro"});
    const Heard introduced = Train({});
    ASSERT_EQ(plain.status, 0) << plain.said;
    ASSERT_EQ(introduced.status, 0) << introduced.said;
    EXPECT_EQ(Tones(introduced.samples).size(), Tones(plain.samples).size() + 15);
    EXPECT_NE(introduced.said.find("Signs: К М; new: К М.\nListen: the new signs alone three "
                                   "times each, then the lesson...\n"),
              std::string::npos)
        << introduced.said;
    EXPECT_NE(plain.said.find("Signs: К М; new: К М.\nListen...\n"), std::string::npos)
        << plain.said;
}

} // namespace
} // namespace tonvera::test
