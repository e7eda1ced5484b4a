// The command line's timings: speeds in WPM, standard and Farnsworth
// spacing, soft keying and a lead-in. Expected counts come from the rules,
// worked out apart from the code (each segment of d ms holds the samples
// while d / 1000 >= t, t accumulated sample by sample).

#include "MorseKeyer.h"
#include "MorseWaveWriter.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tonvera {
namespace {

// Lists the segments of a run: a tone as "." or "-", a pause as its samples.
class SegmentLog : public SegmentSink {
public:
    explicit SegmentLog(const MorseKeyer &keyer)
        : dot_(keyer.Samples(ToneKind::Dot).size()), dash_(keyer.Samples(ToneKind::Dash).size())
    {
    }
    void Tone(ToneKind tone) override
    {
        log += tone == ToneKind::Dot ? ". " : "- ";
        samples += tone == ToneKind::Dot ? dot_ : dash_;
    }
    void Pause(std::int64_t count) override
    {
        log += std::to_string(count) + " ";
        samples += std::uint64_t(count);
    }
    std::string log;
    std::uint64_t samples = 0;

private:
    std::size_t dot_, dash_;
};

SegmentLog Keyed(std::string_view text, const KeyingSettings &settings)
{
    MorseKeyer keyer(settings);
    SegmentLog log(keyer);
    keyer.Start(log);
    for (const char c : text)
        keyer.Key(c, log);
    keyer.Finish(log);
    return log;
}

KeyingSettings Wpm(double characterWpm, double effectiveWpm = 0)
{
    KeyingSettings settings;
    settings.fractionalDot = 1200.0 / characterWpm;
    settings.spacing = Spacing::Standard;
    settings.effectiveWpm = effectiveWpm;
    return settings;
}

// Samples of a segment at 44100 per second, from the rule: 60 ms 2647,
// 100 ms 4411, 180 ms 7938, 300 ms 13230, 420 ms 18522 (0.42 * 44100 is
// whole and the accumulated time falls just short of it).
TEST(MorseKeyer, ParisAtTwentyWpmStandardIsFiftyDots)
{
    const KeyingSettings settings = Wpm(20); // a dot of 60 ms
    const SegmentLog run = Keyed("PARIS ", settings);
    EXPECT_EQ(run.log, ". 2647 - 2647 - 2647 . 7938 " // P, then three dots
                       ". 2647 - 7938 "               // A
                       ". 2647 - 2647 . 7938 "        // R
                       ". 2647 . 7938 "               // I
                       ". 2647 . 2647 . 18522 ");     // S, then seven dots
    // 10 dots and 9 element gaps of 60 ms, 4 dashes and 4 sign gaps of
    // 180 ms, one word gap of 420 ms.
    EXPECT_EQ(run.samples, 19u * 2647 + 8u * 7938 + 18522);
    EXPECT_EQ(KeyedDataBytes("PARIS ", settings), run.samples * 2);
}

TEST(MorseKeyer, FarnsworthStretchesOnlyTheGaps)
{
    // Signs at 12 WPM (dot 100 ms, dash 300 ms), 5 WPM overall: the 19 dots
    // of gaps in a word share (60*12 - 37.2*5) / (5*12) = 8.9 s, so a sign
    // gap is 3/19 of it (1405.263 ms, 61973 samples) and a word gap 7/19
    // (3278.947 ms, 144602 samples).
    const KeyingSettings settings = Wpm(12, 5);
    const SegmentLog run = Keyed("PARIS ", settings);
    // 10 dots and 9 element gaps of 100 ms, 4 dashes of 300 ms, 4 sign gaps
    // and one word gap.
    EXPECT_EQ(run.samples, 19u * 4411 + 4u * 13230 + 4u * 61973 + 144602);
    EXPECT_NE(run.log.find(". 4411 - 4411 - 4411 . 61973 "), std::string::npos) << run.log;
    EXPECT_TRUE(run.log.ends_with(". 4411 . 4411 . 144602 ")) << run.log;

    // At the character speed itself, Farnsworth is the standard spacing.
    EXPECT_EQ(Keyed("PARIS ", Wpm(20, 20)).log, Keyed("PARIS ", Wpm(20)).log);
}

TEST(MorseKeyer, StandardWordGaps)
{
    struct Case {
        const char *name;
        std::string text;
        std::string log;
    };
    const Case cases[] = {
        {"a sign alone ends with a sign gap", "E", ". 7938 "},
        {"blanks and line breaks make one word gap", "E \r\n  E", ". 18522 . 7938 "},
        {"a text that starts with blanks starts with a word gap", "  E", "18522 . 7938 "},
        {"signs without a code are passed over", "E?E", ". 7938 . 7938 "},
        {"and do not split a word gap", "E ? E", ". 18522 . 7938 "},
        {"trailing blanks end with a word gap", "E  ", ". 18522 "},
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
    settings.fractionalDot = 1200.0 / 20; // 60 ms, as --wpm 20 gives it
    // Element gap of a dot, then a dash; a blank is two dashes.
    EXPECT_EQ(Keyed("E E", settings).log, ". 2647 7938 15876 . 2647 7938 ");
}

TEST(MorseKeyer, SoftKeyingShapesOnlyTheEnds)
{
    KeyingSettings plain = Wpm(20), soft = Wpm(20);
    soft.rampMs = 5;
    const std::vector<std::int16_t> hard = MorseKeyer(plain).Samples(ToneKind::Dot);
    const std::vector<std::int16_t> ramped = MorseKeyer(soft).Samples(ToneKind::Dot);
    ASSERT_EQ(ramped.size(), hard.size()) << "the tone keeps its length";
    // sin(2 pi 800 t) * 16383.5 * (1 - cos(pi t / 5 ms)) / 2, half to even.
    EXPECT_EQ(std::vector<std::int16_t>(ramped.begin(), ramped.begin() + 6),
              (std::vector<std::int16_t>{0, 0, 1, 3, 6, 11}));
    EXPECT_EQ(std::vector<std::int16_t>(ramped.end() - 6, ramped.end()),
              (std::vector<std::int16_t>{-11, -6, -3, -1, 0, 0}));
    // 5 ms is 220.5 samples: from the 221st on, and up to as far from the
    // end, every sample is the hard tone's (the last two of the rise round
    // to the hard values already; the 219th still differs).
    EXPECT_TRUE(std::equal(ramped.begin() + 221, ramped.end() - 221, hard.begin() + 221));
    EXPECT_NE(ramped[218], hard[218]);
    EXPECT_NE(ramped[ramped.size() - 1 - 218], hard[hard.size() - 1 - 218]);

    // At 610 Hz a hard tone ends far from zero; a soft one never does, and a
    // ramp longer than half the tone is cut to half.
    for (const double ramp : {1.0, 20.0}) {
        KeyingSettings settings = Wpm(40); // a dot of 30 ms
        settings.toneFrequency = 610;
        settings.rampMs = ramp;
        const MorseKeyer keyer(settings);
        for (const ToneKind tone : {ToneKind::Dot, ToneKind::Dash}) {
            const std::vector<std::int16_t> &samples = keyer.Samples(tone);
            EXPECT_EQ(samples.front(), 0);
            EXPECT_EQ(samples.back(), 0);
        }
        const std::vector<std::int16_t> &dot = keyer.Samples(ToneKind::Dot);
        const auto loudest = std::max_element(dot.begin(), dot.end());
        EXPECT_GT(*loudest, 15000) << "the tone still reaches full gain";
    }
}

TEST(MorseKeyer, LeadInIsSilenceBeforeTheFirstSign)
{
    KeyingSettings settings;
    settings.leadInMs = 1000;
    // 1000 ms: the accumulated time passes 1 s at the 44100th sample.
    EXPECT_EQ(Keyed("E", settings).log, "44100 . 1324 3970 ");
    EXPECT_EQ(KeyedDataBytes("", settings), 44100u * 2) << "even for an empty text";

    test::TempDir dir;
    RenderText("E", dir / "lead.wav", settings);
    const std::string file = test::ReadFile(dir / "lead.wav");
    ASSERT_EQ(file.size(), 44 + 2 * (44100u + 1324 + 1324 + 3970));
    EXPECT_EQ(file.substr(44, 2 * 44100 + 2), std::string(2 * 44100 + 2, '\0'))
        << "silence, then the tone's first sample, 0";
    EXPECT_NE(file.substr(44 + 2 * 44101, 2), std::string(2, '\0'));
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
