// How a known text was keyed, against keying made here by a fist model of
// the test's own: each sign at its own speed, chosen gaps between signs and
// words, a chosen dash ratio. The figures expected are the model's, and
// the advice must name each fault with its figure and say nothing of the
// rest.

#include "SentTiming.h"
#include "SendingAdvice.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tonvera {
namespace {

constexpr double kRate = 8000;

const std::map<char, std::string> kPatterns{
    {'P', ".--."}, {'A', ".-"},  {'R', ".-."}, {'I', ".."},  {'S', "..."}, {'C', "-.-."},
    {'Q', "--.-"}, {'D', "-.."}, {'E', "."},   {'K', "-.-"}, {'T', "-"}};

struct Fist {
    double wpm = 20;
    double ratio = 3;
    double signGap = 3; // dots
    double wordGap = 7;
    // The speed of the n-th sign as a share of wpm.
    std::function<double(std::size_t)> pace = [](std::size_t) { return 1.0; };
    std::string skipped; // signs left out
};

SentTimingResult Keyed(const std::string &text, const Fist &fist)
{
    SentTiming timing(text, {SignTable::International, decode::Script::Latin}, kRate);
    std::size_t n = 0;
    bool first = true;
    double pendingGap = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' || fist.skipped.find(text[i]) != std::string::npos)
            continue;
        const double unit = 1.2 / (fist.wpm * fist.pace(n++)) * kRate;
        if (!first)
            timing.Gap(pendingGap * unit);
        first = false;
        const std::string &pattern = kPatterns.at(text[i]);
        for (std::size_t k = 0; k < pattern.size(); ++k) {
            if (k > 0)
                timing.Gap(unit);
            timing.Tone(pattern[k] == '.' ? unit : fist.ratio * unit);
        }
        pendingGap = i + 1 < text.size() && text[i + 1] == ' ' ? fist.wordGap : fist.signGap;
    }
    timing.Gap(20 * kRate);
    return timing.Result();
}

const std::string kParis = "PARIS PARIS PARIS PARIS";

TEST(SentTimingTest, CleanKeyingIsMeasuredExactlyAndGetsNoAdvice)
{
    const SentTimingResult result = Keyed(kParis, {});
    EXPECT_EQ(result.timing.signs, 20u);
    EXPECT_NEAR(result.timing.wpm, 20, 1e-9);
    EXPECT_NEAR(result.timing.ratio, 3, 1e-9);
    EXPECT_NEAR(result.timing.weight, 0.5, 1e-9);
    EXPECT_NEAR(result.timing.signSpacing, 3, 1e-9);
    EXPECT_NEAR(result.timing.wordSpacing, 7, 1e-9);
    EXPECT_NEAR(result.speed.first, 20, 1e-6);
    EXPECT_NEAR(result.speed.last, 20, 1e-6);
    EXPECT_NEAR(result.speed.wobble, 0, 1e-9);
    EXPECT_TRUE(SendingAdvice(result.timing, result.speed).empty());
}

TEST(SentTimingTest, GapsAreTheTextsGapsWhateverTheirLength)
{
    struct Case {
        double signGap, wordGap;
        std::vector<std::string> advice;
    };
    const std::vector<Case> cases{
        {1.5, 7, {"signs run together: 1.5 dots between them, aim for 3"}},
        {1.2,
         2.0,
         {"signs run together: 1.2 dots between them, aim for 3",
          "words run together: 2.0 dots between them, aim for 7"}},
        {3, 3.5, {"words run together: 3.5 dots between them, aim for 7"}},
        {4.5, 7, {"signs far apart: 4.5 dots between them, aim for 3"}},
        {3, 14, {"words far apart: 14.0 dots between them, aim for 7"}},
        {3, 21, {"words far apart: 21.0 dots between them, aim for 7"}},
    };
    for (const Case &c : cases) {
        Fist fist;
        fist.signGap = c.signGap;
        fist.wordGap = c.wordGap;
        const SentTimingResult result = Keyed(kParis, fist);
        EXPECT_NEAR(result.timing.signSpacing, c.signGap, 1e-9) << c.signGap;
        EXPECT_NEAR(result.timing.wordSpacing, c.wordGap, 1e-9) << c.wordGap;
        EXPECT_NEAR(result.timing.wpm, 20, 1e-9);
        EXPECT_EQ(SendingAdvice(result.timing, result.speed), c.advice) << c.signGap;
    }
}

TEST(SentTimingTest, DashesShortOrLongAreNamed)
{
    Fist fist;
    fist.ratio = 2.2;
    SentTimingResult result = Keyed(kParis, fist);
    EXPECT_NEAR(result.timing.ratio, 2.2, 1e-9);
    EXPECT_EQ(SendingAdvice(result.timing, result.speed),
              std::vector<std::string>{"dashes short: ratio 2.2, aim for 3"});
    fist.ratio = 4;
    result = Keyed(kParis, fist);
    EXPECT_EQ(SendingAdvice(result.timing, result.speed),
              std::vector<std::string>{"dashes long: ratio 4.0, aim for 3"});
}

TEST(SentTimingTest, ASpeedThatDriftsIsToldFromOneThatWobbles)
{
    // From 20 WPM down by 0.3 WPM a sign: 20 signs, to 14.3.
    Fist drifting;
    drifting.pace = [](std::size_t n) { return (20 - 0.3 * double(n)) / 20; };
    SentTimingResult result = Keyed(kParis, drifting);
    EXPECT_NEAR(result.speed.first, 20, 0.5);
    EXPECT_NEAR(result.speed.last, 14.3, 0.5);
    EXPECT_LT(result.speed.wobble, 0.02);
    EXPECT_EQ(SendingAdvice(result.timing, result.speed),
              std::vector<std::string>{"speed drifts from 20 WPM to 14 WPM: keep to one speed"});

    // Sign by sign 10 %, 30 % and 40 % faster and slower in turn: the
    // spread is that share of 20 WPM, and nothing else is at fault.
    for (const double share : {0.1, 0.3, 0.4}) {
        Fist wobbling;
        wobbling.pace = [share](std::size_t n) { return n % 2 == 0 ? 1 + share : 1 - share; };
        result = Keyed(kParis, wobbling);
        EXPECT_NEAR(result.speed.mean, 20, 1e-6) << share;
        EXPECT_NEAR(result.speed.wobble, share, 0.01) << share;
        const std::vector<std::string> advice = SendingAdvice(result.timing, result.speed);
        ASSERT_EQ(advice.size(), 1u) << share << ": " << (advice.empty() ? "" : advice[0]);
        EXPECT_EQ(advice[0], "speed uneven: the signs stray " + std::to_string(int(share * 100)) +
                                 "% from 20 WPM, aim for an even speed");
    }
}

TEST(SentTimingTest, ASignLeftOutOrAddedMeasuresNoGapAmiss)
{
    Fist fist;
    fist.skipped = "I";
    SentTimingResult result = Keyed("PARIS CQ", fist);
    EXPECT_NEAR(result.timing.signSpacing, 3, 1e-9);
    EXPECT_NEAR(result.timing.wordSpacing, 7, 1e-9);
    EXPECT_EQ(result.timing.signs, 5u); // P A R S, C Q
    // Keying stopped short: measured as far as it went.
    fist.skipped = "RIS";
    result = Keyed("PARIS", fist);
    EXPECT_EQ(result.timing.signs, 2u);
    EXPECT_NEAR(result.timing.signSpacing, 3, 1e-9);
    // Keying of a text other than the one sent: measured on what lines up.
    result = Keyed("TEST", {});
    EXPECT_NEAR(result.timing.signSpacing, 3, 1e-9);
}

TEST(SentTimingTest, NothingKeyedMeasuresNothing)
{
    SentTiming timing("PARIS", {SignTable::International, decode::Script::Latin}, kRate);
    const SentTimingResult result = timing.Result();
    EXPECT_EQ(result.timing.signs, 0u);
    EXPECT_EQ(result.speed.signs, 0u);
}

} // namespace
} // namespace tonvera
