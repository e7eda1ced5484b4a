/*
 * Runs a lesson's characters through the keyer, then a counter that notes sample positions, then
 * the mix if conditions are active, else straight to the sink. Start comes first, Finish last.
 */
#include "LessonSound.h"

namespace tonvera {

LessonSound::LessonSound(const KeyingSettings &settings, const BandConditions &conditions,
                         std::size_t words, SoundSink &sink)
    : keyer_(settings, words)
{
    if (conditions.Active())
        mix_.emplace(settings, conditions, sink);
    // The counter sits ahead of any hand's rhythm, so positions count the keyer's own lengths, not
    // the varied ones.
    counter_.next = mix_ ? &mix_->Input() : &sink;
}

void LessonSound::Start()
{
    keyer_.Start(counter_);
}

std::int64_t LessonSound::Key(char c)
{
    const std::int64_t before = counter_.keyed;
    counter_.firstTone.reset();
    keyer_.Key(c, counter_);
    // From 1000, a 300-sample pause and then a tone give 1300; no tone gives 1000.
    return counter_.firstTone.value_or(before);
}

void LessonSound::Finish()
{
    keyer_.Finish(counter_);
    // Last, so that the keyer's closing gap is flushed too.
    if (mix_)
        mix_->Flush();
}

void LessonSound::Counter::Tone(const KeyedTone &tone)
{
    if (!firstTone)
        firstTone = keyed;
    keyed += std::int64_t(tone.samples.size());
    next->Tone(tone);
}

void LessonSound::Counter::Pause(std::int64_t samples)
{
    keyed += samples;
    next->Pause(samples);
}

void SoundLesson(std::string_view text, const KeyingSettings &settings,
                 const BandConditions &conditions, SoundSink &sink,
                 const std::function<void()> &onCharacter)
{
    LessonSound sound(settings, conditions, CountWords(text), sink);
    sound.Start();
    for (const char c : text) {
        sound.Key(c);
        if (onCharacter)
            onCharacter();
    }
    sound.Finish();
}

} // namespace tonvera
