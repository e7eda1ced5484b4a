/*
 * Re-times segments as they pass: each length gets a draw of its own, and a tone adds the weight
 * shift, noted in owed_ for the next pause to give back.
 */
#include "HandKeying.h"

#include <algorithm>
#include <cmath>

namespace tonvera {

namespace {

constexpr std::uint64_t kHandStream = 4;

} // namespace

// Weight 0.6 with a 60 ms dot at 8000 samples a second shifts 0.1 * 2 * 0.06 * 8000 = 96 samples;
// under 0.5 the shift is negative.
HandKeying::HandKeying(const KeyingSettings &settings, const HandKeyingSettings &hand,
                       std::uint64_t seed, SegmentSink &next)
    : settings_(settings), hand_(hand), random_(seed, kHandStream), next_(next),
      weightShift_(
          std::llround((hand.weight - 0.5) * 2 * settings.DotMs() / 1000 * settings.sampleRate)),
      tone_{0, ToneKind::Dot, {}}
{
}

std::int64_t HandKeying::Varied(std::int64_t samples)
{
    const double factor = 1 + hand_.fist * (2 * random_.Uniform() - 1);
    return std::max<std::int64_t>(1, std::llround(double(samples) * factor));
}

void HandKeying::Tone(const KeyedTone &tone)
{
    const std::int64_t length = Varied(std::int64_t(tone.samples.size())) + weightShift_;
    tone_.id = tone_.id + 1;
    tone_.kind = tone.kind;
    tone_.samples = ToneSamplesByCount(std::max<std::int64_t>(1, length), settings_);
    next_.Tone(tone_);
    owed_ = weightShift_;
}

void HandKeying::Pause(std::int64_t samples)
{
    const std::int64_t length = Varied(samples) - owed_;
    // Cleared so that a second pause in a row is not shortened again.
    owed_ = 0;
    next_.Pause(std::max<std::int64_t>(1, length));
}

} // namespace tonvera
