#pragma once

#include <cstdint>
#include <vector>

namespace tonvera {

// The sound settings of one run. Every length derives from the dot:
// a dash and the gap after a sign last ratio dots, a blank 2 * ratio dots.
struct KeyingSettings {
    std::int32_t sampleRate = 44100;
    std::int32_t toneFrequency = 800; // Hz
    std::int32_t dotLength = 30;      // ms; also the gap after every element
    std::int32_t ratio = 3;           // dash length / dot length

    std::int32_t DashLength() const { return dotLength * ratio; }
};

inline constexpr double kToneGain = 0.5;
inline constexpr std::int32_t kAmplitude = 32767;

// Throws std::invalid_argument unless the rate is an allowed one and the
// frequency, dot length and ratio are positive: nothing may be computed
// from settings that would give no sound or never end.
void ValidateKeyingSettings(const KeyingSettings &settings);

// Samples in a segment of lengthMs: one at time 0, then one for every time
// reached by adding 1/sampleRate that does not exceed lengthMs / 1000.0.
// The time is accumulated, never multiplied, so rounding decides the count
// where lengthMs * sampleRate / 1000 is whole.
std::int64_t SegmentSampleCount(std::int32_t lengthMs, std::int32_t sampleRate);

// The samples of one tone segment, its phase starting at 0, each
// sin(2 pi f t) * gain * amplitude rounded half to even.
std::vector<std::int16_t> ToneSamples(std::int32_t lengthMs, const KeyingSettings &settings);

} // namespace tonvera
