#include "Keying.h"

#include "SampleRate.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <stdexcept>

// The sample counts depend on every sum of the accumulated time being
// rounded to double: a build that keeps intermediates in wider registers
// (x87) changes hundreds of them, so such a build must not compile.
static_assert(FLT_EVAL_METHOD == 0, "doubles must be evaluated at double precision");

namespace tonvera {

namespace {

// Walks the sample times of one segment exactly as the format fixes them.
template <typename PerSample>
void ForEachSampleTime(double lengthMs, std::int32_t sampleRate, PerSample perSample)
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

void ValidateKeyingSettings(const KeyingSettings &settings)
{
    if (!IsAllowedSampleRate(settings.sampleRate))
        throw std::invalid_argument("sample rate must be 11025, 22050 or 44100");
    if (settings.toneFrequency <= 0 || settings.dotLength <= 0 || settings.ratio <= 0 ||
        settings.wpm < 0 || settings.wordSpace <= 0)
        throw std::invalid_argument(
            "tone frequency, dot length, ratio and word space must be positive");
    if (!(settings.rampMs >= 0) || settings.leadInMs < 0 || settings.effectiveWpm < 0 ||
        settings.effectiveWpm > settings.CharacterWpm())
        throw std::invalid_argument(
            "ramp, lead-in and effective speed must be positive and no faster than the signs");
    if (settings.speedUp.fromWpm < 0 || (settings.speedUp.Active() && settings.speedUp.toWpm <= 0))
        throw std::invalid_argument("a rising speed must start and end above 0 WPM");
}

std::int64_t SegmentSampleCount(double lengthMs, std::int32_t sampleRate)
{
    std::int64_t count = 0;
    ForEachSampleTime(lengthMs, sampleRate, [&](double) { ++count; });
    return count;
}

std::vector<std::int16_t> ToneSamples(double lengthMs, const KeyingSettings &settings)
{
    return ToneSamplesByCount(SegmentSampleCount(lengthMs, settings.sampleRate), settings);
}

std::vector<std::int16_t> ToneSamplesByCount(std::int64_t count, const KeyingSettings &settings)
{
    if (count <= 0)
        return {};
    const double angularFrequency = settings.toneFrequency * (2.0 * std::numbers::pi);
    const double samplePeriod = 1.0 / settings.sampleRate;
    std::vector<double> times(static_cast<std::size_t>(count));
    double sampleTime = 0.0;
    for (double &time : times) {
        time = sampleTime;
        sampleTime += samplePeriod;
    }

    // The ramp is measured from the first and to the last sample, so both
    // fall on the envelope's zero.
    const double lastTime = times.back();
    const double ramp = std::min(settings.rampMs / 1000.0, lastTime / 2);
    const auto envelope = [&](double at) {
        const double edge = std::min(at, lastTime - at);
        return edge < ramp ? 0.5 * (1.0 - std::cos(std::numbers::pi * edge / ramp)) : 1.0;
    };
    std::vector<std::int16_t> samples;
    samples.reserve(times.size());
    for (const double at : times) {
        double value = std::sin(angularFrequency * at) * kToneGain * kAmplitude;
        if (ramp > 0)
            value *= envelope(at);
        // nearbyint in the default rounding mode sends halves to the even neighbour.
        samples.push_back(static_cast<std::int16_t>(std::nearbyint(value)));
    }
    return samples;
}

} // namespace tonvera
