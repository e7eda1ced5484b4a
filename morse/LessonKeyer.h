#pragma once

// The keyer of a lesson as its settings plan it: one speed, or a speed that
// rises from word to word. Every writer, player and length measured ahead
// keys through it.

#include "MorseKeyer.h"
#include "RampedKeyer.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tonvera {

class LessonKeyer {
public:
    // words is CountWords of the text to be keyed; only a rising speed
    // needs it. Throws std::invalid_argument as MorseKeyer does.
    explicit LessonKeyer(const KeyingSettings &settings, std::size_t words = 0);

    void Start(SegmentSink &sink) { plain_ ? plain_->Start(sink) : ramped_->Start(sink); }
    void Key(char c, SegmentSink &sink) { plain_ ? plain_->Key(c, sink) : ramped_->Key(c, sink); }
    void Finish(SegmentSink &sink) { plain_ ? plain_->Finish(sink) : ramped_->Finish(sink); }

    // No single pause of a run at one speed is longer, in samples; none
    // when the speed rises (each word's keyer has its own).
    std::optional<std::int64_t> LongestPause() const;

private:
    std::optional<MorseKeyer> plain_;
    std::optional<RampedKeyer> ramped_;
};

// The bytes of 16-bit sound that the lesson's keyer makes of text.
std::uint64_t KeyedDataBytes(std::string_view text, const KeyingSettings &settings);

} // namespace tonvera
