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

// settings at one speed: wpm in place of the rising one, and the lead-in
// given.
KeyingSettings AtOneSpeed(KeyingSettings settings, int wpm, std::int32_t leadInMs);

class RampedKeyer {
public:
    // Keys settings.speedUp; words is CountWords of the text to be keyed.
    // Throws std::invalid_argument as MorseKeyer does.
    RampedKeyer(const KeyingSettings &settings, std::size_t words);

    void Start(SegmentSink &sink) { keyer_->Start(sink); }
    void Key(char c, SegmentSink &sink);
    void Finish(SegmentSink &sink) { keyer_->Finish(sink); }

    // The character speed of word number word (from 0).
    int WpmOf(std::size_t word) const;

private:
    KeyingSettings settings_;
    std::size_t words_;
    std::size_t word_ = 0;
    bool afterBreak_ = false;
    std::optional<MorseKeyer> keyer_;
};

} // namespace tonvera
