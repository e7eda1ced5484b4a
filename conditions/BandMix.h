#pragma once

// The keyed signal with the band's conditions over it. BandMix takes the
// keyer's segments, as a writer would, and hands on blocks of 16-bit
// samples to a sound sink: each sample of the clean signal (faded by QSB)
// plus noise, other stations and crashes, mixed in floating point, scaled,
// bent below full scale and rounded once.

#include "BandConditions.h"
#include "BandNoise.h"
#include "Fading.h"
#include "OtherStations.h"
#include "StaticCrashes.h"

#include "Keying.h"
#include "MorseKeyer.h"
#include "SoundSink.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tonvera {

class BandMix final : public SegmentSink {
public:
    BandMix(const KeyingSettings &settings, const BandConditions &conditions, SoundSink &output);
    // The hand's rhythm keys into this very mix.
    BandMix(const BandMix &) = delete;
    BandMix &operator=(const BandMix &) = delete;

    // Where the keyer's segments go: through the hand's rhythm when there is
    // one, else straight into the mix.
    SegmentSink &Input() { return hand_ ? static_cast<SegmentSink &>(*hand_) : *this; }

    void Tone(const KeyedTone &tone) override;
    void Pause(std::int64_t samples) override;
    // Hands on what is left.
    void Flush();

private:
    static constexpr std::size_t kBlock = 1 << 14;

    void Add(double clean);

    SoundSink &output_;
    double gain_;
    std::optional<HandKeying> hand_;
    std::optional<BandNoise> noise_;
    std::optional<Fading> fading_;
    std::optional<OtherStations> others_;
    std::optional<StaticCrashes> crashes_;
    std::vector<std::int16_t> block_;
};

// The bytes of 16-bit sound a run over text makes under conditions: the
// lesson keyer's, or with a hand's rhythm its lengths.
std::uint64_t ConditionedDataBytes(std::string_view text, const KeyingSettings &settings,
                                   const BandConditions &conditions);

// The mix's gain, as a receiver's AGC holds it on a steady band: 1 without
// added sounds; with noise or other stations kConditionedGain, unless the
// wanted tone's peak and the rest (the root of its power) would then often
// pass half of full scale; conditions.gain when set. One gain for the whole
// lesson, so the SNR stays as asked.
double MixGain(const KeyingSettings &settings, const BandConditions &conditions);

// A mixed value in samples, bent smoothly above half of full scale so that
// it never reaches full scale, and rounded half to even.
std::int16_t Limited(double value);

} // namespace tonvera
