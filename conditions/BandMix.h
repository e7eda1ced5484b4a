#pragma once

// The keyed signal with the band's conditions over it. BandMix takes the
// keyer's segments, as a writer would, and hands on blocks of 16-bit
// samples: each sample of the clean signal (faded by QSB) plus noise,
// other stations and crashes, mixed in floating point, scaled, bent below
// full scale and rounded once.

#include "BandConditions.h"
#include "BandNoise.h"
#include "Fading.h"
#include "OtherStations.h"
#include "StaticCrashes.h"

#include "Keying.h"
#include "MorseKeyer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tonvera {

class BandMix : public SegmentSink {
public:
    using Output = std::function<void(std::span<const std::int16_t>)>;

    BandMix(const KeyingSettings &settings, const BandConditions &conditions, Output output);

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

    Output output_;
    double gain_;
    std::optional<HandKeying> hand_;
    std::optional<BandNoise> noise_;
    std::optional<Fading> fading_;
    std::optional<OtherStations> others_;
    std::optional<StaticCrashes> crashes_;
    std::vector<std::int16_t> block_;
};

// Keys text into sink with the run's keyer, or one whose speed rises; calls
// onCharacter, when given, after each character.
void KeyLesson(std::string_view text, const KeyingSettings &settings,
               const BandConditions &conditions, SegmentSink &sink,
               const std::function<void()> &onCharacter = {});

// The bytes of 16-bit sound a run over text makes under conditions: the
// keyer's, or with a rising speed or a hand's rhythm their lengths.
std::uint64_t ConditionedDataBytes(std::string_view text, const KeyingSettings &settings,
                                   const BandConditions &conditions);

// A mixed value in samples, bent smoothly above half of full scale so that
// it never reaches full scale, and rounded half to even.
std::int16_t Limited(double value);

} // namespace tonvera
