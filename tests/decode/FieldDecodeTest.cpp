// The decoder reads sound keyed and sent through a channel made here, not by
// the program's own keyer: light weight through noise, slow Farnsworth
// spacing, garbage below the noise, a stronger neighbour, fast fading.

#include "DecodedSound.h"
#include "FieldSound.h"

#include "CopyCheck.h"

#include <gtest/gtest.h>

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

TEST(FieldSound, RevisesAFirstSpeedThatWhatFollowsContradicts)
{
    // A light weight through noise: a window guessed too long smears every
    // dot to a dash's length, and all the tones read as dots.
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

} // namespace
} // namespace tonvera::decode
