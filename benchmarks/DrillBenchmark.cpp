// How soon a drill's item is heard after the key press that asks for it:
// the sign keyed and handed to the sound server, whose latency then says
// when its first sample is heard. Through the stand-in sound library (real
// time, a device 50 ms behind the stream, as a server reports it), or with
// TONVERA_REAL_SOUND=1 through the system's sound (a null sink will do).

#include "DrillSound.h"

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
    cli::DrillSound sound(settings);
    for (auto _ : state) {
        const auto pressed = std::chrono::steady_clock::now();
        const cli::DrillSound::Heard heard = sound.Send("K", settings.wpm);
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
