#include "MorseKeyer.h"

#include "MorseTable.h"
#include "WordBreak.h"

#include <algorithm>
#include <stdexcept>

namespace tonvera {

namespace {

const KeyingSettings &Validated(const KeyingSettings &settings)
{
    ValidateKeyingSettings(settings);
    if (settings.speedUp.Active())
        throw std::invalid_argument("a rising speed is keyed word by word by LessonKeyer");
    return settings;
}

// The exact timing's lengths in ticks. A dot is P/Q ms (1200/wpm, or the
// dot length over 1). Farnsworth timing (ARRL): at character speed c and
// overall speed s, in WPM, a word of PARIS keeps its 31 dots of signs and
// element gaps at c and spreads (60c - 37.2s) / (sc) seconds over its 19
// units of gaps between signs (3 each, 4 of them) and words (7); with
// c = 1200Q/P a unit is (60000Q - 31sP) / (19sQ) ms. A tick is 1/(19sQ) ms
// (1/Q ms without Farnsworth), so every length is a whole number of them.
struct ExactLengths {
    std::int64_t ticksPerMs;
    std::int64_t dot;
    std::int64_t unit; // of the gaps between signs and words
};

ExactLengths ExactLengthsOf(const KeyingSettings &settings)
{
    const std::int64_t p = settings.wpm > 0 ? 1200 : settings.dotLength;
    const std::int64_t q = settings.wpm > 0 ? settings.wpm : 1;
    const std::int64_t s = settings.effectiveWpm;
    if (s == 0)
        return {q, p, p};
    return {19 * s * q, 19 * s * p, 60000 * q - 31 * s * p};
}

} // namespace

MorseKeyer::MorseKeyer(const KeyingSettings &settings)
    : settings_(Validated(settings)),
      // Farnsworth timing is a kind of the standard spacing.
      classic_(settings_.spacing == Spacing::Classic && settings_.effectiveWpm == 0),
      reader_(settings_.signs)
{
    if (settings_.WindowTiming()) {
        const auto samples = [&](double ms) {
            return SegmentSampleCount(ms, settings_.sampleRate);
        };
        dot_ = samples(settings_.DotMs());
        dash_ = samples(settings_.DashMs());
        elementGap_ = dot_;
        signGap_ = dash_;
        wordGap_ = samples(2 * settings_.DashMs()) * settings_.wordSpace;
        leadIn_ = settings_.leadInMs > 0 ? samples(settings_.leadInMs) : 0;
        return;
    }
    const ExactLengths lengths = ExactLengthsOf(settings_);
    clock_.emplace(1000 * lengths.ticksPerMs, settings_.sampleRate);
    dot_ = lengths.dot;
    dash_ = lengths.dot * settings_.ratio;
    elementGap_ = dot_;
    signGap_ = classic_ ? dash_ : 3 * lengths.unit;
    wordGap_ = (classic_ ? 2 * dash_ : 7 * lengths.unit) * settings_.wordSpace;
    leadIn_ = settings_.leadInMs * lengths.ticksPerMs;
}

MorseKeyer::MorseKeyer(const KeyingSettings &settings, const MorseKeyer &earlier)
    : MorseKeyer(settings)
{
    tones_ = earlier.tones_;
}

std::int64_t MorseKeyer::LongestPause() const
{
    const std::int64_t longest = std::max({elementGap_, signGap_, wordGap_, leadIn_});
    return clock_ ? clock_->MostSamples(longest) : longest;
}

void MorseKeyer::Start(SegmentSink &sink)
{
    if (leadIn_ > 0)
        KeyPause(leadIn_, sink);
}

void MorseKeyer::Key(char c, SegmentSink &sink)
{
    if (settings_.signs == SignTable::Window)
        return KeySign(c, FindPattern(c), sink);
    reader_.Read(c, [&](char sign, std::string_view pattern) { KeySign(sign, pattern, sink); });
}

void MorseKeyer::KeySign(char c, std::string_view pattern, SegmentSink &sink)
{
    if (classic_) {
        if (c == ' ') {
            KeyPause(wordGap_, sink);
            return;
        }
        if (pattern.empty())
            return;
        for (const char element : pattern) {
            KeyTone(element == '.' ? ToneKind::Dot : ToneKind::Dash, sink);
            KeyPause(elementGap_, sink);
        }
        KeyPause(signGap_, sink);
        return;
    }

    // Standard: each gap is one pause, known only once the next character
    // shows whether a sign or a word follows.
    if (IsWordBreak(c)) {
        after_ = After::WordBreak;
        return;
    }
    if (pattern.empty())
        return;
    PayOwedGap(sink);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (i > 0)
            KeyPause(elementGap_, sink);
        KeyTone(pattern[i] == '.' ? ToneKind::Dot : ToneKind::Dash, sink);
    }
    after_ = After::Sign;
}

void MorseKeyer::Finish(SegmentSink &sink)
{
    reader_.Flush([&](char sign, std::string_view pattern) { KeySign(sign, pattern, sink); });
    PayOwedGap(sink);
}

void MorseKeyer::KeyTone(ToneKind kind, SegmentSink &sink)
{
    sink.Tone(ToneOf(kind, Samples(kind == ToneKind::Dot ? dot_ : dash_)));
}

void MorseKeyer::KeyPause(std::int64_t length, SegmentSink &sink)
{
    sink.Pause(Samples(length));
}

std::int64_t MorseKeyer::Samples(std::int64_t length)
{
    return clock_ ? clock_->Advance(length) : length;
}

const KeyedTone &MorseKeyer::ToneOf(ToneKind kind, std::int64_t samples)
{
    for (const auto &tone : tones_)
        if (tone->kind == kind && std::int64_t(tone->samples.size()) == samples)
            return *tone;
    return *tones_.emplace_back(std::make_shared<const KeyedTone>(
        KeyedTone{tones_.size(), kind, ToneSamplesByCount(samples, settings_)}));
}

void MorseKeyer::PayOwedGap(SegmentSink &sink)
{
    switch (after_) {
    case After::Sign:
        KeyPause(signGap_, sink);
        break;
    case After::WordBreak:
        KeyPause(wordGap_, sink);
        break;
    case After::Start:
        break;
    }
    after_ = After::Start;
}

} // namespace tonvera
