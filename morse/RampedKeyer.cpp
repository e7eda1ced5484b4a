/*
 * Keys a text at a changing speed by replacing the inner keyer at word starts. Word breaks only
 * set a flag; the next other character settles the old keyer and builds one for the next speed.
 */
#include "RampedKeyer.h"

#include "WordBreak.h"

#include <cmath>

namespace tonvera {

KeyingSettings AtOneSpeed(KeyingSettings settings, int wpm, std::int32_t leadInMs)
{
    settings.wpm = wpm;
    settings.speedUp = {};
    settings.leadInMs = leadInMs;
    return settings;
}

std::size_t CountWords(std::string_view text)
{
    std::size_t words = 0;
    bool inWord = false;
    for (const char c : text) {
        words += !IsWordBreak(c) && !inWord;
        inWord = !IsWordBreak(c);
    }
    return words;
}

RampedKeyer::RampedKeyer(const KeyingSettings &settings, std::size_t words)
    : settings_(settings), words_(words)
{
    keyer_.emplace(AtOneSpeed(settings_, WpmOf(0), settings_.leadInMs));
}

int RampWpm(int fromWpm, int toWpm, std::size_t words, std::size_t word)
{
    // A single word has no slope, and words - 1 would divide by zero.
    if (words < 2)
        return fromWpm;
    // From 15 to 20 WPM over 4 words, word 1 gets 15 + 5 * 1 / 3 = 16.67, so 17.
    return int(std::lround(fromWpm + double(toWpm - fromWpm) * double(word) / double(words - 1)));
}

int RampedKeyer::WpmOf(std::size_t word) const
{
    return RampWpm(settings_.speedUp.fromWpm, settings_.speedUp.toWpm, words_, word);
}

void RampedKeyer::Key(char c, SegmentSink &sink)
{
    if (IsWordBreak(c)) {
        // Several breaks in a row set the same flag, so they advance word_ only once.
        afterBreak_ = true;
        return keyer_->Key(c, sink);
    }
    if (afterBreak_) {
        // The word gap owed is paid at the old speed; the new word starts
        // with a keyer of its own, without the lead-in.
        keyer_->Finish(sink);
        keyer_ = MorseKeyer(AtOneSpeed(settings_, WpmOf(++word_), 0), *keyer_);
        afterBreak_ = false;
    }
    keyer_->Key(c, sink);
}

} // namespace tonvera
