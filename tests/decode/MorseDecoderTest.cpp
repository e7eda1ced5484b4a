// The decoder reads Tonvera's own sound: exactly where the keying is clean,
// and nearly all of it through noise, fading, other stations and a hand's
// rhythm, with no speed or pitch given.

#include "DecodedSound.h"

#include "CopyCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tonvera::decode {
namespace {

constexpr const char *kPangram = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 1234567890";
constexpr DecoderSettings kLatin{SignTable::Window, Script::Latin};

KeyingSettings Keying(int wpm, int tone, int rate, Spacing spacing = Spacing::Standard)
{
    KeyingSettings keying;
    keying.wpm = wpm;
    keying.toneFrequency = tone;
    keying.sampleRate = rate;
    keying.spacing = spacing;
    return keying;
}

struct CleanCase {
    const char *fault;
    int wpm, tone, rate;
    Spacing spacing;
    int farnsworth = 0; // overall WPM when above 0
};

TEST(MorseDecoder, ReadsCleanKeyingExactlyAtAnySpeedPitchRateAndSpacing)
{
    const CleanCase cases[] = {
        {"slowest speed: a window too short for the dot", 5, 800, 44100, Spacing::Standard},
        {"fastest speed: a window too long smears the dots", 60, 800, 44100, Spacing::Standard},
        {"lowest tone: the mixer's image near the envelope", 12, 300, 22050, Spacing::Standard},
        {"highest tone: the tone finder's top bin", 30, 3000, 44100, Spacing::Standard},
        {"lowest rate: the analysis without averaging", 20, 1000, 11025, Spacing::Standard},
        {"the window's classic spacing: longer sign and word gaps", 15, 600, 44100,
         Spacing::Classic},
        {"fast classic spacing", 45, 2000, 22050, Spacing::Classic},
        {"a tone between the finder's bins", 25, 1234, 44100, Spacing::Standard},
        {"Farnsworth: gaps between signs longer than a standard word gap", 20, 700, 22050,
         Spacing::Standard, 8},
        {"Farnsworth, a little slower overall", 18, 700, 22050, Spacing::Standard, 12},
    };
    for (const CleanCase &c : cases) {
        SCOPED_TRACE(c.fault);
        KeyingSettings keying = Keying(c.wpm, c.tone, c.rate, c.spacing);
        keying.effectiveWpm = c.farnsworth;
        const Decoded decoded = DecodeRendered(kPangram, keying, {}, kLatin);
        EXPECT_EQ(decoded.text, kPangram);
        ASSERT_TRUE(decoded.tone);
        EXPECT_NEAR(*decoded.tone, c.tone, 2);
    }
}

TEST(MorseDecoder, ReadsLongRunsOfDotsOrDashesAsTheTextKeysThem)
{
    // Koch groups of two signs key M after M: twenty dashes and more in a
    // row are a text's, not a speed misread, and what follows them is read
    // at the same speed.
    const char *texts[] = {"KMKMK MMMMM MMMMM KKKKM KKMMK", "MMMMM MMMKM MKMKK MKKMK",
                           "OOOOO OOOOO TEST", "55555 55555 SSSSS TEST"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DecodeRendered(text, Keying(16, 700, 22050), {}, kLatin).text, text);
    }
}

TEST(MorseDecoder, ReadsTheWindowsOwnTimingWithoutWpm)
{
    KeyingSettings keying; // 30 ms dots, classic spacing, the window's sound
    EXPECT_EQ(DecodeRendered("CQ DE R3ABC 599", keying, {}, kLatin).text, "CQ DE R3ABC 599");
}

struct TableCase {
    const char *fault;
    const char *sent; // Windows-1251
    DecoderSettings settings;
    const char *read;
};

TEST(MorseDecoder, ReadsThroughTheProgramsSignTables)
{
    const TableCase cases[] = {
        {"Cyrillic is the default where codes are shared",
         "\xCF\xD0\xC8\xC2\xC5\xD2 73",
         {},
         "\xCF\xD0\xC8\xC2\xC5\xD2 73"},
        {"Latin asked for: \xC2 shares W's code", "\xCF\xD0\xC8\xC2\xC5\xD2", kLatin, "PRIWET"},
        {"a code only Cyrillic has stays Cyrillic with Latin", "\xD7\xD8\xDE\xDF", kLatin,
         "\xD7\xD8\xDE\xDF"},
        {"punctuation of the international table",
         "CQ DE R3ABC/P, 73. OK? (A+B=C) \"X\" A@B",
         {SignTable::International, Script::Latin},
         "CQ DE R3ABC/P, 73. OK? (A+B=C) \"X\" A@B"},
        {"Russian full stop and comma",
         "\xC4\xC0, \xCD\xC5\xD2.",
         {SignTable::Russian},
         "\xC4\xC0, \xCD\xC5\xD2."},
        {"procedure signs no punctuation mark has",
         "73 <SK> <SOS>",
         {SignTable::International, Script::Latin},
         "73 <SK> <SOS>"},
        {"a procedure sign with a punctuation code reads as the mark",
         "<AR>",
         {SignTable::International, Script::Latin},
         "+"},
        {"without a table, punctuation's code is no sign", "A.", kLatin, "A*"},
    };
    for (const TableCase &c : cases) {
        SCOPED_TRACE(c.fault);
        KeyingSettings keying = Keying(20, 700, 22050);
        keying.signs =
            c.settings.table == SignTable::Window ? SignTable::International : c.settings.table;
        EXPECT_EQ(DecodeRendered(c.sent, keying, {}, c.settings).text, c.read);
    }
}

double Accuracy(std::string_view sent, const Decoded &decoded)
{
    return CheckCopy(sent, decoded.text).accuracy;
}

struct BandCase {
    const char *fault;
    int wpm;
    BandConditions conditions;
    double atLeast; // percent of signs
    int rate = 44100;
};

TEST(MorseDecoder, ReadsNearlyAllThroughTheBandsConditions)
{
    const auto conditions = [](std::optional<double> snr, double fist, double weight, int qrm,
                               double qsb, std::uint64_t seed) {
        BandConditions band;
        band.snrDb = snr;
        band.hand = {fist, weight};
        band.qrmStations = qrm;
        band.qsbDepth = qsb;
        band.seed = seed;
        return band;
    };
    const BandCase cases[] = {
        {"noise at 3 dB in 500 Hz: a window matched to the dot", 20, conditions(3, 0, 0.5, 0, 0, 1),
         95},
        {"noise at 3 dB, another seed", 20, conditions(3, 0, 0.5, 0, 0, 2), 95},
        {"a light hand: short dots, long gaps", 12, conditions(20, 0.2, 0.4, 0, 0, 1), 99},
        {"a light hand from the first sign: its gaps taken for a dot would split signs", 12,
         conditions(20, 0.2, 0.4, 0, 0, 6), 99, 22050},
        {"a light hand from the first sign, another seed", 12, conditions(20, 0.2, 0.4, 0, 0, 4),
         99, 22050},
        {"a heavy hand: long dots, short gaps", 30, conditions(20, 0.2, 0.6, 0, 0, 1), 99},
        {"a hand at 20 WPM", 20, conditions(20, 0.2, 0.5, 0, 0, 3), 99},
        {"fading and other stations: levels followed through the fades", 20,
         conditions(10, 0, 0.5, 2, 0.6, 1), 95},
        {"fading and other stations, another seed", 20, conditions(10, 0, 0.5, 2, 0.6, 2), 95},
        {"a fade at the start: the first level read where the keying starts", 20,
         conditions(10, 0, 0.5, 2, 0.6, 5), 95, 22050},
        {"a station close by in a fade: a single sum's shoulders let it through", 20,
         conditions(10, 0, 0.5, 2, 0.6, 2), 95, 22050},
    };
    const std::string text = std::string("CQ CQ DE R3ABC R3ABC K ") + kPangram;
    for (const BandCase &c : cases) {
        SCOPED_TRACE(c.fault);
        const Decoded decoded = DecodeRendered(text, Keying(c.wpm, 800, c.rate), c.conditions);
        EXPECT_GE(Accuracy(text, decoded), c.atLeast) << decoded.text;
    }
}

TEST(MorseDecoder, FollowsASpeedThatDriftsWithinTheText)
{
    BandConditions band;
    band.snrDb = 20;
    band.hand = {0.2, 0.5};
    band.seed = 1;
    KeyingSettings keying = Keying(20, 800, 44100);
    keying.speedUp = {17, 23}; // 20 WPM -15 % to +15 %
    const std::string text = std::string("CQ CQ DE R3ABC R3ABC K ") + kPangram + " " + kPangram;
    EXPECT_GE(Accuracy(text, DecodeRendered(text, keying, band)), 99);
}

// A keyed tone whose pitch slides, as an unsteady oscillator's: dots and
// dashes of the pattern, the gaps standard.
std::vector<std::int16_t> SlidingTone(std::string_view patterns, double rate, double dotS,
                                      double fromHz, double toHz)
{
    std::vector<bool> keyed;
    const auto units = [&](int count, bool on) {
        keyed.insert(keyed.end(), std::size_t(count * dotS * rate), on);
    };
    units(5, false);
    for (const char c : patterns) {
        if (c == ' ')
            units(2, false); // after a sign's own gap: 3 units
        else
            units(c == '.' ? 1 : 3, true), units(1, false);
    }
    units(5, false);
    std::vector<std::int16_t> samples(keyed.size());
    double phase = 0;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        const double hz = fromHz + (toHz - fromHz) * double(i) / double(keyed.size());
        phase += 2 * std::numbers::pi * hz / rate;
        samples[i] = keyed[i] ? std::int16_t(std::lround(12000 * std::sin(phase))) : 0;
    }
    return samples;
}

TEST(MorseDecoder, FollowsAToneThatDrifts)
{
    // PARIS PARIS ... with the pitch sliding 80 Hz, far more than a slow
    // word's window passes.
    std::string patterns;
    for (int i = 0; i < 8; ++i)
        patterns += ".--. .- .-. .. ...    ";
    const std::vector<std::int16_t> samples = SlidingTone(patterns, 22050, 0.1, 700, 780);
    std::string expected;
    for (int i = 0; i < 8; ++i)
        expected += i == 0 ? "PARIS" : " PARIS";
    EXPECT_EQ(DecodeSamples(samples, 22050, kLatin).text, expected);
}

TEST(MorseDecoder, ReadsTheSameWhateverTheBlocksItIsGivenIn)
{
    const KeyingSettings keying = Keying(25, 900, 22050);
    BandConditions band;
    band.snrDb = 6;
    band.seed = 4;
    const std::vector<std::int16_t> samples = RenderedSound(kPangram, keying, band);
    const std::string whole = DecodeSamples(samples, 22050, kLatin, samples.size()).text;
    for (const std::size_t block : {std::size_t(1), std::size_t(7), std::size_t(1000)}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(DecodeSamples(samples, 22050, kLatin, block).text, whole);
    }
}

TEST(MorseDecoder, FindsNoToneInSilenceOrNoise)
{
    const std::vector<std::int16_t> silence(22050 * 5, 0);
    const Decoded quiet = DecodeSamples(silence, 22050);
    EXPECT_FALSE(quiet.tone);
    EXPECT_EQ(quiet.text, "");

    std::vector<std::int16_t> noise(22050 * 5);
    std::uint32_t state = 12345;
    for (std::int16_t &sample : noise) {
        state = state * 1664525u + 1013904223u; // white noise, evenly spread
        sample = std::int16_t(int(state >> 20) - 2048);
    }
    const Decoded noisy = DecodeSamples(noise, 22050);
    EXPECT_FALSE(noisy.tone);
    EXPECT_EQ(noisy.text, "");
}

TEST(MorseDecoder, FindsNoToneWhereTheRateCannotHoldOne)
{
    // A sound sampled too slowly for any tone of 300 to 3000 Hz: no bank
    // of filters beyond its Nyquist frequency, and none at all below 600 Hz.
    for (const double rate : {100.0, 500.0}) {
        SCOPED_TRACE(rate);
        std::vector<std::int16_t> samples(std::size_t(rate * 5));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::int16_t(8000 * std::sin(2 * std::numbers::pi * 0.45 * double(i)));
        EXPECT_FALSE(DecodeSamples(samples, rate).tone);
    }
}

struct TimingCase {
    const char *fault;
    int wpm;
    double weight;
};

TEST(MorseDecoder, TimingGivesTheKeyedSpeedRatioWeightAndSpacing)
{
    const TimingCase cases[] = {
        {"slowest", 5, 0.5},
        {"slow", 12, 0.5},
        {"middle", 20, 0.5},
        {"fast", 40, 0.5},
        {"fastest", 60, 0.5},
        {"heavy: tones longer", 20, 0.6},
        {"light: tones shorter", 20, 0.4},
    };
    for (const TimingCase &c : cases) {
        SCOPED_TRACE(c.fault);
        BandConditions band;
        band.hand.weight = c.weight;
        const TimingSummary timing =
            DecodeRendered(kPangram, Keying(c.wpm, 700, 44100), band).timing;
        EXPECT_NEAR(timing.wpm, c.wpm, 0.01 * c.wpm);
        EXPECT_NEAR(timing.ratio, 3, 0.06);
        EXPECT_NEAR(timing.weight, c.weight, 0.01);
        // A weight moves each tone's end into the gap after it.
        const double shift = 2 * c.weight - 1;
        EXPECT_NEAR(timing.elementSpacing, 1 - shift, 0.05);
        EXPECT_NEAR(timing.signSpacing, 3 - shift, 0.05);
        EXPECT_NEAR(timing.wordSpacing, 7 - shift, 0.05);
    }
}

TEST(MorseDecoder, TimingNamesTheSignsAHandKeysWorst)
{
    BandConditions band;
    band.hand.fist = 0.25;
    band.seed = 5;
    const TimingSummary timing =
        DecodeRendered("EEEEE TTTTT PARIS", Keying(15, 700, 44100), band, kLatin).timing;
    ASSERT_FALSE(timing.straying.empty());
    // A one-element sign has no rhythm of its own to stray from.
    for (const TimingSign &sign : timing.bySign)
        if (sign.sign == "E" || sign.sign == "T")
            EXPECT_NEAR(sign.stray, 0, 1e-9) << sign.sign;
        else
            EXPECT_GT(sign.stray, 0.02) << sign.sign;
    EXPECT_GT(timing.straying.front().stray, 0.02);
}

} // namespace
} // namespace tonvera::decode
