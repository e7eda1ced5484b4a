#include "BandMix.h"

#include "RampedKeyer.h"

#include <cmath>

namespace tonvera {

namespace {

constexpr double kFullScale = kAmplitude;
constexpr double kKnee = kFullScale / 2;

} // namespace

std::int16_t Limited(double value)
{
    const double size = std::fabs(value);
    if (size > kKnee) {
        const double bent = kKnee + (kFullScale - kKnee) * std::tanh((size - kKnee) / kKnee);
        value = std::copysign(std::min(bent, kFullScale - 0.5), value);
    }
    // nearbyint in the default rounding mode sends halves to the even neighbour.
    return static_cast<std::int16_t>(std::nearbyint(value));
}

BandMix::BandMix(const KeyingSettings &settings, const BandConditions &conditions, Output output)
    : output_(std::move(output)), gain_(conditions.AddsSound() ? kConditionedGain : 1.0)
{
    const double toneAmplitude = kToneGain * kAmplitude;
    if (conditions.hand.Active())
        hand_.emplace(settings, conditions.hand, conditions.seed, *this);
    if (conditions.snrDb)
        noise_.emplace(*conditions.snrDb, conditions.bandwidthHz, settings.toneFrequency,
                       settings.sampleRate, toneAmplitude, conditions.seed);
    if (conditions.qsbDepth > 0)
        fading_.emplace(conditions.qsbDepth, conditions.qsbPeriodS, settings.sampleRate,
                        conditions.seed);
    if (conditions.qrmStations > 0)
        others_.emplace(conditions.qrmStations, settings, conditions.seed);
    if (conditions.qrn)
        crashes_.emplace(settings.sampleRate, toneAmplitude, conditions.seed);
    block_.reserve(kBlock);
}

void BandMix::Tone(const KeyedTone &tone)
{
    for (const std::int16_t sample : tone.samples)
        Add(sample);
}

void BandMix::Pause(std::int64_t samples)
{
    for (; samples > 0; --samples)
        Add(0);
}

void BandMix::Add(double clean)
{
    // Every generator draws for every sample, in silence too, so that each
    // stream's place depends only on the time.
    double value = fading_ ? clean * fading_->Next() : clean;
    if (noise_)
        value += noise_->Next();
    if (others_)
        value += others_->Next();
    if (crashes_)
        value += crashes_->Next();
    block_.push_back(Limited(value * gain_));
    if (block_.size() == kBlock) {
        output_(block_);
        block_.clear();
    }
}

void KeyLesson(std::string_view text, const KeyingSettings &settings,
               const BandConditions &conditions, SegmentSink &sink,
               const std::function<void()> &onCharacter)
{
    const auto keyAll = [&](auto &keyer) {
        keyer.Start(sink);
        for (const char c : text) {
            keyer.Key(c, sink);
            if (onCharacter)
                onCharacter();
        }
        keyer.Finish(sink);
    };
    if (conditions.speedUpFrom > 0) {
        RampedKeyer keyer(settings, conditions.speedUpFrom, conditions.speedUpTo, CountWords(text));
        keyAll(keyer);
    } else {
        MorseKeyer keyer(settings);
        keyAll(keyer);
    }
}

std::uint64_t ConditionedDataBytes(std::string_view text, const KeyingSettings &settings,
                                   const BandConditions &conditions)
{
    if (!conditions.hand.Active() && conditions.speedUpFrom == 0)
        return KeyedDataBytes(text, settings);
    class Counter : public SegmentSink {
    public:
        void Tone(const KeyedTone &tone) override { samples += tone.samples.size(); }
        void Pause(std::int64_t count) override { samples += std::uint64_t(count); }
        std::uint64_t samples = 0;
    } counter;
    std::optional<HandKeying> hand;
    if (conditions.hand.Active())
        hand.emplace(settings, conditions.hand, conditions.seed, counter);
    KeyLesson(text, settings, conditions, hand ? static_cast<SegmentSink &>(*hand) : counter);
    return counter.samples * 2;
}

void BandMix::Flush()
{
    if (!block_.empty())
        output_(block_);
    block_.clear();
}

} // namespace tonvera
