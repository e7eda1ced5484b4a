// How long a lesson of an hour takes to fill, whatever it is filled with:
// code groups, a word list with a word of 10,000 or 1,000,000 letters (cut,
// or measured to be left out), contacts, and code groups on a speed ramp,
// which fills the lesson a dozen times over. Goal: each well under a second
// per hour of lesson, and no slower with a longer word.

#include "LessonBuilder.h"
#include "QsoText.h"
#include "WordList.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tonvera;

constexpr double kHour = 3600;

KeyingSettings TwentyWpm()
{
    KeyingSettings settings;
    settings.sampleRate = 11025;
    settings.wpm = 20;
    return settings;
}

void FillAnHour(benchmark::State &state, const NextGroup &next, SpeedRamp ramp = {})
{
    std::size_t signs = 0;
    KeyingSettings settings = TwentyWpm();
    settings.speedUp = ramp;
    for (auto _ : state) {
        RandomSource random(1);
        const std::string lesson = BuildTimedGroups(next, kHour, settings, std::ref(random));
        signs = lesson.size();
        benchmark::DoNotOptimize(lesson.data());
    }
    state.counters["lesson_bytes"] = double(signs);
}

void BM_HourOfCodeGroups(benchmark::State &state)
{
    FillAnHour(state, RandomSignGroups("KMURESNAPTLWI", {5, 5}));
}
BENCHMARK(BM_HourOfCodeGroups)->Unit(benchmark::kMillisecond);

// Every draw one word of range(0) letters: each is cut to what is left.
void BM_HourOfOneLongWord(benchmark::State &state)
{
    FillAnHour(state, WordGroups({std::string(std::size_t(state.range(0)), 'A')}));
}
BENCHMARK(BM_HourOfOneLongWord)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_HourOfContacts(benchmark::State &state)
{
    FillAnHour(state,
               [](const RandomIndex &draw) { return BuildQso(QsoLanguage::English, false, draw); });
}
BENCHMARK(BM_HourOfContacts)->Unit(benchmark::kMillisecond);

void BM_HourOfCodeGroupsOnASpeedRamp(benchmark::State &state)
{
    FillAnHour(state, RandomSignGroups("KMURESNAPTLWI", {5, 5}), {15, 30});
}
BENCHMARK(BM_HourOfCodeGroupsOnASpeedRamp)->Unit(benchmark::kMillisecond);

// A word list with one word far longer than the hour, measured to be left out.
void BM_WordsThatFitAnHour(benchmark::State &state)
{
    std::vector<std::string> words = {"CQ", "TEST", std::string(std::size_t(state.range(0)), 'A')};
    for (auto _ : state)
        benchmark::DoNotOptimize(GroupsThatFit(words, kHour, TwentyWpm()).size());
}
BENCHMARK(BM_WordsThatFitAnHour)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
