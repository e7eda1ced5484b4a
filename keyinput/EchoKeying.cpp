#include "EchoKeying.h"

#include "AudioOutput.h"
#include "DrillSound.h"
#include "KeyedSending.h"
#include "LocalNumbers.h"
#include "PlayLesson.h"
#include "Translation.h"

#include <optional>
#include <thread>

namespace tonvera::keyinput {

namespace {

// The echo's speed step, as drill calls' ladder climbs.
constexpr int kStepWpm = 2;

std::vector<std::string> WordsOf(const std::string &text)
{
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

} // namespace

EchoTrainer RunEcho(KeySource &source, const KeyingLoopSettings &keying,
                    const decode::DecoderSettings &settings, const std::string &sent,
                    double stopAfter, const EchoEvents &events, std::stop_token stop)
{
    KeyingSettings heard;
    heard.wpm = int(keying.timing.wpm);
    heard.spacing = Spacing::Standard;
    heard.rampMs = 5;
    heard.toneFrequency = int(keying.toneHz);
    heard.signs = settings.table;
    DrillSound items(heard, stop);
    AudioOutput sidetone(keying.sampleRate, "sidetone", kSidetoneBufferSeconds);
    EchoTrainer trainer(WordsOf(sent), settings.table, heard.wpm, kStepWpm);
    const auto silence = std::int64_t(stopAfter * keying.sampleRate);
    // A reply ends with a gap of two words' at the keyer's speed.
    const auto replyEnd = std::int64_t(14 * 1.2 / keying.timing.wpm * keying.sampleRate);
    bool going = true;
    while (going && !trainer.Done()) {
        try {
            std::this_thread::sleep_until(items.Send(trainer.Item(), trainer.Wpm()).lastEnd);
        } catch (const PlayStopped &) {
            break;
        }
        KeyedSending reply(trainer.Item(), settings, keying.sampleRate, keying.timing.wpm,
                           events.read);
        std::int64_t firstDown = -1;
        KeyingLoop loop(source, keying, &sidetone, [&](keyer::KeyChange change) {
            if (change.down && firstDown < 0)
                firstDown = change.at;
            reply.Key(change.down, change.at);
        });
        loop.Run([&](std::int64_t now) {
            reply.Idle(now);
            if (events.stop() || (!reply.Keyed() && now >= silence)) {
                going = false;
                return false;
            }
            return !(reply.Keyed() && reply.SinceKeyed(now) >= replyEnd);
        });
        reply.Finish();
        if (!reply.Keyed())
            break;
        const std::string item = trainer.Item();
        events.answered(item,
                        trainer.Answer(reply.Copied(), double(firstDown) / keying.sampleRate));
    }
    return trainer;
}

std::string EchoSummary(const EchoTrainer &trainer)
{
    const std::optional<double> reaction = trainer.MedianReaction();
    return Substituted(
        _("Echo: {1} of {2} right, up to {3}, keying began {4} s after the item (median)\n"),
        {std::to_string(trainer.Right()), std::to_string(trainer.Tries()),
         LocalSpeed(trainer.FastestWpm()), LocalDecimal(reaction.value_or(0), 2)});
}

} // namespace tonvera::keyinput
