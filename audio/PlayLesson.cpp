#include "PlayLesson.h"

#include "BandMix.h"
#include "LessonSound.h"
#include "RampedKeyer.h"
#include "SoundSink.h"
#include "TextEncoding.h"

#include <string>
#include <vector>

namespace tonvera {

namespace {

// Collects the sound into blocks of a few milliseconds for the server, and
// with an echo tells it where the stream stands after each. The first block
// is the first sign's: an idle server starts it at once.
class Player final : public SoundSink {
public:
    Player(AudioOutput &output, SignEcho *echo) : output_(output), echo_(echo)
    {
        block_.reserve(kBlockSamples);
    }

    void Tone(const KeyedTone &tone) override { Samples(tone.samples); }
    void Pause(std::int64_t samples) override
    {
        for (; samples > 0; --samples)
            Queue(0);
    }
    void Samples(std::span<const std::int16_t> samples) override
    {
        for (const std::int16_t sample : samples)
            Queue(sample);
    }

    // Hands on what is left and returns once it has been heard.
    void Finish()
    {
        Flush();
        output_.Drain();
        if (echo_)
            echo_->Finish();
    }

private:
    static constexpr std::size_t kBlockSamples = 1024;

    void Queue(std::int16_t sample)
    {
        block_.push_back(sample);
        if (block_.size() == kBlockSamples)
            Flush();
    }
    void Flush()
    {
        if (block_.empty())
            return;
        output_.Write(block_.data(), block_.size());
        written_ += std::int64_t(block_.size());
        block_.clear();
        if (echo_)
            echo_->Report(written_, output_.Latency());
    }

    AudioOutput &output_;
    SignEcho *echo_;
    std::vector<std::int16_t> block_;
    std::int64_t written_ = 0; // samples handed to the server
};

} // namespace

void PlayText(AudioOutput &output, std::string_view text, const KeyingSettings &settings,
              const BandConditions &conditions, SignEcho *echo,
              const std::function<void()> &onCharacter)
{
    Player player(output, echo);
    LessonSound sound(settings, conditions, CountWords(text), player);
    sound.Start();
    for (const char c : text) {
        const std::int64_t start = sound.Key(c);
        if (echo && c != '\r')
            echo->Add(start, std::string(1, c));
        if (onCharacter)
            onCharacter();
    }
    sound.Finish();
    player.Finish();
}

void PlayLesson(std::string_view intro, std::string_view text, const KeyingSettings &introSettings,
                const BandConditions &introConditions, const KeyingSettings &settings,
                const BandConditions &conditions, const std::function<void()> &onStart,
                const std::function<void()> &onLesson)
{
    AudioOutput output(settings.sampleRate, _(kPlayStreamName));
    onStart();
    if (!intro.empty())
        PlayText(output, intro, introSettings, introConditions, nullptr);
    onLesson();
    PlayText(output, text, settings, conditions, nullptr);
}

} // namespace tonvera
