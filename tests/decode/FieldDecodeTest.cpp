// The decoder reads sound keyed and sent through a channel made here, not by
// the program's own keyer: light weight through noise, slow Farnsworth
// spacing, garbage below the noise, a stronger neighbour, fast fading.

#include "DecodedSound.h"
#include "FieldSound.h"

#include "CopyCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>

namespace tonvera::decode {
namespace {

constexpr DecoderSettings kLatin{SignTable::Window, Script::Latin};
constexpr const char *kText = "CQ CQ DE R3ABC R3ABC K THE QUICK BROWN FOX JUMPS OVER THE LAZY "
                              "DOG 1234567890";

Decoded Decode(std::span<const field::Station> stations, const field::Channel &channel,
               DecoderSettings settings = kLatin)
{
    return DecodeSamples(field::Sound(stations, channel), channel.rate, settings);
}

constexpr const char *kGroups = "KMRSU AEPTL WXBHQ FYZVJ OICNG DKRMU SAETL XWPQB";

struct SpeedLockCase {
    const char *fault;
    double rate, startS, snrDb;
    std::uint64_t seed;
};

TEST(FieldSound, KeepsNoWrongSpeedForALightWeightThroughNoise)
{
    // A light weight through noise: a window guessed too long smears every
    // dot to a dash's length, and all the tones read as dots; a guess whose
    // tones are all of one kind is a poor one, and what follows it revises
    // it.
    const SpeedLockCase cases[] = {
        {"at 44.1 kHz", 44100, 0.5, 10, 4},
        {"after silence", 8000, 3, 10, 5},
        {"at 6 dB", 8000, 0.5, 6, 8},
    };
    for (const SpeedLockCase &c : cases) {
        SCOPED_TRACE(c.fault);
        field::Station station{.text = kGroups, .wpm = 20, .weight = 0.4, .startS = c.startS};
        const Decoded decoded = Decode({&station, 1}, {c.rate, c.snrDb, 0.5, c.seed});
        // The first signs may be lost; the rest are read right.
        const std::string last = "FYZVJ OICNG DKRMU SAETL XWPQB";
        EXPECT_TRUE(decoded.text.ends_with(last)) << decoded.text;
        EXPECT_NEAR(decoded.timing.wpm, 20, 7);
    }
}

TEST(FieldSound, RevisesAFirstSpeedGuessedThreeTimesTooSlow)
{
    // Below the noise the first seconds may fit best through a window three
    // times too long, in which dots and dashes both read as steady dots and
    // nothing contradicts the speed: the speed is checked against the sound
    // after a while all the same, and the right one fits it better.
    const SpeedLockCase cases[] = {
        {"at 22.05 kHz", 22050, 0.5, -4, 10},
        {"at 44.1 kHz", 44100, 0.5, -4, 3},
        {"again", 44100, 0.5, -4, 15},
    };
    for (const SpeedLockCase &c : cases) {
        SCOPED_TRACE(c.fault);
        const field::Station station{.text = kText, .wpm = 20};
        const Decoded decoded = Decode({&station, 1}, {c.rate, c.snrDb, 0.5, c.seed});
        EXPECT_GE(CheckCopy(kText, decoded.text).accuracy, 40) << decoded.text;
        EXPECT_NEAR(decoded.timing.wpm, 20, 4);
    }
}

TEST(FieldSound, GuessesALightWeightsSpeedRightFromTheStart)
{
    // A light weight's gaps are longer than its dots: judged against the
    // dot, not the gap heard, they made the right guess look a poor fit and
    // a window smearing dots to a dash's length look a better one.
    for (const std::uint64_t seed : {4, 5, 6, 7}) {
        SCOPED_TRACE(seed);
        field::Station station{.text = kGroups, .wpm = 20, .weight = 0.4};
        EXPECT_EQ(Decode({&station, 1}, {22050, 10, 0.5, seed}).text, kGroups);
    }
}

struct FarnsworthCase {
    double wpm, overallWpm;
};

TEST(FieldSound, TellsFarnsworthGapsBetweenSignsFromThoseBetweenWords)
{
    // However long the gaps between signs, those between words are longer
    // by 7 to 3: a Koch learner's sound.
    const FarnsworthCase cases[] = {{20, 5}, {12, 6}, {10, 5}, {15, 5}, {20, 7}, {25, 8}};
    for (const FarnsworthCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.wpm << "/" << c.overallWpm);
        field::Station station{.text = kGroups, .wpm = c.wpm, .overallWpm = c.overallWpm};
        EXPECT_EQ(Decode({&station, 1}, {8000, 30, 0.5, 1}).text, kGroups);
    }
}

struct NoiseCase {
    double rate, snrDb;
    std::uint64_t seed;
};

TEST(FieldSound, BelowTheNoiseGivesLittleAndSaysWhereNothingWasRead)
{
    // Each gave noise as signs at up to 250 WPM, 2 to 30 times the text's length.
    const NoiseCase cases[] = {{8000, -4, 2},  {8000, -4, 4}, {44100, -4, 1},
                               {44100, -4, 3}, {8000, -6, 2}, {44100, -6, 2}};
    const std::size_t sent = std::string_view(kText).size();
    for (const NoiseCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.snrDb << " dB, seed " << c.seed);
        field::Station station{.text = kText, .wpm = 20};
        const Decoded decoded = Decode({&station, 1}, {c.rate, c.snrDb, 0.5, c.seed});
        EXPECT_LE(decoded.text.size(), sent * 3 / 2) << decoded.text;
        if (decoded.timing.signs > 0) {
            EXPECT_GE(decoded.timing.wpm, 5);
            EXPECT_LE(decoded.timing.wpm, 60);
        }
        // No two marks of a stretch unread in a row.
        EXPECT_EQ(decoded.text.find(std::string(2, kUnreadable[0])), std::string::npos);
    }
}

TEST(FieldSound, ReadsNothingWithConfidenceFromAnUnkeyedCarrier)
{
    // A steady tone of four seconds in noise: one tone, as long as no dash.
    std::vector<std::int16_t> samples(8000 * 5);
    std::minstd_rand random(7);
    std::normal_distribution<double> noise(0, 500);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const bool on = i >= 4000 && i < 36000;
        samples[i] = std::int16_t(
            std::lround(noise(random) +
                        (on ? 8000 * std::sin(2 * std::numbers::pi * 700 * double(i) / 8000) : 0)));
    }
    std::string text;
    MorseDecoder decoder(8000, kLatin, [&](std::string_view read) { text += read; });
    decoder.Push(samples);
    decoder.Finish();
    EXPECT_TRUE(decoder.Tone());
    EXPECT_FALSE(decoder.ReadWithConfidence());
    EXPECT_EQ(text.find_first_not_of(std::string(kUnreadable) + " "), std::string::npos) << text;
}

TEST(FieldSound, FindsNoToneBeyondTheRangeThoughItLeaksIntoItsEdge)
{
    for (const double hz : {250.0, 290.0, 3010.0, 3050.0}) {
        SCOPED_TRACE(hz);
        field::Station station{.text = "CQ CQ DE R3ABC", .wpm = 20, .hz = hz};
        const Decoded decoded = Decode({&station, 1}, {8000, 30, 0.5, 1});
        EXPECT_FALSE(decoded.tone) << *decoded.tone;
        EXPECT_EQ(decoded.text, "");
    }
}

constexpr const char *kOtherText = "VVV DE UA9XYZ UA9XYZ TEST TEST QRZ QRZ 73 TU";

Decoded DecodeHolding(std::optional<double> hz, std::span<const field::Station> stations,
                      const field::Channel &channel)
{
    const std::vector<std::int16_t> samples = field::Sound(stations, channel);
    Decoded decoded;
    MorseDecoder decoder(channel.rate, kLatin,
                         [&](std::string_view read) { decoded.text += read; });
    if (hz)
        decoder.HoldTone(*hz);
    decoder.Push(samples);
    decoder.Finish();
    decoded.tone = decoder.Tone();
    return decoded;
}

struct NeighbourCase {
    const char *fault;
    double apart, level, startS;
    std::optional<double> hold;
    bool readsOther;
};

TEST(FieldSound, HoldsTheToneFoundFirstOrGivenAgainstAStrongerNeighbour)
{
    const NeighbourCase cases[] = {
        {"a neighbour 80 Hz away, 6 dB stronger, starting later", 80, 2, 4, {}, false},
        {"150 Hz away", 150, 2, 4, {}, false},
        {"300 Hz away", 300, 2, 4, {}, false},
        {"the tone given, the stronger neighbour starting with it", 80, 2, 0.5, 700, false},
        {"the stronger neighbour's tone given", 80, 2, 0.5, 780, true},
        {"a weaker neighbour's tone given", 150, 0.5, 0.5, 850, true},
    };
    for (const NeighbourCase &c : cases) {
        SCOPED_TRACE(c.fault);
        const field::Station stations[] = {{.text = kText, .wpm = 20, .hz = 700},
                                           {.text = kOtherText,
                                            .wpm = 24,
                                            .hz = 700 + c.apart,
                                            .level = c.level,
                                            .startS = c.startS}};
        const Decoded decoded = DecodeHolding(c.hold, stations, {8000, 20, 0.5, 1});
        EXPECT_GE(CheckCopy(c.readsOther ? kOtherText : kText, decoded.text).accuracy, 90)
            << decoded.text;
    }
}

struct FadingCase {
    double fadeHz, snrDb, atLeast; // mean percent of signs over the seeds
};

struct WeakCase {
    double rate, snrDb, atLeast; // mean percent of signs over the seeds
};

TEST(FieldSound, ReadsMostSignsAtTheNoisesLevelAndHalfOfThemBelowIt)
{
    // A window of three quarters of a dot, whatever the noise, let enough
    // through to lose one sign in twelve at 0 dB in 500 Hz and four in five
    // at -4 dB.
    const WeakCase cases[] = {{8000, 0, 95},  {22050, 0, 95},  {44100, 0, 95},
                              {8000, -4, 50}, {22050, -4, 50}, {44100, -4, 50}};
    for (const WeakCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.snrDb << " dB");
        double sum = 0;
        constexpr int kSeeds = 6;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            const field::Station station{.text = kText, .wpm = 20};
            sum +=
                CheckCopy(kText,
                          Decode({&station, 1}, {c.rate, c.snrDb, 0.5, std::uint64_t(seed)}).text)
                    .accuracy;
        }
        EXPECT_GE(sum / kSeeds, c.atLeast);
    }
}

TEST(FieldSound, FollowsATonesLevelThroughFastFading)
{
    // Rayleigh fading: a tone sinking below the threshold for a while would
    // be lost, and a tone measured at a threshold not half its level
    // misread.
    const FadingCase cases[] = {{0.3, 20, 80}, {0.3, 10, 75}, {1, 20, 55}, {1, 10, 45}};
    for (const FadingCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fadeHz << " Hz, " << c.snrDb << " dB");
        double sum = 0;
        constexpr int kSeeds = 6;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            field::Station station{.text = kText, .wpm = 20, .fadeHz = c.fadeHz};
            sum += CheckCopy(kText,
                             Decode({&station, 1}, {8000, c.snrDb, 0.5, std::uint64_t(seed)}).text)
                       .accuracy;
        }
        EXPECT_GE(sum / kSeeds, c.atLeast);
    }
}

} // namespace
} // namespace tonvera::decode
