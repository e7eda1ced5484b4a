#include "PileupSound.h"

#include "BandMix.h"
#include "Fading.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <span>

namespace tonvera {

namespace {

// Each caller keyed in its voice after its delay, at its strength times the
// gain for each sample that gain gives it (none: its strength alone).
DrillSound::Keyed Mixed(const std::vector<Caller> &callers, const KeyingSettings &settings,
                        const std::function<std::function<double()>(const Caller &)> &gainOf)
{
    std::vector<double> mix;
    std::int64_t lastToneEnd = 0;
    for (const Caller &caller : callers) {
        KeyingSettings voice = settings;
        voice.toneFrequency = settings.toneFrequency + caller.pitchOffsetHz;
        voice.wpm = std::clamp(
            int(std::lround(settings.CharacterWpm() * caller.speedPercent / 100)), 5, 60);
        voice.effectiveWpm = 0;
        const DrillSound::Keyed keyed =
            DrillSound::Key((caller.de ? "DE " : "") + caller.call, voice);
        const auto delay =
            std::size_t(std::int64_t(caller.startMs + caller.joinMs) * settings.sampleRate / 1000);
        mix.resize(std::max(mix.size(), delay + keyed.samples.size()));
        const std::function<double()> gain = gainOf ? gainOf(caller) : nullptr;
        for (std::size_t i = 0; i < keyed.samples.size(); ++i)
            mix[delay + i] +=
                keyed.samples[i] * caller.strengthPercent / 100.0 * (gain ? gain() : 1.0);
        lastToneEnd = std::max(lastToneEnd, std::int64_t(delay) + keyed.lastToneEnd);
    }
    DrillSound::Keyed item;
    item.lastToneEnd = lastToneEnd;
    for (const double sample : mix)
        item.samples.push_back(std::int16_t(std::clamp(std::lround(sample), -32767L, 32767L)));
    return item;
}

} // namespace

DrillSound::Keyed Mix(const std::vector<Caller> &callers, const KeyingSettings &settings)
{
    return Mixed(callers, settings, nullptr);
}

DrillSound::Keyed MixFading(const std::vector<Caller> &callers, const KeyingSettings &settings,
                            double depth, double periodS, std::uint64_t seed)
{
    if (depth <= 0)
        return Mix(callers, settings);
    return Mixed(callers, settings, [&](const Caller &caller) -> std::function<double()> {
        auto fading = std::make_shared<Fading>(depth, periodS, settings.sampleRate,
                                               seed ^ std::hash<std::string>{}(caller.call));
        return [fading] { return fading->Next(); };
    });
}

DrillSound::Keyed Over(DrillSound::Keyed top, const DrillSound::Keyed &under)
{
    top.samples.resize(std::max(top.samples.size(), under.samples.size()));
    for (std::size_t i = 0; i < under.samples.size(); ++i)
        top.samples[i] =
            std::int16_t(std::clamp(int(top.samples[i]) + under.samples[i], -32767, 32767));
    top.lastToneEnd = std::max(top.lastToneEnd, under.lastToneEnd);
    return top;
}

DrillSound::Keyed OnTheBand(DrillSound::Keyed item, const KeyingSettings &settings,
                            const BandConditions &conditions, std::uint64_t &round)
{
    if (!conditions.AddsSound() && conditions.qsbDepth == 0)
        return item;
    BandConditions thisRound = conditions;
    thisRound.seed = conditions.seed + round++; // new noise each round
    // The mix hands on every sample it makes as blocks of samples.
    class Heard final : public SoundSink {
    public:
        void Tone(const KeyedTone &tone) override { Samples(tone.samples); }
        void Pause(std::int64_t count) override
        {
            samples.resize(samples.size() + std::size_t(count));
        }
        void Samples(std::span<const std::int16_t> block) override
        {
            samples.insert(samples.end(), block.begin(), block.end());
        }

        std::vector<std::int16_t> samples;
    } heard;
    BandMix band(settings, thisRound, heard);
    band.Tone(KeyedTone{0, ToneKind::Dot, std::move(item.samples)});
    band.Flush();
    return {std::move(heard.samples), item.lastToneEnd};
}

DrillTime PileupOnTheBand::Call(const std::vector<Caller> &callers)
{
    return sound_.Play(OnTheBand(Mix(callers, settings_), settings_, conditions_, round_)).lastEnd;
}

void PileupOnTheBand::Report(const Caller &station)
{
    sound_.Play(OnTheBand(Mix({station}, settings_), settings_, conditions_, round_));
}

} // namespace tonvera
