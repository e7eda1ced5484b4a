// How long checking a copy takes, from a lesson to far beyond one: an hour
// at 40 WPM (2,500 groups of five) copied well and copied as noise, one
// group of 40,000 signs, and a million signs on each side. Each must finish
// well under a second; the peak resident memory is printed beside it.

#include "CopyCheck.h"
#include "KochOrder.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <sys/resource.h>

namespace {

using tonvera::CheckCopy;

std::string Groups(std::size_t groups, std::size_t size, std::mt19937 &random)
{
    const std::string_view signs = tonvera::KochOrder(true);
    std::string text;
    for (std::size_t g = 0; g < groups; ++g) {
        for (std::size_t s = 0; s < size; ++s)
            text += signs[random() % signs.size()];
        text += "  ";
    }
    return text;
}

// Every twentieth sign wrong, dropped or doubled, and a blank moved now and then.
std::string CopiedWell(const std::string &sent, std::mt19937 &random)
{
    std::string copied;
    for (const char c : sent) {
        switch (random() % 80) {
        case 0:
            copied += 'E';
            break;
        case 1:
            break;
        case 2:
            copied.append(2, c);
            break;
        case 3:
            copied += c == ' ' ? "" : " ";
            copied += c;
            break;
        default:
            copied += c;
        }
    }
    return copied;
}

void SetPeakMemory(benchmark::State &state)
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_CheckHourLesson(benchmark::State &state)
{
    std::mt19937 random(40);
    const std::string sent = Groups(2500, 5, random);
    const std::string copied = state.range(0) ? CopiedWell(sent, random) : Groups(2500, 5, random);
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckCopy(sent, copied).errors);
    SetPeakMemory(state);
    state.SetLabel(state.range(0) ? "copied well" : "copied as noise");
}
BENCHMARK(BM_CheckHourLesson)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_CheckOneLongGroup(benchmark::State &state)
{
    std::mt19937 random(41);
    const auto signs = std::size_t(state.range(0));
    const std::string sent = Groups(1, signs, random);
    const std::string copied = Groups(1, signs, random);
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckCopy(sent, copied).errors);
    SetPeakMemory(state);
}
BENCHMARK(BM_CheckOneLongGroup)->Arg(40000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
