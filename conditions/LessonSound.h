#pragma once

// The one road of a lesson's sound: the lesson's keyer (one speed or a
// rising one) → the band's conditions, only when one is asked for → a sound
// sink (a WAV stream, a compressed file, the system's sound). Without
// conditions the keyer's segments reach the sink as they are, so a writer
// may reuse each distinct tone's bytes.

#include "BandConditions.h"
#include "BandMix.h"
#include "LessonKeyer.h"
#include "SoundSink.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace tonvera {

class LessonSound {
public:
    // words is CountWords of the text to be keyed. Throws
    // std::invalid_argument as MorseKeyer does.
    LessonSound(const KeyingSettings &settings, const BandConditions &conditions, std::size_t words,
                SoundSink &sink);

    LessonSound(const LessonSound &) = delete;
    LessonSound &operator=(const LessonSound &) = delete;

    // The lead-in.
    void Start();
    // Keys one character; returns the sample, in the keyed signal, where
    // its sound starts: its first tone, or where it began when it has none.
    std::int64_t Key(char c);
    // The gap still owed, and what the mix holds.
    void Finish();

private:
    // Counts the keyed samples on their way on.
    class Counter final : public SegmentSink {
    public:
        void Tone(const KeyedTone &tone) override;
        void Pause(std::int64_t samples) override;

        std::int64_t keyed = 0;
        std::optional<std::int64_t> firstTone;
        SegmentSink *next = nullptr;
    };

    LessonKeyer keyer_;
    std::optional<BandMix> mix_;
    Counter counter_;
};

// Keys the whole text into sink; onCharacter, when given, runs after each
// character.
void SoundLesson(std::string_view text, const KeyingSettings &settings,
                 const BandConditions &conditions, SoundSink &sink,
                 const std::function<void()> &onCharacter = {});

} // namespace tonvera
