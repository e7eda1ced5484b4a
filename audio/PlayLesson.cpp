#include "PlayLesson.h"

#include "BandMix.h"
#include "LessonSound.h"
#include "RampedKeyer.h"
#include "SoundSink.h"
#include "TextEncoding.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace tonvera {

namespace {

// Collects the sound into blocks of a few milliseconds for the server, and
// with an echo tells it where the stream stands after each. The first block
// is the first sign's: an idle server starts it at once.
class Player final : public SoundSink {
public:
    Player(AudioOutput &output, SignEcho *echo, std::stop_token stop, PlayPause *pause)
        : output_(output), echo_(echo), stop_(std::move(stop)), pause_(pause)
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
        // Draining cannot be interrupted: where a stop may come, wait out
        // what the server still holds, looking for it.
        if (stop_.stop_possible()) {
            const auto heard = std::chrono::steady_clock::now() + output_.Latency();
            for (auto now = std::chrono::steady_clock::now(); now < heard;
                 now = std::chrono::steady_clock::now()) {
                ThrowIfStopped();
                std::this_thread::sleep_for(
                    std::min<std::chrono::steady_clock::duration>(heard - now, kStopPoll));
            }
            ThrowIfStopped();
        }
        output_.Drain();
        if (echo_)
            echo_->Finish();
    }

private:
    static constexpr std::size_t kBlockSamples = 1024;
    static constexpr std::chrono::microseconds kStopPoll{10'000};

    void ThrowIfStopped() const
    {
        if (stop_.stop_requested())
            throw PlayStopped();
    }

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
        if (pause_)
            pause_->WaitWhilePaused(stop_);
        ThrowIfStopped();
        output_.Write(block_.data(), block_.size());
        written_ += std::int64_t(block_.size());
        block_.clear();
        if (echo_)
            echo_->Report(written_, output_.Latency());
    }

    AudioOutput &output_;
    SignEcho *echo_;
    std::stop_token stop_;
    PlayPause *pause_;
    std::vector<std::int16_t> block_;
    std::int64_t written_ = 0; // samples handed to the server
};

} // namespace

void PlayText(AudioOutput &output, std::string_view text, const KeyingSettings &settings,
              const BandConditions &conditions, SignEcho *echo,
              const std::function<void()> &onCharacter, std::stop_token stop, PlayPause *pause)
{
    Player player(output, echo, std::move(stop), pause);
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
                const std::function<void()> &onLesson, std::stop_token stop, PlayPause *pause)
{
    AudioOutput output(settings.sampleRate, _(kPlayStreamName));
    onStart();
    if (!intro.empty())
        PlayText(output, intro, introSettings, introConditions, nullptr, {}, stop, pause);
    onLesson();
    PlayText(output, text, settings, conditions, nullptr, {}, stop, pause);
}

} // namespace tonvera
