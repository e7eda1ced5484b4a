// The matched envelope gives a keyed tone's amplitude, and edges whose
// half height lies half a window after the keyed ones, however many
// samples it sums into each level.

#include "MatchedEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace tonvera::decode {
namespace {

TEST(MatchedEnvelope, GivesATonesAmplitudeAndEdgesWhateverTheStep)
{
    constexpr double kRate = 8000, kHz = 1234, kAmplitude = 0.3;
    constexpr std::size_t kOn = 2003, kOff = 6011, kLength = 8000, kWindow = 400;
    std::vector<float> sound(kLength);
    for (std::size_t n = kOn; n < kOff; ++n)
        sound[n] = float(kAmplitude * std::sin(2 * std::numbers::pi * kHz * double(n) / kRate));
    for (const std::size_t step : {1, 7, 40}) {
        SCOPED_TRACE(step);
        MatchedEnvelope envelope(kRate, 1200);
        envelope.SetFrequency(kHz);
        envelope.SetStep(step);
        envelope.SetWindow(kWindow);
        // In whole steps, the nearest.
        const auto window = double(envelope.Window());
        ASSERT_NEAR(window, double(kWindow), double(step) / 2);
        double previous = 0;
        std::optional<double> rise, fall;
        for (std::size_t from = 0; from + step <= kLength; from += step) {
            const double level = envelope.Next(std::span<const float>(sound).subspan(from, step));
            const double t = double(from + step - 1);
            const double half = kAmplitude / 2;
            if (!rise && previous < half && level >= half)
                rise = t - double(step) * (level - half) / (level - previous);
            if (rise && !fall && previous >= half && level < half)
                fall = t - double(step) * (half - level) / (previous - level);
            if (t > double(kOn) + window && t < double(kOff)) {
                EXPECT_NEAR(level, kAmplitude, 0.01 * kAmplitude) << t;
            }
            if (t < double(kOn) || t > double(kOff) + window) {
                EXPECT_NEAR(level, 0, 1e-6) << t;
            }
            previous = level;
        }
        ASSERT_TRUE(rise && fall);
        // Half a window late, both edges alike: the length keyed.
        EXPECT_NEAR(*rise, double(kOn) + window / 2, 1.0 + double(step) / 4);
        EXPECT_NEAR(*fall - *rise, double(kOff - kOn), 2.0);
    }
}

} // namespace
} // namespace tonvera::decode
