// How soon the sidetone is heard after the key goes down: the key read at
// the next block of the keying loop, the block handed to the sound server,
// whose latency then says when the key's first sample is heard; printed
// beside the latency the server reports. Through the stand-in sound library
// (real time, a device 50 ms behind the stream), or with
// TONVERA_REAL_SOUND=1 through the system's sound (a null sink will do).

#include "AudioOutput.h"
#include "KeyingLoop.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

using namespace tonvera;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A straight key that goes down at a moment set beforehand, 30 ms long.
class TimedKey : public keyinput::KeySource {
public:
    explicit TimedKey(Clock::time_point down) : down_(down) {}
    bool Read(std::vector<keyer::ContactChange> &changes) override
    {
        const auto now = Clock::now();
        if (!pressed_ && now >= down_) {
            pressed_ = true;
            changes.push_back({keyer::Contact::Straight, true});
        } else if (pressed_ && !released_ && now >= down_ + 30ms) {
            released_ = true;
            changes.push_back({keyer::Contact::Straight, false});
        }
        return !released_;
    }

private:
    Clock::time_point down_;
    bool pressed_ = false, released_ = false;
};

void SidetoneHeardAfterTheKey(benchmark::State &state)
{
    keyinput::KeyingLoopSettings settings;
    settings.mode = keyer::KeyerMode::Straight;
    AudioOutput sound(settings.sampleRate, "sidetone", keyinput::kSidetoneBufferSeconds);
    double reported = 0;
    int step = 0;
    for (auto _ : state) {
        // The key goes down at a moment the loop does not know, a little
        // later each time across a block.
        const auto down = Clock::now() + 100ms + std::chrono::microseconds(370 * (step++ % 11));
        TimedKey key(down);
        std::int64_t downAt = -1;
        double heard = -1;
        keyinput::KeyingLoop loop(key, settings, &sound, [&](keyer::KeyChange change) {
            if (change.down && downAt < 0)
                downAt = change.at;
        });
        loop.Run([&](std::int64_t now) {
            // Called before each block: the blocks before are written.
            if (downAt >= 0 && heard < 0 && now > downAt) {
                const auto latency = sound.Latency();
                reported += std::chrono::duration<double>(latency).count();
                const double behind = double(now - downAt) / settings.sampleRate;
                heard =
                    std::chrono::duration<double>(Clock::now() - down + latency).count() - behind;
            }
            return true;
        });
        state.SetIterationTime(heard);
    }
    state.counters["server_latency_ms"] = 1000 * reported / double(state.iterations());
}
BENCHMARK(SidetoneHeardAfterTheKey)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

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
