// How soon a drill's item is heard after the key press that asks for it:
// the sign keyed and handed to the sound server, whose latency then says
// when its first sample is heard. Through the stand-in sound library (real
// time, a device 50 ms behind the stream, as a server reports it), or with
// TONVERA_REAL_SOUND=1 through the system's sound (a null sink will do).
// And how much faster than real time a pile-up's round is mixed with the
// band's conditions over it: it must keep well ahead of the sound on a
// loaded machine.

#include "DrillSound.h"
#include "PileupSound.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

using namespace tonvera;
using namespace std::chrono_literals;

void DrillSignHeardAfterTheKey(benchmark::State &state)
{
    KeyingSettings settings;
    settings.wpm = 20;
    settings.spacing = Spacing::Standard;
    settings.rampMs = 5;
    settings.toneFrequency = 700;
    DrillSound sound(settings);
    for (auto _ : state) {
        const auto pressed = std::chrono::steady_clock::now();
        const DrillSound::Heard heard = sound.Send("K", settings.wpm);
        state.SetIterationTime(std::chrono::duration<double>(heard.first - pressed).count());
        // The learner hears the sign out and answers before asking for the
        // next one.
        std::this_thread::sleep_until(heard.lastEnd + 200ms);
    }
}
BENCHMARK(DrillSignHeardAfterTheKey)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Eight stations at 25 WPM, "DE" and a call of six, in noise, fading,
// static crashes and two other stations.
void PileupRoundMixedOnTheBand(benchmark::State &state)
{
    KeyingSettings settings;
    settings.wpm = 25;
    settings.spacing = Spacing::Standard;
    settings.rampMs = 5;
    settings.toneFrequency = 700;
    BandConditions conditions;
    conditions.snrDb = 6;
    conditions.qsbDepth = 0.5;
    conditions.qrn = true;
    conditions.qrmStations = 2;
    std::vector<Caller> callers;
    for (int i = 0; i < 8; ++i)
        callers.push_back({"DL" + std::to_string(i) + "ABC", -300 + 80 * i, 80 + 5 * i, 30 + 10 * i,
                           i % 2 == 0, 70 * i, 0});
    std::uint64_t round = 0;
    double seconds = 0;
    for (auto _ : state) {
        const DrillSound::Keyed heard =
            OnTheBand(Mix(callers, settings), settings, conditions, round);
        seconds += double(heard.samples.size()) / settings.sampleRate;
        benchmark::DoNotOptimize(heard.samples.data());
    }
    // Seconds of sound mixed each second: the headroom over real time.
    state.counters["x_real_time"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(PileupRoundMixedOnTheBand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The library is found when the program starts: start again with it.
    const char *path = std::getenv("LD_LIBRARY_PATH");
    if (!std::getenv("TONVERA_REAL_SOUND") && (!path || std::strcmp(path, FAKE_PULSE_DIR) != 0)) {
        ::setenv("LD_LIBRARY_PATH", FAKE_PULSE_DIR, 1);
        ::execv("/proc/self/exe", argv);
        return 127;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
