// Band conditions are computed sample by sample: a lesson with noise,
// fading, two other stations and static crashes, against the real time it
// lasts (goal: at least 200 times faster).

#include "CodeGroups.h"
#include "LessonSound.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace tonvera {
namespace {

// Writes the mixed samples to a file and counts them.
class CountedFile final : public SoundSink {
public:
    explicit CountedFile(std::FILE *file) : file_(file) {}
    void Tone(const KeyedTone &tone) override { Samples(tone.samples); }
    void Pause(std::int64_t count) override
    {
        for (; count > 0; --count)
            Samples(std::span<const std::int16_t>(&kSilence, 1));
    }
    void Samples(std::span<const std::int16_t> block) override
    {
        samples += block.size();
        std::fwrite(block.data(), sizeof block[0], block.size(), file_);
    }

    std::uint64_t samples = 0;

private:
    static constexpr std::int16_t kSilence = 0;
    std::FILE *file_;
};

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
        const auto start = std::chrono::steady_clock::now();
        CountedFile file(sink);
        SoundLesson(text, settings, conditions, file);
        samples = file.samples;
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
