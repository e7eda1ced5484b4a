// How fast a practice text becomes a WAV file, measured against the floor of
// writing the same number of bytes to a new file in the same folder, and how
// much memory a run takes for a short and a hundredfold longer text.
//
// Run from the folder the files should go to (they are removed afterwards):
//   build/benchmarks/tonvera_benchmarks

#include "CodeGroups.h"
#include "Keying.h"
#include "LessonKeyer.h"
#include "LessonSound.h"
#include "MorseWaveWriter.h"
#include "WaveSink.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace tonvera;

const std::filesystem::path kRenderFile = "tonvera-bench-render.wav";
const std::filesystem::path kFloorFile = "tonvera-bench-floor.wav";

// 100 groups of 10 Cyrillic letters and digits: a full practice text.
std::string PracticeText(int groups)
{
    RandomSource random(2026);
    return BuildCodeGroups(kDigitsAndLetters, false, groups, 10, std::ref(random));
}

std::uintmax_t RenderedBytes()
{
    static const std::uintmax_t bytes = [] {
        RenderText(PracticeText(100), kRenderFile, {});
        return std::filesystem::file_size(kRenderFile);
    }();
    return bytes;
}

void SetSoundCounters(benchmark::State &state, std::uintmax_t bytes)
{
    const double audioSeconds = double(bytes - kWaveHeaderBytes) / (2.0 * 44100);
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.counters["audio_s"] = audioSeconds;
    state.counters["audio_s_per_s"] =
        benchmark::Counter(audioSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderPracticeText(benchmark::State &state)
{
    const std::string text = PracticeText(100);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(kRenderFile); // like the floor, write a new file
        state.ResumeTiming();
        RenderText(text, kRenderFile, {});
    }
    SetSoundCounters(state, RenderedBytes());
    std::filesystem::remove(kRenderFile);
}
BENCHMARK(BM_RenderPracticeText)->Unit(benchmark::kMillisecond)->UseRealTime();

// The command line's sound options on the same text, keyed as render keys
// them (the length counted first, then the sound into a WAV stream); each
// keeps its tones precomputed, so its time per second of sound stays near
// the default's. A rising speed from 20 to 20 WPM keys what --wpm 20 keys,
// word by word, and should cost what it costs.
struct SoundOption {
    const char *name;
    KeyingSettings settings;
};
const std::vector<SoundOption> &SoundOptions()
{
    static const std::vector<SoundOption> options = [] {
        KeyingSettings wpm, standard, ramp, farnsworth, wpm20, speedUp;
        wpm.wpm = 25;
        wpm20.wpm = 20;
        speedUp.speedUp = {20, 20};
        standard.spacing = Spacing::Standard;
        ramp.rampMs = 5;
        farnsworth.wpm = 20;
        farnsworth.effectiveWpm = 10;
        return std::vector<SoundOption>{{"default", {}},
                                        {"wpm_25", wpm},
                                        {"spacing_standard", standard},
                                        {"ramp_5", ramp},
                                        {"farnsworth_20_10", farnsworth},
                                        {"wpm_20", wpm20},
                                        {"speed_up_20_20", speedUp}};
    }();
    return options;
}

void BM_RenderWithOptions(benchmark::State &state)
{
    const SoundOption &option = SoundOptions()[std::size_t(state.range(0))];
    state.SetLabel(option.name);
    const std::string text = PracticeText(100);
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(kRenderFile);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const int fd = ::open(kRenderFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        WaveSink sink(fd, kRenderFile, option.settings.sampleRate,
                      KeyedDataBytes(text, option.settings));
        SoundLesson(text, option.settings, {}, sink);
        sink.Flush();
        ::close(fd);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double audioSeconds =
        double(std::filesystem::file_size(kRenderFile) - kWaveHeaderBytes) / (2.0 * 44100);
    state.counters["ms_per_audio_s"] = seconds * 1e3 / double(state.iterations()) / audioSeconds;
    std::filesystem::remove(kRenderFile);
}
BENCHMARK(BM_RenderWithOptions)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteFloor(benchmark::State &state)
{
    const std::uintmax_t total = RenderedBytes();
    std::vector<char> block(1 << 20, 1);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(kFloorFile);
        state.ResumeTiming();
        std::FILE *file = std::fopen(kFloorFile.c_str(), "wb");
        std::setvbuf(file, nullptr, _IONBF, 0);
        for (std::uintmax_t left = total; left > 0;) {
            const std::size_t count = std::min<std::uintmax_t>(left, block.size());
            std::fwrite(block.data(), 1, count, file);
            left -= count;
        }
        std::fclose(file);
    }
    SetSoundCounters(state, total);
    std::filesystem::remove(kFloorFile);
    std::filesystem::remove(kRenderFile);
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs a program to its end and returns the seconds it took.
double TimedRun(std::vector<std::string> args)
{
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The whole tonvera-cli process, start-up included, rendering the practice
// text into a new file, against dd writing as many bytes into a new file;
// both sync their file to the disk (tonvera-cli before its rename). The two
// alternate, and which goes first swaps every pair.
void BM_WholeProcessRender(benchmark::State &state)
{
    const std::filesystem::path lesson = "tonvera-bench-lesson.txt";
    const std::string text = PracticeText(100);
    std::FILE *file = std::fopen(lesson.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    const std::string bytes = std::to_string(RenderedBytes());
    const auto cli = [&] {
        std::filesystem::remove(kRenderFile);
        return TimedRun({TONVERA_CLI, "render", "-o", kRenderFile.string(), lesson.string()});
    };
    const auto dd = [&] {
        std::filesystem::remove(kFloorFile);
        return TimedRun({"dd", "if=/dev/zero", "of=" + kFloorFile.string(), "bs=4M",
                         "count=" + bytes, "iflag=count_bytes", "conv=fsync", "status=none"});
    };
    double cliSeconds = 0, ddSeconds = 0;
    bool cliFirst = true;
    for (auto _ : state) {
        double cliTime = 0;
        if (cliFirst) {
            cliTime = cli();
            ddSeconds += dd();
        } else {
            ddSeconds += dd();
            cliTime = cli();
        }
        cliFirst = !cliFirst;
        cliSeconds += cliTime;
        state.SetIterationTime(cliTime);
    }
    state.counters["cli_ms"] = cliSeconds / double(state.iterations()) * 1e3;
    state.counters["dd_ms"] = ddSeconds / double(state.iterations()) * 1e3;
    state.counters["cli_over_dd"] = cliSeconds / ddSeconds;
    for (const auto &path : {lesson, kRenderFile, kFloorFile})
        std::filesystem::remove(path);
}
BENCHMARK(BM_WholeProcessRender)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

// Renders in a child process, so its peak resident memory is the run's alone.
void BM_PeakMemory(benchmark::State &state)
{
    const int groups = int(state.range(0)) / 12;
    long peakKiB = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            // Streamed to /dev/null, so the 4 GB of the longer text take no disk.
            const std::string text = PracticeText(groups);
            const int sink = ::open("/dev/null", O_WRONLY);
            MorseWaveWriter writer(sink, "/dev/null", {}, KeyedDataBytes(text, {}));
            for (const char c : text)
                writer.KeyCharacter(c);
            writer.Finish();
            _exit(0);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the rendering child failed");
        peakKiB = usage.ru_maxrss;
    }
    state.counters["characters"] = double(groups * 12);
    state.counters["peak_rss_KiB"] = double(peakKiB);
}
BENCHMARK(BM_PeakMemory)->Arg(1200)->Arg(120000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Prints the comparisons the single benchmarks cannot.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // With repetitions, the mean stands for the benchmark.
            if (run.run_type != Run::RT_Iteration && run.aggregate_name != "mean")
                continue;
            seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
            if (const auto peak = run.counters.find("peak_rss_KiB"); peak != run.counters.end())
                peakKiB_.push_back(peak->second.value);
            if (const auto ratio = run.counters.find("cli_over_dd"); ratio != run.counters.end())
                wholeProcessRatio_ = ratio->second.value;
            if (const auto pace = run.counters.find("ms_per_audio_s"); pace != run.counters.end())
                paceByOption_.emplace_back(run.report_label, pace->second.value);
            if (run.counters.count("ours_kbit_s"))
                compressed_.push_back(run);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (seconds_.count("BM_RenderPracticeText") && seconds_.count("BM_WriteFloor"))
            std::cout << "render / floor: "
                      << seconds_["BM_RenderPracticeText"] / seconds_["BM_WriteFloor"]
                      << " (goal: at most 1.2)\n";
        std::map<std::string, double> pace(paceByOption_.begin(), paceByOption_.end());
        for (const auto &[option, optionPace] : paceByOption_)
            if (option != "default")
                std::cout << "render time per second of sound, " << option
                          << " / default: " << optionPace / pace["default"]
                          << " (goal: at most 1.2)\n";
        if (pace.count("speed_up_20_20") && pace.count("wpm_20"))
            std::cout << "render --speed-up 20-20 / --wpm 20: "
                      << pace["speed_up_20_20"] / pace["wpm_20"] << " (goal: at most 1.1)\n";
        if (wholeProcessRatio_ > 0)
            std::cout << "whole-process tonvera-cli render / dd: " << wholeProcessRatio_
                      << " (goal: at most 1.1)\n";
        for (const Run &run : compressed_) {
            const auto counter = [&](const char *name) { return run.counters.at(name).value; };
            if (!run.counters.count("ebook2cw_kbit_s")) {
                std::cout << run.report_label << ": " << counter("ours_kbit_s")
                          << " kbit/s (ebook2cw is not installed: no comparison)\n";
                continue;
            }
            std::cout << run.report_label << ", ours / ebook2cw: size per second of sound "
                      << counter("ours_kbit_s") / counter("ebook2cw_kbit_s")
                      << ", encoding time per second of sound "
                      << counter("ours_s_per_hour") / counter("ebook2cw_s_per_hour")
                      << " (goal: at most 1 each)\n";
        }
        if (peakKiB_.size() == 2)
            std::cout << "peak memory, 120000 - 1200 characters: " << peakKiB_[1] - peakKiB_[0]
                      << " KiB (limit: 1024)\n";
    }

private:
    std::map<std::string, double> seconds_;
    std::vector<double> peakKiB_;
    double wholeProcessRatio_ = 0;
    std::vector<std::pair<std::string, double>> paceByOption_; // the default first
    std::vector<Run> compressed_;                              // against ebook2cw
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
