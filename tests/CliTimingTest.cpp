// The command line's speeds as a user meets them: each element and gap of a
// rendered file is its nominal length rounded to the sample, and a long
// lesson lasts its nominal length. Counts worked out with exact fractions.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tonvera::test {
namespace {

std::string Repeated(const std::string &text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

TEST(CliTiming, EveryElementAndGapIsItsNominalLength)
{
    struct Case {
        const char *name;
        std::vector<std::string> options;
        std::string text;
        std::uint64_t toneSamples; // the first tone, from the file's start
        std::uint64_t samples;
    };
    const Case cases[] = {
        {"a dot of 1200/7 ms is 1890 samples at 11025, not 1891",
         {"--rate", "11025", "--wpm", "7", "--spacing", "standard"},
         "E",
         1890,
         1890 + 3 * 1890},
        {"and so is its gap in the classic spacing",
         {"--rate", "11025", "--wpm", "7"},
         "E",
         1890,
         1890 + 1890 + 3 * 1890},
        {"200 words of PARIS at 60 WPM last exactly 200 s",
         {"--rate", "11025", "--wpm", "60", "--spacing", "standard"},
         Repeated("PARIS ", 200),
         220,
         200 * 11025},
        {"and so they do at 44100",
         {"--wpm", "60", "--spacing", "standard"},
         Repeated("PARIS ", 50),
         882,
         50 * 44100},
        {"Farnsworth 18/5: words of 12 s",
         {"--rate", "11025", "--wpm", "18", "--farnsworth", "5"},
         Repeated("PARIS ", 20),
         735,
         20 * 12 * 11025},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        CliRun run{.args = {"render", "-o", "lesson.wav"}, .input = c.text};
        run.args.insert(run.args.end(), c.options.begin(), c.options.end());
        const CliResult result = RunCli(dir.path(), run);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string file = ReadFile(dir / "lesson.wav");
        ASSERT_EQ(file.size(), 44 + 2 * c.samples);
        // The tone's first sample is 0 (phase 0); its second and last are
        // not, and the sample after it is the gap's silence.
        const auto sample = [&](std::uint64_t i) {
            return std::int16_t(std::uint8_t(file[44 + 2 * i]) | std::uint8_t(file[44 + 2 * i + 1])
                                                                     << 8);
        };
        EXPECT_NE(sample(1), 0);
        EXPECT_NE(sample(c.toneSamples - 1), 0);
        EXPECT_EQ(sample(c.toneSamples), 0);
        EXPECT_EQ(sample(c.toneSamples + 1), 0);
    }
}

} // namespace
} // namespace tonvera::test
