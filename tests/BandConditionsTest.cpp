// The band's conditions on their own: fading that wanders as a real band's
// does, the receiver's passband as a filter really passes it, and other
// stations heard through it.

#include "Fading.h"
#include "OtherStations.h"
#include "ReceiverFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tonvera {
namespace {

double Spread(const std::vector<double> &values)
{
    double mean = 0;
    for (const double value : values)
        mean += value / double(values.size());
    double square = 0;
    for (const double value : values)
        square += (value - mean) * (value - mean) / double(values.size());
    return std::sqrt(square);
}

TEST(Fading, WandersSmoothlyWithinTheDepthAroundThePeriod)
{
    // 300 periods of 4 s at 1000 gains a second, 60 % deep.
    constexpr int kRate = 1000;
    constexpr double kDepth = 0.6, kPeriodS = 4;
    Fading fading(kDepth, kPeriodS, kRate, 9);
    std::vector<double> gain(std::size_t(300 * kPeriodS * kRate));
    for (double &g : gain)
        g = fading.Next();

    const auto [lowest, highest] = std::minmax_element(gain.begin(), gain.end());
    EXPECT_GE(*lowest, 1 - kDepth - 1e-12);
    EXPECT_LE(*lowest, 1 - 0.95 * kDepth) << "the deepest fades reach the depth";
    EXPECT_LE(*highest, 1.0);
    double steepest = 0;
    for (std::size_t i = 1; i < gain.size(); ++i)
        steepest = std::max(steepest, std::fabs(gain[i] - gain[i - 1]));
    EXPECT_LT(steepest, 0.002) << "no jumps: a fade takes about a second";

    // Troughs: the lowest point within half a second either side.
    std::vector<double> troughs, spacings;
    std::size_t last = 0;
    constexpr std::size_t kAround = kRate / 2;
    for (std::size_t i = kAround; i + kAround < gain.size(); ++i)
        if (gain[i] == *std::min_element(gain.begin() + std::ptrdiff_t(i - kAround),
                                         gain.begin() + std::ptrdiff_t(i + kAround + 1))) {
            troughs.push_back(gain[i]);
            if (last > 0)
                spacings.push_back(double(i - last) / kRate);
            last = i;
        }
    ASSERT_GT(spacings.size(), 100u);
    double mean = 0;
    for (const double spacing : spacings)
        mean += spacing / double(spacings.size());
    EXPECT_NEAR(mean, kPeriodS, 0.15 * kPeriodS);
    EXPECT_GT(Spread(spacings), 0.1 * kPeriodS) << "not a sine: the period wanders";
    EXPECT_GT(Spread(troughs), 0.05 * kDepth) << "not a fixed floor: fades differ in depth";
}

// The filter's own recurrence on a long sine: its steady amplitude.
double PassedAmplitude(const ReceiverFilter &filter, double hz, int rate)
{
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, peak = 0;
    for (int i = 0; i < 4 * rate; ++i) {
        const double x = std::sin(2 * std::numbers::pi * hz * i / rate);
        const double y = filter.b0 * x + filter.b2 * x2 - filter.a1 * y1 - filter.a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        if (i > 3 * rate)
            peak = std::max(peak, std::fabs(y));
    }
    return peak;
}

TEST(ReceiverFilter, GainIsWhatTheFilterPasses)
{
    const ReceiverFilter filter(800, 500, 44100);
    for (const double hz : {800.0, 550.0, 1050.0, 1378.0, 200.0, 3000.0}) {
        SCOPED_TRACE(hz);
        EXPECT_NEAR(filter.Gain(hz), PassedAmplitude(filter, hz, 44100), 0.005);
    }
    EXPECT_NEAR(filter.Gain(800), 1, 1e-9);
    // The -3 dB points lie 500 Hz apart, their product the centre squared.
    const double lowEdge = std::sqrt(250.0 * 250 + 800.0 * 800) - 250;
    EXPECT_NEAR(filter.Gain(lowEdge), std::sqrt(0.5), 0.01);
    EXPECT_NEAR(filter.Gain(lowEdge + 500), std::sqrt(0.5), 0.01);
    EXPECT_LT(filter.Gain(1378), 0.5) << "578 Hz away, well outside 500 Hz";
}

TEST(OtherStations, AreHeardThroughThePassband)
{
    // The same stations (one seed) through a narrow and a wide receiver.
    KeyingSettings wanted;
    wanted.toneFrequency = 800;
    const OtherStations narrow(5, wanted, 50, 4), wide(5, wanted, 3000, 4);
    EXPECT_LT(narrow.KeyDownRms(1000), 0.8 * wide.KeyDownRms(1000));
}

} // namespace
} // namespace tonvera
