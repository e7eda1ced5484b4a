// Band conditions are computed sample by sample: a lesson with noise,
// fading, two other stations and static crashes, against the real time it
// lasts (goal: at least 200 times faster).

#include "BandMix.h"
#include "CodeGroups.h"
#include "MorseKeyer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace tonvera {
namespace {

void BM_RenderWithConditions(benchmark::State &state)
{
    RandomSource random(1);
    const std::string text = BuildCodeGroups(kDigitsAndLetters, false, 100, 10, std::ref(random));
    KeyingSettings settings;
    BandConditions conditions;
    conditions.snrDb = 10;
    conditions.qsbDepth = 0.5;
    conditions.qrmStations = 2;
    conditions.qrn = true;
    conditions.seed = 7;
    std::FILE *sink = std::fopen("/dev/null", "wb");
    std::uint64_t samples = 0;
    double seconds = 0;
    for (auto _ : state) {
        samples = 0;
        const auto start = std::chrono::steady_clock::now();
        BandMix mix(settings, conditions, [&](std::span<const std::int16_t> block) {
            samples += block.size();
            std::fwrite(block.data(), sizeof block[0], block.size(), sink);
        });
        MorseKeyer keyer(settings);
        keyer.Start(mix);
        for (const char c : text)
            keyer.Key(c, mix);
        keyer.Finish(mix);
        mix.Flush();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::fclose(sink);
    const double audioSeconds = double(samples) / settings.sampleRate;
    state.counters["audio_s"] = audioSeconds;
    state.counters["times_real_time"] = audioSeconds * double(state.iterations()) / seconds;
}
BENCHMARK(BM_RenderWithConditions)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tonvera
