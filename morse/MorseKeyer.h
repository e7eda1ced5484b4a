#pragma once

// The plan of the sound: for a text, which segments follow each other, and
// what samples each distinct segment holds. A run has few distinct tones,
// the dot and the dash (in the exact timing, each at most a sample shorter
// or longer where its nominal length falls between samples), each computed
// once; every gap is a pause of a number of samples. The WAV writer, the
// compressed audio encoders, the player and the size computed in advance
// all follow the same plan.

#include "Keying.h"
#include "NominalClock.h"
#include "SignReader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tonvera {

enum class ToneKind { Dot, Dash };

// One distinct tone of a run; a sink may keep what it derives from it
// under its id, the same for the same samples throughout the run.
struct KeyedTone {
    std::size_t id;
    ToneKind kind;
    std::vector<std::int16_t> samples;
};

// Receives the segments of a run in order.
class SegmentSink {
public:
    virtual void Tone(const KeyedTone &tone) = 0;
    virtual void Pause(std::int64_t samples) = 0;

protected:
    ~SegmentSink() = default;
};

// Counts the samples of the segments it receives: a run's length without
// its sound.
class SampleCount final : public SegmentSink {
public:
    void Tone(const KeyedTone &tone) override { samples += std::int64_t(tone.samples.size()); }
    void Pause(std::int64_t count) override { samples += count; }

    std::int64_t samples = 0;
};

// Keys a run at one speed; a lesson whose speed rises is keyed by
// LessonKeyer, word by word with one of these at each word's speed.
class MorseKeyer {
public:
    // Throws std::invalid_argument for settings ValidateKeyingSettings
    // refuses, and for a rising speed.
    explicit MorseKeyer(const KeyingSettings &settings);
    // A keyer at another speed that starts with the tones earlier has
    // computed, under the same ids: a rising speed's next word, whose tone,
    // ramp and rate are the same, computes only what is new.
    MorseKeyer(const KeyingSettings &settings, const MorseKeyer &earlier);

    // No single pause of the run is longer, in samples.
    std::int64_t LongestPause() const;

    // The lead-in, before the first character.
    void Start(SegmentSink &sink);
    // One character, folded and looked up in the run's sign table; a
    // character without a sign is skipped, and so (in the classic spacing)
    // are a tab and a line break.
    void Key(char c, SegmentSink &sink);
    // The gap still owed after the last character (standard spacing).
    void Finish(SegmentSink &sink);

private:
    enum class After { Start, Sign, WordBreak };

    void KeySign(char c, std::string_view pattern, SegmentSink &sink);
    // Lengths are counts of samples in the window's timing and ticks of the
    // clock in the exact timing.
    void KeyTone(ToneKind kind, SegmentSink &sink);
    void KeyPause(std::int64_t length, SegmentSink &sink);
    std::int64_t Samples(std::int64_t length);
    const KeyedTone &ToneOf(ToneKind kind, std::int64_t samples);
    void PayOwedGap(SegmentSink &sink);

    KeyingSettings settings_;
    bool classic_;
    std::optional<NominalClock> clock_; // the exact timing's; none in the window's
    std::int64_t dot_ = 0;
    std::int64_t dash_ = 0;
    std::int64_t elementGap_ = 0; // between the elements of a sign
    std::int64_t signGap_ = 0; // classic: after a sign's last element gap; standard: between signs
    std::int64_t wordGap_ = 0; // classic: a blank; standard: between words
    std::int64_t leadIn_ = 0;  // 0: none
    // Shared, so that a copy (a lesson's length measured ahead) costs no
    // samples; each keyer still numbers the tones it has met itself.
    std::vector<std::shared_ptr<const KeyedTone>> tones_;
    After after_ = After::Start;
    SignReader reader_;
};

} // namespace tonvera
