// How soon the trainer's lesson player answers: from Start to the first
// sample handed to the sound server (goal: 100 ms, the first tone heard
// that much later than the server's latency), and from Stop to the stream
// closed, which silences it (goal: 50 ms), stopped while the lesson plays
// in real time. Through the stand-in sound library of the tests, which
// notes when the first sample comes and when the stream is closed.

#include "LessonPlayer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace tonvera;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::filesystem::path kStarted =
    std::filesystem::temp_directory_path() / ("tonvera-bench-start-" + std::to_string(::getpid()));
const std::filesystem::path kClosed =
    std::filesystem::temp_directory_path() / ("tonvera-bench-closed-" + std::to_string(::getpid()));

// The moment the stand-in noted in path, once it has.
Clock::time_point Noted(const std::filesystem::path &path)
{
    long long ns = 0;
    while (!(std::ifstream(path) >> ns))
        std::this_thread::sleep_for(100us);
    std::filesystem::remove(path);
    return Clock::time_point(std::chrono::nanoseconds(ns));
}

// A lesson of a minute at 20 WPM, Farnsworth 10, as a course's first.
struct Lesson {
    KeyingSettings sound;
    std::string text;
    Lesson()
    {
        sound.wpm = 20;
        sound.effectiveWpm = 10;
        sound.spacing = Spacing::Standard;
        sound.rampMs = 5;
        sound.toneFrequency = 700;
        for (int i = 0; i < 10; ++i)
            text += "\xCA\xCC\xCA\xCC\xCA "; // КМКМК
    }
};

void LessonStartToFirstSample(benchmark::State &state)
{
    const Lesson lesson;
    trainer::LessonPlayer player;
    for (auto _ : state) {
        const auto start = Clock::now();
        player.Play({}, {}, {}, lesson.text, lesson.sound, {});
        state.SetIterationTime(std::chrono::duration<double>(Noted(kStarted) - start).count());
        player.Stop();
        Noted(kClosed);
    }
}
BENCHMARK(LessonStartToFirstSample)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void LessonStopToSilence(benchmark::State &state)
{
    const Lesson lesson;
    trainer::LessonPlayer player;
    int step = 0;
    for (auto _ : state) {
        player.Play({}, {}, {}, lesson.text, lesson.sound, {});
        Noted(kStarted);
        // Stopped at moments the player does not know, across a block.
        std::this_thread::sleep_for(700ms + std::chrono::microseconds(2300 * (step++ % 11)));
        const auto stop = Clock::now();
        player.Stop();
        state.SetIterationTime(std::chrono::duration<double>(Noted(kClosed) - stop).count());
    }
}
BENCHMARK(LessonStopToSilence)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The library is found when the program starts: start again with it.
    const char *path = std::getenv("LD_LIBRARY_PATH");
    if (!path || std::strcmp(path, FAKE_PULSE_DIR) != 0) {
        ::setenv("LD_LIBRARY_PATH", FAKE_PULSE_DIR, 1);
        ::execv("/proc/self/exe", argv);
        return 127;
    }
    ::setenv("FAKE_PULSE_START", kStarted.c_str(), 1);
    ::setenv("FAKE_PULSE_CLOSED", kClosed.c_str(), 1);
    ::unsetenv("FAKE_PULSE_SAMPLES");
    QCoreApplication application(argc, argv); // the player reports through its events
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
