#include "Keying.h"

#include <cmath>
#include <numbers>

namespace tonvera {

namespace {

// Walks the sample times of one segment exactly as the format fixes them.
template <typename PerSample>
void ForEachSampleTime(std::int32_t lengthMs, std::int32_t sampleRate, PerSample perSample)
{
    const double samplePeriod = 1.0 / sampleRate;
    const double segmentEnd = lengthMs / 1000.0;
    double sampleTime = 0.0;
    do {
        perSample(sampleTime);
        sampleTime += samplePeriod;
    } while (segmentEnd >= sampleTime);
}

} // namespace

std::int64_t SegmentSampleCount(std::int32_t lengthMs, std::int32_t sampleRate)
{
    std::int64_t count = 0;
    ForEachSampleTime(lengthMs, sampleRate, [&](double) { ++count; });
    return count;
}

std::vector<std::int16_t> ToneSamples(std::int32_t lengthMs, const KeyingSettings &settings)
{
    const double angularFrequency = settings.toneFrequency * (2.0 * std::numbers::pi);
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(SegmentSampleCount(lengthMs, settings.sampleRate)));
    ForEachSampleTime(lengthMs, settings.sampleRate, [&](double sampleTime) {
        const double value = std::sin(angularFrequency * sampleTime) * kToneGain * kAmplitude;
        // nearbyint in the default rounding mode sends halves to the even neighbour.
        samples.push_back(static_cast<std::int16_t>(std::nearbyint(value)));
    });
    return samples;
}

} // namespace tonvera
