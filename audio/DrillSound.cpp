#include "DrillSound.h"

#include "PlayLesson.h"
#include "SignEcho.h"
#include "Translation.h"

#include "MorseKeyer.h"

#include <algorithm>
#include <vector>

namespace tonvera {

namespace {

// TRANSLATORS: the name the sound server shows for the stream in a volume
// control.
constexpr const char *kStreamName = N_("Morse drill");

// An item's samples, and where its last tone ends.
class ItemSamples : public SegmentSink {
public:
    void Tone(const KeyedTone &tone) override
    {
        samples.insert(samples.end(), tone.samples.begin(), tone.samples.end());
        lastToneEnd = std::int64_t(samples.size());
    }
    void Pause(std::int64_t count) override { samples.resize(samples.size() + std::size_t(count)); }

    std::vector<std::int16_t> samples;
    std::int64_t lastToneEnd = 0;
};

} // namespace

DrillSound::DrillSound(const KeyingSettings &settings, std::stop_token stop)
    : settings_(settings), output_(settings.sampleRate, _(kStreamName)), stop_(std::move(stop))
{
    settings_.leadInMs = 0;
}

DrillSound::Keyed DrillSound::Key(std::string_view text, const KeyingSettings &settings)
{
    MorseKeyer keyer(settings);
    ItemSamples item;
    for (const char c : text)
        keyer.Key(c, item);
    return {std::move(item.samples), item.lastToneEnd};
}

DrillSound::Heard DrillSound::Send(std::string_view text, int wpm)
{
    KeyingSettings settings = settings_;
    if (wpm > 0) {
        settings.wpm = wpm;
        settings.effectiveWpm = std::min(settings.effectiveWpm, wpm);
    }
    return Play(Key(text, settings));
}

DrillSound::Heard DrillSound::Play(const Keyed &item)
{
    // Small blocks, so that the first is heard at once on an idle server.
    constexpr std::size_t kBlockSamples = 1024;
    for (std::size_t at = 0; at < item.samples.size(); at += kBlockSamples) {
        if (stop_.stop_requested())
            throw PlayStopped();
        output_.Write(item.samples.data() + at, std::min(kBlockSamples, item.samples.size() - at));
    }
    StreamClock clock(settings_.sampleRate);
    clock.Report(std::chrono::steady_clock::now(), std::int64_t(item.samples.size()),
                 output_.Latency());
    return {clock.HeardAt(0), clock.HeardAt(item.lastToneEnd)};
}

} // namespace tonvera
