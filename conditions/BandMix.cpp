#include "BandMix.h"

#include "LessonKeyer.h"

#include <cmath>

namespace tonvera {

namespace {

constexpr double kFullScale = kAmplitude;
constexpr double kKnee = kFullScale / 2;
// The wanted tone's peak plus this many times the root of the rest's power
// reach this share of full scale: a Gaussian noise passes 3.5 times its
// root one sample in 2000, so the knee is rarely reached.
constexpr double kPeakFactor = 3.5;
constexpr double kComfortableShare = 0.45;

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

namespace {

// The gain for a mix whose noise and other stations have these roots of
// their power, in samples. Crashes are rare and short: the bend takes them.
double GainFor(const BandConditions &conditions, const BandNoise *noise,
               const OtherStations *others)
{
    if (conditions.gain)
        return *conditions.gain;
    if (!conditions.AddsSound())
        return 1.0;
    const double toneAmplitude = kToneGain * kAmplitude;
    const double noiseRms = noise ? noise->Rms() : 0;
    const double othersRms = others ? others->KeyDownRms(toneAmplitude) : 0;
    const double restRms = std::sqrt(noiseRms * noiseRms + othersRms * othersRms);
    return std::min(kConditionedGain,
                    kComfortableShare * kFullScale / (toneAmplitude + kPeakFactor * restRms));
}

} // namespace

double MixGain(const KeyingSettings &settings, const BandConditions &conditions)
{
    const double toneAmplitude = kToneGain * kAmplitude;
    std::optional<BandNoise> noise;
    if (conditions.snrDb && !conditions.gain)
        noise.emplace(*conditions.snrDb, conditions.bandwidthHz, settings.toneFrequency,
                      settings.sampleRate, toneAmplitude, conditions.seed);
    std::optional<OtherStations> others;
    if (conditions.qrmStations > 0 && !conditions.gain)
        others.emplace(conditions.qrmStations, settings, conditions.bandwidthHz, conditions.seed);
    return GainFor(conditions, noise ? &*noise : nullptr, others ? &*others : nullptr);
}

BandMix::BandMix(const KeyingSettings &settings, const BandConditions &conditions,
                 SoundSink &output)
    : output_(output)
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
        others_.emplace(conditions.qrmStations, settings, conditions.bandwidthHz, conditions.seed);
    if (conditions.qrn)
        crashes_.emplace(settings.sampleRate, toneAmplitude, conditions.seed);
    gain_ = GainFor(conditions, noise_ ? &*noise_ : nullptr, others_ ? &*others_ : nullptr);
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
        output_.Samples(block_);
        block_.clear();
    }
}

std::uint64_t ConditionedDataBytes(std::string_view text, const KeyingSettings &settings,
                                   const BandConditions &conditions)
{
    if (!conditions.hand.Active())
        return KeyedDataBytes(text, settings);
    SampleCount count;
    HandKeying hand(settings, conditions.hand, conditions.seed, count);
    LessonKeyer keyer(settings, CountWords(text));
    keyer.Start(hand);
    for (const char c : text)
        keyer.Key(c, hand);
    keyer.Finish(hand);
    return std::uint64_t(count.samples) * 2;
}

void BandMix::Flush()
{
    if (!block_.empty())
        output_.Samples(block_);
    block_.clear();
}

} // namespace tonvera
