#include "RampedKeyer.h"

#include "WordBreak.h"

#include <cmath>

namespace tonvera {

namespace {

KeyingSettings AtWpm(KeyingSettings settings, int wpm)
{
    settings.wpm = wpm;
    return settings;
}

} // namespace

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

RampedKeyer::RampedKeyer(const KeyingSettings &settings, int fromWpm, int toWpm, std::size_t words)
    : settings_(settings), from_(fromWpm), to_(toWpm), words_(words)
{
    keyer_.emplace(AtWpm(settings_, WpmOf(0)));
}

int RampWpm(int fromWpm, int toWpm, std::size_t words, std::size_t word)
{
    if (words < 2)
        return fromWpm;
    return int(std::lround(fromWpm + double(toWpm - fromWpm) * double(word) / double(words - 1)));
}

int RampedKeyer::WpmOf(std::size_t word) const
{
    return RampWpm(from_, to_, words_, word);
}

void RampedKeyer::Key(char c, SegmentSink &sink)
{
    if (IsWordBreak(c)) {
        afterBreak_ = true;
        return keyer_->Key(c, sink);
    }
    if (afterBreak_) {
        // The word gap owed is paid at the old speed; the new word starts
        // with a keyer of its own, without the lead-in.
        keyer_->Finish(sink);
        KeyingSettings next = AtWpm(settings_, WpmOf(++word_));
        next.leadInMs = 0;
        keyer_.emplace(next);
        afterBreak_ = false;
    }
    keyer_->Key(c, sink);
}

LessonKeyer::LessonKeyer(const KeyingSettings &settings, int fromWpm, int toWpm, std::size_t words)
{
    if (fromWpm > 0)
        ramped_.emplace(settings, fromWpm, toWpm, words);
    else
        plain_.emplace(settings);
}

std::uint64_t RampedDataBytes(std::string_view text, const KeyingSettings &settings, int fromWpm,
                              int toWpm)
{
    class Counter : public SegmentSink {
    public:
        void Tone(const KeyedTone &tone) override { samples += tone.samples.size(); }
        void Pause(std::int64_t count) override { samples += std::uint64_t(count); }
        std::uint64_t samples = 0;
    } counter;
    RampedKeyer keyer(settings, fromWpm, toWpm, CountWords(text));
    keyer.Start(counter);
    for (const char c : text)
        keyer.Key(c, counter);
    keyer.Finish(counter);
    return counter.samples * 2;
}

} // namespace tonvera
