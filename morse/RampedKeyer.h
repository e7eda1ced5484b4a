#pragma once

// A lesson whose character speed rises evenly from one speed to another:
// each word is keyed by a keyer of its own at the speed of its place in the
// lesson (to the whole WPM), from the first word's to the last's. The gaps
// after a word are keyed at that word's speed.

#include "MorseKeyer.h"

#include <optional>
#include <string_view>

namespace tonvera {

// Words are runs of characters between blanks, tabs and line breaks.
std::size_t CountWords(std::string_view text);

// The character speed of word number word (from 0) of words rising evenly
// from fromWpm to toWpm, to the whole WPM.
int RampWpm(int fromWpm, int toWpm, std::size_t words, std::size_t word);

class RampedKeyer {
public:
    // words is CountWords of the text to be keyed. Throws
    // std::invalid_argument as MorseKeyer does.
    RampedKeyer(const KeyingSettings &settings, int fromWpm, int toWpm, std::size_t words);

    void Start(SegmentSink &sink) { keyer_->Start(sink); }
    void Key(char c, SegmentSink &sink);
    void Finish(SegmentSink &sink) { keyer_->Finish(sink); }

    // The character speed of word number word (from 0).
    int WpmOf(std::size_t word) const;

private:
    KeyingSettings settings_;
    int from_, to_;
    std::size_t words_;
    std::size_t word_ = 0;
    bool afterBreak_ = false;
    std::optional<MorseKeyer> keyer_;
};

// The run's keyer, or a ramped one when fromWpm is above 0: what a writer
// that keys character by character holds.
class LessonKeyer {
public:
    LessonKeyer(const KeyingSettings &settings, int fromWpm, int toWpm, std::size_t words);

    void Start(SegmentSink &sink) { plain_ ? plain_->Start(sink) : ramped_->Start(sink); }
    void Key(char c, SegmentSink &sink) { plain_ ? plain_->Key(c, sink) : ramped_->Key(c, sink); }
    void Finish(SegmentSink &sink) { plain_ ? plain_->Finish(sink) : ramped_->Finish(sink); }

private:
    std::optional<MorseKeyer> plain_;
    std::optional<RampedKeyer> ramped_;
};

// The bytes of 16-bit sound a ramped run over text makes.
std::uint64_t RampedDataBytes(std::string_view text, const KeyingSettings &settings, int fromWpm,
                              int toWpm);

} // namespace tonvera
