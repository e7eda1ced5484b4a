/*
 * Times and shapes the crashes: waits follow an exponential distribution, and each crash draws a
 * starting level and a decay.
 */
#include "StaticCrashes.h"

#include <cmath>

namespace tonvera {

namespace {

constexpr std::uint64_t kCrashStream = 3;
constexpr double kMeanIntervalS = 1.5;

} // namespace

StaticCrashes::StaticCrashes(int sampleRate, double toneAmplitude, std::uint64_t seed)
    : random_(seed, kCrashStream), sampleRate_(sampleRate), toneAmplitude_(toneAmplitude)
{
    // 1 - Uniform() is above 0, so the logarithm is finite; the + 1 makes the wait at least one
    // sample.
    untilNext_ = long(-std::log(1 - random_.Uniform()) * kMeanIntervalS * sampleRate_) + 1;
}

void StaticCrashes::StartCrash()
{
    // Strengths spread over 20 dB: most crashes weaker than the tone.
    level_ = toneAmplitude_ * 0.2 * std::pow(10.0, random_.Uniform());
    const double decayS = random_.Uniform(0.003, 0.04);
    // The level falls to 1/e of its start after decayS seconds.
    decay_ = std::exp(-1.0 / (decayS * sampleRate_));
    untilNext_ = long(-std::log(1 - random_.Uniform()) * kMeanIntervalS * sampleRate_) + 1;
}

} // namespace tonvera
