#include "MorseKeyer.h"

#include "MorseTable.h"

#include <algorithm>

namespace tonvera {

namespace {

const KeyingSettings &Validated(const KeyingSettings &settings)
{
    ValidateKeyingSettings(settings);
    return settings;
}

// Farnsworth timing (ARRL): at character speed c and overall speed s, in
// WPM, a word of PARIS keeps its 31 dots of signs and element gaps at c and
// spreads (60c - 37.2s) / (sc) seconds over its 19 dots of gaps between
// signs (3 each, 4 of them) and words (7). Returns the ms of one such dot.
double FarnsworthUnitMs(double characterWpm, double effectiveWpm)
{
    const double c = characterWpm, s = effectiveWpm;
    return (60.0 * c - 37.2 * s) / (s * c) / 19.0 * 1000.0;
}

bool IsWordBreak(char c)
{
    return c == ' ' || c == '\r' || c == '\n';
}

} // namespace

MorseKeyer::MorseKeyer(const KeyingSettings &settings)
    : settings_(Validated(settings)),
      // Farnsworth timing is a kind of the standard spacing.
      classic_(settings_.spacing == Spacing::Classic && settings_.effectiveWpm == 0),
      dot_(ToneSamples(settings_.DotMs(), settings_)),
      dash_(ToneSamples(settings_.DashMs(), settings_)), reader_(settings_.signs)
{
    const auto samples = [&](double ms) { return SegmentSampleCount(ms, settings_.sampleRate); };
    const double dotMs = settings_.DotMs();
    elementGap_ = samples(dotMs);
    if (classic_) {
        signGap_ = samples(settings_.DashMs());
        wordGap_ = samples(2 * settings_.DashMs());
    } else {
        const double unitMs =
            settings_.effectiveWpm > 0
                ? FarnsworthUnitMs(settings_.CharacterWpm(), settings_.effectiveWpm)
                : dotMs;
        signGap_ = samples(3 * unitMs);
        wordGap_ = samples(7 * unitMs);
    }
    leadIn_ = settings_.leadInMs > 0 ? samples(settings_.leadInMs) : 0;
}

std::int64_t MorseKeyer::LongestPause() const
{
    return std::max({elementGap_, signGap_, wordGap_, leadIn_});
}

void MorseKeyer::Start(SegmentSink &sink)
{
    if (leadIn_ > 0)
        sink.Pause(leadIn_);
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
            sink.Pause(wordGap_);
            return;
        }
        if (pattern.empty())
            return;
        for (const char element : pattern) {
            sink.Tone(element == '.' ? ToneKind::Dot : ToneKind::Dash);
            sink.Pause(elementGap_);
        }
        sink.Pause(signGap_);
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
            sink.Pause(elementGap_);
        sink.Tone(pattern[i] == '.' ? ToneKind::Dot : ToneKind::Dash);
    }
    after_ = After::Sign;
}

void MorseKeyer::Finish(SegmentSink &sink)
{
    reader_.Flush([&](char sign, std::string_view pattern) { KeySign(sign, pattern, sink); });
    PayOwedGap(sink);
}

void MorseKeyer::PayOwedGap(SegmentSink &sink)
{
    switch (after_) {
    case After::Sign:
        sink.Pause(signGap_);
        break;
    case After::WordBreak:
        sink.Pause(wordGap_);
        break;
    case After::Start:
        break;
    }
    after_ = After::Start;
}

std::uint64_t KeyedDataBytes(std::string_view text, const KeyingSettings &settings)
{
    class Counter : public SegmentSink {
    public:
        explicit Counter(const MorseKeyer &keyer)
            : dot_(keyer.Samples(ToneKind::Dot).size()), dash_(keyer.Samples(ToneKind::Dash).size())
        {
        }
        void Tone(ToneKind tone) override { samples += tone == ToneKind::Dot ? dot_ : dash_; }
        void Pause(std::int64_t count) override { samples += static_cast<std::uint64_t>(count); }
        std::uint64_t samples = 0;

    private:
        std::uint64_t dot_, dash_;
    };
    MorseKeyer keyer(settings);
    Counter counter(keyer);
    keyer.Start(counter);
    for (const char c : text)
        keyer.Key(c, counter);
    keyer.Finish(counter);
    return counter.samples * 2;
}

} // namespace tonvera
