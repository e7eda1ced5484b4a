// The command line's timings: speeds in WPM, standard and Farnsworth
// spacing, soft keying and a lead-in. Expected counts come from the rules,
// worked out apart from the code: in the window's timing each segment of d ms
// holds the samples while d / 1000 >= t, t accumulated sample by sample; in
// the exact timing (any speed in WPM, standard or Farnsworth spacing) a
// segment ends on the sample nearest its nominal end, counted from the start
// of the lesson (halves to even), worked out with exact fractions.

#include "MorseKeyer.h"
#include "LessonKeyer.h"
#include "MorseWaveWriter.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tonvera {
namespace {

// Lists the segments of a run: a tone as "." or "-" and its samples, a pause
// as its samples.
class SegmentLog : public SegmentSink {
public:
    void Tone(const KeyedTone &tone) override
    {
        log += (tone.kind == ToneKind::Dot ? "." : "-") + std::to_string(tone.samples.size()) + " ";
        samples += tone.samples.size();
        if (tones.empty())
            firstTone = tone.samples;
        tones.insert(tone.id);
    }
    void Pause(std::int64_t count) override
    {
        log += std::to_string(count) + " ";
        samples += std::uint64_t(count);
    }
    std::string log;
    std::uint64_t samples = 0;
    std::vector<std::int16_t> firstTone;
    std::set<std::size_t> tones; // the distinct tones, by id
};

SegmentLog Keyed(std::string_view text, const KeyingSettings &settings)
{
    MorseKeyer keyer(settings);
    SegmentLog log;
    keyer.Start(log);
    for (const char c : text)
        keyer.Key(c, log);
    keyer.Finish(log);
    return log;
}

KeyingSettings Wpm(int characterWpm, int effectiveWpm = 0, int sampleRate = 44100)
{
    KeyingSettings settings;
    settings.sampleRate = sampleRate;
    settings.wpm = characterWpm;
    settings.spacing = Spacing::Standard;
    settings.effectiveWpm = effectiveWpm;
    return settings;
}

// At 20 WPM a dot is 60 ms, 2646 samples at 44100 per second: every length
// is whole, 7938 for three dots, 18522 for seven.
TEST(MorseKeyer, ParisAtTwentyWpmStandardIsFiftyDots)
{
    const KeyingSettings settings = Wpm(20);
    const SegmentLog run = Keyed("PARIS ", settings);
    EXPECT_EQ(run.log, ".2646 2646 -7938 2646 -7938 2646 .2646 7938 " // P, then three dots
                       ".2646 2646 -7938 7938 "                       // A
                       ".2646 2646 -7938 2646 .2646 7938 "            // R
                       ".2646 2646 .2646 7938 "                       // I
                       ".2646 2646 .2646 2646 .2646 18522 ");         // S, then seven dots
    EXPECT_EQ(run.samples, 50u * 2646);
    EXPECT_EQ(KeyedDataBytes("PARIS ", settings), run.samples * 2);
}

TEST(MorseKeyer, FarnsworthStretchesOnlyTheGaps)
{
    // Signs at 12 WPM (dot 100 ms, dash 300 ms), 5 WPM overall: the 19 units
    // of gaps in a word share (60*12 - 37.2*5) / (5*12) = 8.9 s, so a sign
    // gap is 3/19 of it (1405.263 ms, 61972.1 samples) and a word gap 7/19
    // (3278.947 ms, 144601.6 samples); the word lasts 12 s, as 5 WPM says.
    const KeyingSettings settings = Wpm(12, 5);
    const SegmentLog run = Keyed("PARIS ", settings);
    EXPECT_EQ(run.log, ".4410 4410 -13230 4410 -13230 4410 .4410 61972 "
                       ".4410 4410 -13230 61972 "
                       ".4410 4410 -13230 4410 .4410 61972 "
                       ".4410 4410 .4410 61972 "
                       ".4410 4410 .4410 4410 .4410 144602 ");
    EXPECT_EQ(run.samples, 12u * 44100);

    // At the character speed itself, Farnsworth is the standard spacing.
    EXPECT_EQ(Keyed("PARIS ", Wpm(20, 20)).log, Keyed("PARIS ", Wpm(20)).log);
}

// Each segment is its nominal length rounded to the sample, and the rounding
// never adds up: the segment ends on the sample nearest its nominal end,
// counted from the start. Worked out with exact fractions.
TEST(MorseKeyer, ExactTimingEndsEverySegmentOnTheNearestSample)
{
    struct Case {
        const char *name;
        KeyingSettings settings;
        std::string text;
        std::string log;
    };
    KeyingSettings dotStandard;
    dotStandard.sampleRate = 22050;
    dotStandard.spacing = Spacing::Standard;
    const Case cases[] = {
        {"a whole dot is not one sample longer (7 WPM: 1890 at 11025)", Wpm(7, 0, 11025), "E E",
         ".1890 13230 .1890 5670 "},
        {"half-sample dots alternate and do not drift (60 WPM: 220.5 at 11025)", Wpm(60, 0, 11025),
         "PARIS ",
         ".220 221 -661 221 -661 221 .221 661 .221 220 -662 661 .221 220 -662 220 .220 662 "
         ".220 221 .221 661 .221 220 .220 221 .221 1543 "},
        {"a dot of 1200/28 ms, 472.5 samples at 11025, rounds from its exact value",
         Wpm(28, 0, 11025), "PARIS ",
         ".472 473 -1417 473 -1417 473 .473 1417 .473 472 -1418 1417 .473 472 -1418 472 .472 "
         "1418 .472 473 .473 1417 .473 472 .472 473 .473 3307 "},
        {"Farnsworth gaps of a thirteenth of a sample", Wpm(28, 13, 11025), "PARIS ",
         ".472 473 -1417 473 -1417 473 .473 5721 .473 472 -1418 5721 .473 472 -1418 472 .473 "
         "5721 .473 472 .473 5722 .472 473 .472 473 .472 13351 "},
        {"a dot of whole milliseconds in the standard spacing (30 ms: 661.5 at 22050)", dotStandard,
         "TE", "-1984 1985 .661 1985 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Keyed(c.text, c.settings).log, c.log);
    }
}

TEST(MorseKeyer, ALessonLastsItsNominalLength)
{
    std::string paris;
    for (int i = 0; i < 200; ++i)
        paris += "PARIS ";
    // 200 words of 50 dots of 20 ms at 60 WPM: exactly 200 s.
    const SegmentLog run = Keyed(paris, Wpm(60, 0, 11025));
    EXPECT_EQ(run.samples, 200u * 11025);
    EXPECT_EQ(KeyedDataBytes(paris, Wpm(60, 0, 11025)), 200u * 11025 * 2);
    EXPECT_LE(run.tones.size(), 4u) << "the tones still repeat: dots and dashes of two lengths";

    // 28 WPM signs at 13 WPM overall: each word lasts 60/13 s, so 200 of them
    // 200 * 60 / 13 * 11025 = 10176923.08 samples, rounded.
    EXPECT_EQ(Keyed(paris, Wpm(28, 13, 11025)).samples, 10176923u);
}

TEST(MorseKeyer, StandardWordGaps)
{
    struct Case {
        const char *name;
        std::string text;
        std::string log;
    };
    const Case cases[] = {
        {"a sign alone ends with a sign gap", "E", ".2646 7938 "},
        {"blanks and line breaks make one word gap", "E \r\n  E", ".2646 18522 .2646 7938 "},
        {"a tab is a word break too", "E\tE", ".2646 18522 .2646 7938 "},
        {"a text that starts with blanks starts with a word gap", "  E", "18522 .2646 7938 "},
        {"signs without a code are passed over", "E?E", ".2646 7938 .2646 7938 "},
        {"and do not split a word gap", "E ? E", ".2646 18522 .2646 7938 "},
        {"trailing blanks end with a word gap", "E  ", ".2646 18522 "},
        {"nothing at all", "?", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Keyed(c.text, Wpm(20)).log, c.log);
    }
}

TEST(MorseKeyer, ClassicSpacingWithAFractionalDot)
{
    KeyingSettings settings;
    settings.wpm = 20; // a dot of 60 ms
    // Element gap of a dot, then a dash; a blank is two dashes.
    EXPECT_EQ(Keyed("E E", settings).log, ".2646 2646 7938 15876 .2646 2646 7938 ");
    // As the window keys it: only a blank is a pause, a tab has no sign.
    EXPECT_EQ(Keyed("E\tE", settings).log, Keyed("EE", settings).log);
}

TEST(MorseKeyer, SoftKeyingShapesOnlyTheEnds)
{
    KeyingSettings plain = Wpm(20), soft = Wpm(20);
    soft.rampMs = 5;
    const std::vector<std::int16_t> hard = Keyed("E", plain).firstTone;
    const std::vector<std::int16_t> ramped = Keyed("E", soft).firstTone;
    ASSERT_EQ(ramped.size(), 2646u) << "the tone keeps its length";
    // sin(2 pi 800 t) * 16383.5 * (1 - cos(pi t / 5 ms)) / 2, half to even.
    EXPECT_EQ(std::vector<std::int16_t>(ramped.begin(), ramped.begin() + 6),
              (std::vector<std::int16_t>{0, 0, 1, 3, 6, 11}));
    EXPECT_EQ(std::vector<std::int16_t>(ramped.end() - 6, ramped.end()),
              (std::vector<std::int16_t>{-13, -7, -3, -1, 0, 0}));
    // 5 ms is 220.5 samples: from the 221st on, and up to as far from the
    // end, every sample is the hard tone's (the last samples of the rise
    // round to the hard values already; the 219th and the 218th from the
    // end still differ).
    EXPECT_TRUE(std::equal(ramped.begin() + 221, ramped.end() - 221, hard.begin() + 221));
    EXPECT_NE(ramped[218], hard[218]);
    EXPECT_NE(ramped[ramped.size() - 1 - 217], hard[hard.size() - 1 - 217]);

    // At 610 Hz a hard tone ends far from zero; a soft one never does, and a
    // ramp longer than half the tone is cut to half.
    for (const double ramp : {1.0, 20.0}) {
        KeyingSettings settings = Wpm(40); // a dot of 30 ms
        settings.toneFrequency = 610;
        settings.rampMs = ramp;
        for (const char *sign : {"E", "T"}) {
            const std::vector<std::int16_t> samples = Keyed(sign, settings).firstTone;
            EXPECT_EQ(samples.front(), 0);
            EXPECT_EQ(samples.back(), 0);
            const auto loudest = std::max_element(samples.begin(), samples.end());
            EXPECT_GT(*loudest, 15000) << "the tone still reaches full gain";
        }
    }
}

TEST(MorseKeyer, LeadInIsSilenceBeforeTheFirstSign)
{
    KeyingSettings settings;
    settings.leadInMs = 1000;
    // 1000 ms: the accumulated time passes 1 s at the 44100th sample.
    EXPECT_EQ(Keyed("E", settings).log, "44100 .1324 1324 3970 ");
    EXPECT_EQ(KeyedDataBytes("", settings), 44100u * 2) << "even for an empty text";

    test::TempDir dir;
    RenderText("E", dir / "lead.wav", settings);
    const std::string file = test::ReadFile(dir / "lead.wav");
    ASSERT_EQ(file.size(), 44 + 2 * (44100u + 1324 + 1324 + 3970));
    EXPECT_EQ(file.substr(44, 2 * 44100 + 2), std::string(2 * 44100 + 2, '\0'))
        << "silence, then the tone's first sample, 0";
    EXPECT_NE(file.substr(44 + 2 * 44101, 2), std::string(2, '\0'));

    KeyingSettings exact = Wpm(20);
    exact.leadInMs = 1000;
    EXPECT_EQ(Keyed("E", exact).log, "44100 .2646 7938 ") << "a second is 44100 samples";
}

TEST(MorseKeyer, RefusesAnEffectiveSpeedAboveTheCharacterSpeed)
{
    EXPECT_THROW(MorseKeyer(Wpm(12, 13)), std::invalid_argument);
    KeyingSettings negative;
    negative.rampMs = -1;
    EXPECT_THROW(MorseKeyer{negative}, std::invalid_argument);
}

} // namespace
} // namespace tonvera
