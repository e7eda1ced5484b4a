// The decoder against its goals, on Tonvera's own sound, each figure beside
// multimon-ng's (its CW decoder, which reads raw 16-bit sound at 22050 Hz)
// on the same samples:
// - clean machine keying at 5-60 WPM, 300-3000 Hz, both spacings, any
//   rate: 100 % of signs;
// - a hand (fist 20 %, weight 40-60 %) at 12-30 WPM, its speed drifting
//   +-15 %, at SNR 20 dB: at least 99 %;
// - 20 WPM at SNR 3 dB in 500 Hz: at least 95 %, and the SNR where the
//   copy falls to 50 %;
// - two other stations and 60 % fading at SNR 10 dB: at least 95 %;
// - faster than real time by at least 50 times, memory flat with length;
// - the timing report on machine keying: the speed within 1 %, the ratio
//   within 2 %, the weight within 1 point;
// and on sound keyed and sent through a channel of the tests' own
// (FieldSound), not the program's keyer: light weight through noise, slow
// Farnsworth spacing, below the noise (and how much is printed there), a
// stronger neighbour with the tone given, Rayleigh fading at 0.1-1 Hz, and
// the time per minute of sound beside multimon-ng's.

#include "FieldSound.h"
#include "MorseDecoder.h"
#include "RenderedSound.h"

#include "CopyCheck.h"
#include "LessonSound.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tonvera::decode {
namespace {

constexpr const char *kText = "CQ CQ DE R3ABC R3ABC K  THE QUICK BROWN FOX JUMPS OVER THE LAZY "
                              "DOG 1234567890";
constexpr const char *kShortText = "PARIS R3ABC 73";
constexpr int kMultimonRate = 22050;

KeyingSettings Keying(int wpm, int tone, int rate, Spacing spacing = Spacing::Standard)
{
    KeyingSettings keying;
    keying.wpm = wpm;
    keying.toneFrequency = tone;
    keying.sampleRate = rate;
    keying.spacing = spacing;
    return keying;
}

std::string Decode(const std::vector<std::int16_t> &samples, double rate,
                   std::optional<double> tone = {})
{
    std::string text;
    MorseDecoder decoder(rate, {SignTable::Window, Script::Latin},
                         [&](std::string_view read) { text += read; });
    if (tone)
        decoder.HoldTone(*tone);
    decoder.Push(samples);
    decoder.Finish();
    return text;
}

bool HaveMultimon()
{
    return std::system("command -v multimon-ng > /dev/null 2>&1") == 0;
}

// multimon-ng's copy of samples at 22050 Hz, a second of silence after
// them so that it finishes the last sign.
std::string MultimonCopy(std::vector<std::int16_t> samples, double *seconds = nullptr)
{
    samples.resize(samples.size() + kMultimonRate, 0);
    const std::filesystem::path raw = std::filesystem::temp_directory_path() /
                                      ("tonvera-decode-" + std::to_string(getpid()) + ".raw");
    std::ofstream(raw, std::ios::binary)
        .write(reinterpret_cast<const char *>(samples.data()),
               std::streamsize(samples.size() * sizeof samples[0]));
    const std::string command =
        "timeout 120 multimon-ng -q -a MORSE_CW -t raw '" + raw.string() + "' 2>/dev/null";
    std::string copy;
    const auto start = std::chrono::steady_clock::now();
    if (std::FILE *pipe = ::popen(command.c_str(), "r")) {
        char chunk[4096];
        for (std::size_t count; (count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            copy.append(chunk, count);
        ::pclose(pipe);
    }
    if (seconds)
        *seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove(raw);
    copy.erase(std::remove(copy.begin(), copy.end(), '\n'), copy.end());
    return copy;
}

// Signs read right over signs sent, over a set of renderings.
struct Score {
    double errors = 0, signs = 0;
    void Add(std::string_view sent, std::string_view copied)
    {
        const CopyCheck check = CheckCopy(sent, copied);
        errors += std::min(check.errors, check.signs);
        signs += check.signs;
    }
    double Percent() const { return signs > 0 ? 100 * (1 - errors / signs) : 0; }
};

struct Scores {
    Score ours, multimon;
};

// Both decoders on the same rendering; multimon-ng only at its rate.
void ScoreBoth(Scores &scores, std::string_view text, const KeyingSettings &keying,
               const BandConditions &band, bool multimon)
{
    const std::vector<std::int16_t> samples = RenderedSound(text, keying, band);
    scores.ours.Add(text, Decode(samples, keying.sampleRate));
    if (multimon && keying.sampleRate == kMultimonRate)
        scores.multimon.Add(text, MultimonCopy(samples));
}

void Report(benchmark::State &state, const Scores &scores, bool multimon)
{
    state.counters["ours_pct"] = scores.ours.Percent();
    if (multimon)
        state.counters["multimon_pct"] = scores.multimon.Percent();
}

void BM_CleanKeying(benchmark::State &state)
{
    const bool multimon = HaveMultimon();
    Scores scores;
    for (auto _ : state)
        for (const int wpm : {5, 12, 20, 35, 60})
            for (const int tone : {300, 800, 3000})
                for (const Spacing spacing : {Spacing::Standard, Spacing::Classic})
                    for (const int rate : {11025, 22050, 44100})
                        ScoreBoth(scores, kShortText, Keying(wpm, tone, rate, spacing), {},
                                  multimon);
    Report(state, scores, multimon);
}
BENCHMARK(BM_CleanKeying)->Iterations(1)->Unit(benchmark::kSecond);

void BM_HandDrifting(benchmark::State &state)
{
    const bool multimon = HaveMultimon();
    Scores scores;
    for (auto _ : state)
        for (const int wpm : {12, 20, 30})
            for (const double weight : {0.4, 0.5, 0.6}) {
                BandConditions band;
                band.snrDb = 20;
                band.hand = {0.2, weight};
                band.seed = std::uint64_t(wpm * 100 + int(weight * 100));
                KeyingSettings keying = Keying(wpm, 700, kMultimonRate);
                keying.speedUp = {int(std::lround(wpm * 0.85)), int(std::lround(wpm * 1.15))};
                ScoreBoth(scores, kText, keying, band, multimon);
            }
    Report(state, scores, multimon);
}
BENCHMARK(BM_HandDrifting)->Iterations(1)->Unit(benchmark::kSecond);

BandConditions Noise(double snr, std::uint64_t seed)
{
    BandConditions band;
    band.snrDb = snr;
    band.seed = seed;
    return band;
}

void BM_NoiseAt3dB(benchmark::State &state)
{
    const bool multimon = HaveMultimon();
    Scores scores;
    for (auto _ : state)
        for (std::uint64_t seed = 1; seed <= 5; ++seed)
            ScoreBoth(scores, kText, Keying(20, 800, kMultimonRate), Noise(3, seed), multimon);
    Report(state, scores, multimon);
}
BENCHMARK(BM_NoiseAt3dB)->Iterations(1)->Unit(benchmark::kSecond);

// The SNR where the copy falls to 50 %, between the two steps it falls
// across; the lowest step when it never does.
double Half(const std::vector<std::pair<double, double>> &bySnr)
{
    for (std::size_t i = 1; i < bySnr.size(); ++i) {
        const auto [above, abovePct] = bySnr[i - 1];
        const auto [below, belowPct] = bySnr[i];
        if (abovePct >= 50 && belowPct < 50)
            return below + (above - below) * (50 - belowPct) / (abovePct - belowPct);
    }
    return bySnr.empty() || bySnr.front().second < 50 ? NAN : bySnr.back().first;
}

void BM_SnrAtHalf(benchmark::State &state)
{
    const bool multimon = HaveMultimon();
    std::vector<std::pair<double, double>> ours, theirs;
    for (auto _ : state)
        for (double snr = 15; snr >= -12; snr -= 1.5) {
            Scores scores;
            for (std::uint64_t seed = 1; seed <= 3; ++seed)
                ScoreBoth(scores, kText, Keying(20, 800, kMultimonRate), Noise(snr, seed),
                          multimon);
            ours.emplace_back(snr, scores.ours.Percent());
            theirs.emplace_back(snr, scores.multimon.Percent());
        }
    state.counters["ours_snr_at_50pct"] = Half(ours);
    if (multimon)
        state.counters["multimon_snr_at_50pct"] = Half(theirs);
}
BENCHMARK(BM_SnrAtHalf)->Iterations(1)->Unit(benchmark::kSecond);

void BM_OtherStationsAndFading(benchmark::State &state)
{
    const bool multimon = HaveMultimon();
    Scores scores;
    for (auto _ : state)
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            BandConditions band = Noise(10, seed);
            band.qrmStations = 2;
            band.qsbDepth = 0.6;
            ScoreBoth(scores, kText, Keying(20, 800, kMultimonRate), band, multimon);
        }
    Report(state, scores, multimon);
}
BENCHMARK(BM_OtherStationsAndFading)->Iterations(1)->Unit(benchmark::kSecond);

constexpr const char *kGroups = "KMRSU AEPTL WXBHQ FYZVJ OICNG DKRMU SAETL XWPQB";

// Both decoders on sound of the tests' keyer and channel at multimon-ng's
// rate; how much each printed, over the signs keyed.
struct FieldScores : Scores {
    double mostOurs = 0, mostTheirs = 0; // output over text, the largest
};

void ScoreField(FieldScores &scores, std::span<const field::Station> stations,
                const field::Channel &channel, bool multimon, std::optional<double> tone = {})
{
    const std::vector<std::int16_t> samples = field::Sound(stations, channel);
    const std::string &sent = stations.front().text;
    const std::string ours = Decode(samples, channel.rate, tone);
    scores.ours.Add(sent, ours);
    scores.mostOurs = std::max(scores.mostOurs, double(ours.size()) / double(sent.size()));
    if (multimon) {
        const std::string theirs = MultimonCopy(samples);
        scores.multimon.Add(sent, theirs);
        scores.mostTheirs =
            std::max(scores.mostTheirs, double(theirs.size()) / double(sent.size()));
    }
}

void ReportField(benchmark::State &state, const FieldScores &scores, bool multimon)
{
    Report(state, scores, multimon);
    state.counters["ours_output_x"] = scores.mostOurs;
    if (multimon)
        state.counters["multimon_output_x"] = scores.mostTheirs;
}

void BM_FieldLightWeight(benchmark::State &state)
{
    const bool multimon = HaveMultimon();
    FieldScores scores;
    for (auto _ : state)
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            const field::Station station{.text = kGroups, .wpm = 20, .weight = 0.4};
            ScoreField(scores, {&station, 1}, {double(kMultimonRate), 10, 0.5, seed}, multimon);
        }
    ReportField(state, scores, multimon);
}
BENCHMARK(BM_FieldLightWeight)->Iterations(1)->Unit(benchmark::kSecond);

void BM_FieldFarnsworth(benchmark::State &state)
{
    const bool multimon = HaveMultimon();
    FieldScores scores;
    for (auto _ : state)
        for (const auto &[wpm, overall] : {std::pair{20.0, 5.0}, {12.0, 6.0}, {10.0, 5.0}}) {
            const field::Station station{.text = kGroups, .wpm = wpm, .overallWpm = overall};
            ScoreField(scores, {&station, 1}, {double(kMultimonRate), 30, 0.5, 1}, multimon);
        }
    ReportField(state, scores, multimon);
}
BENCHMARK(BM_FieldFarnsworth)->Iterations(1)->Unit(benchmark::kSecond);

// The SNR in 500 Hz times ten, as the argument.
void BM_FieldNoise(benchmark::State &state)
{
    const bool multimon = HaveMultimon();
    FieldScores scores;
    for (auto _ : state)
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            const field::Station station{.text = kText, .wpm = 20};
            ScoreField(scores, {&station, 1},
                       {double(kMultimonRate), double(state.range(0)) / 10, 0.5, seed}, multimon);
        }
    ReportField(state, scores, multimon);
}
BENCHMARK(BM_FieldNoise)->Arg(0)->Arg(-40)->Iterations(1)->Unit(benchmark::kSecond);

// The same noise on seeds beyond those, at three rates (Tonvera alone):
// the SNR in 500 Hz times ten and the rate as the arguments.
void BM_FieldNoiseAtRates(benchmark::State &state)
{
    FieldScores scores;
    for (auto _ : state)
        for (std::uint64_t seed = 1; seed <= 18; ++seed) {
            const field::Station station{.text = kText, .wpm = 20};
            ScoreField(scores, {&station, 1},
                       {double(state.range(1)), double(state.range(0)) / 10, 0.5, seed}, false);
        }
    ReportField(state, scores, false);
}
BENCHMARK(BM_FieldNoiseAtRates)
    ->ArgsProduct({{0, -40}, {8000, 22050, 44100}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// A neighbour 6 dB stronger 80 Hz away, keyed from the start; the wanted
// tone given to Tonvera (multimon-ng has no way to be told).
void BM_FieldNeighbour(benchmark::State &state)
{
    const bool multimon = HaveMultimon();
    FieldScores scores;
    for (auto _ : state)
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            const field::Station stations[] = {
                {.text = kText, .wpm = 20, .hz = 700},
                {.text = "VVV DE UA9XYZ UA9XYZ TEST TEST QRZ QRZ 73 TU",
                 .wpm = 24,
                 .hz = 780,
                 .level = 2}};
            ScoreField(scores, stations, {double(kMultimonRate), 20, 0.5, seed}, multimon, 700);
        }
    ReportField(state, scores, multimon);
}
BENCHMARK(BM_FieldNeighbour)->Iterations(1)->Unit(benchmark::kSecond);

// Rayleigh fading at the argument's tenths of a hertz, SNR 20 dB.
void BM_FieldFading(benchmark::State &state)
{
    const bool multimon = HaveMultimon();
    FieldScores scores;
    for (auto _ : state)
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            const field::Station station{
                .text = kText, .wpm = 20, .fadeHz = double(state.range(0)) / 10};
            ScoreField(scores, {&station, 1}, {double(kMultimonRate), 20, 0.5, seed}, multimon);
        }
    ReportField(state, scores, multimon);
}
BENCHMARK(BM_FieldFading)->Arg(1)->Arg(3)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

// Milliseconds each decoder takes per minute of sound: ten minutes at 22050 Hz
// through noise, multimon-ng's including its start.
void BM_TimePerMinute(benchmark::State &state)
{
    const bool multimon = HaveMultimon();
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += std::string(kText) + " ";
    const field::Station station{.text = text, .wpm = 20};
    const std::vector<std::int16_t> samples =
        field::Sound({&station, 1}, {double(kMultimonRate), 10, 0.5, 1});
    const double minutes = double(samples.size()) / kMultimonRate / 60;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Decode(samples, kMultimonRate));
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (multimon)
            MultimonCopy(samples, &theirs);
    }
    const double runs = double(state.iterations());
    state.counters["ours_ms_per_min"] = 1000 * ours / runs / minutes;
    if (multimon)
        state.counters["multimon_ms_per_min"] = 1000 * theirs / runs / minutes;
}
BENCHMARK(BM_TimePerMinute)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

void BM_DecodeSpeed(benchmark::State &state)
{
    const KeyingSettings keying = Keying(20, 800, 44100);
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += std::string(kText) + " ";
    const std::vector<std::int16_t> samples = RenderedSound(text, keying, Noise(10, 1));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Decode(samples, keying.sampleRate));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double audioSeconds = double(samples.size()) / keying.sampleRate;
    state.counters["audio_s"] = audioSeconds;
    state.counters["times_real_time"] = audioSeconds * double(state.iterations()) / seconds;
}
BENCHMARK(BM_DecodeSpeed)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keys and decodes minutes of sound block by block in a child process, so
// its peak resident memory is the run's alone and no sound is ever held whole.
void BM_PeakMemory(benchmark::State &state)
{
    long peakKiB = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            const KeyingSettings keying = Keying(20, 800, 44100);
            MorseDecoder decoder(keying.sampleRate, {}, [](std::string_view) {});
            // The mix hands on its samples in blocks, straight to the decoder.
            class ToDecoder final : public SoundSink {
            public:
                explicit ToDecoder(MorseDecoder &decoder) : decoder_(decoder) {}
                void Tone(const KeyedTone &tone) override { Samples(tone.samples); }
                void Pause(std::int64_t count) override
                {
                    Samples(std::vector<std::int16_t>(std::size_t(count)));
                }
                void Samples(std::span<const std::int16_t> block) override { decoder_.Push(block); }

            private:
                MorseDecoder &decoder_;
            } sink(decoder);
            std::string text;
            // The text lasts about 48 s at 20 WPM.
            for (std::int64_t i = 0; i < state.range(0); ++i)
                text += std::string(kText) + " ";
            SoundLesson(text, keying, Noise(10, 1), sink);
            decoder.Finish();
            _exit(0);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the decoding child failed");
        peakKiB = usage.ru_maxrss;
    }
    state.counters["texts"] = double(state.range(0));
    state.counters["peak_rss_KiB"] = double(peakKiB);
}
BENCHMARK(BM_PeakMemory)->Arg(1)->Arg(25)->Iterations(1)->Unit(benchmark::kMillisecond);

// The largest errors of the timing report on machine keying at every speed.
void BM_TimingReport(benchmark::State &state)
{
    double wpmError = 0, ratioError = 0, weightError = 0;
    for (auto _ : state)
        for (const int wpm : {5, 10, 15, 20, 25, 30, 40, 50, 60})
            for (const double weight : {0.5, 0.6}) {
                BandConditions band;
                band.hand.weight = weight;
                const KeyingSettings keying = Keying(wpm, 700, 44100);
                MorseDecoder decoder(keying.sampleRate, {}, [](std::string_view) {});
                decoder.Push(RenderedSound(kText, keying, band));
                decoder.Finish();
                const TimingSummary timing = decoder.Timing().Summary();
                wpmError = std::max(wpmError, 100 * std::abs(timing.wpm / wpm - 1));
                ratioError = std::max(ratioError, 100 * std::abs(timing.ratio / 3 - 1));
                weightError = std::max(weightError, 100 * std::abs(timing.weight - weight));
            }
    state.counters["wpm_error_pct"] = wpmError;
    state.counters["ratio_error_pct"] = ratioError;
    state.counters["weight_error_points"] = weightError;
}
BENCHMARK(BM_TimingReport)->Iterations(1)->Unit(benchmark::kSecond);

// The goals as a table once every benchmark has run.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // With repetitions, the mean stands for them (not the median or
            // the spread, given after it under the same name).
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean")
                continue;
            for (const auto &[name, counter] : run.counters)
                figures_[run.run_name.function_name +
                         (run.run_name.args.empty() ? "" : "/" + run.run_name.args)][name] =
                    counter.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-58s %10s %12s  %s\n", "goal", "Tonvera", "multimon-ng", "goal");
        Row("clean, 5-60 WPM, 300-3000 Hz, both spacings, any rate (%)", "BM_CleanKeying",
            "ours_pct", "multimon_pct", "100");
        Row("hand 20 %, weight 40-60 %, 12-30 WPM +-15 %, SNR 20 (%)", "BM_HandDrifting",
            "ours_pct", "multimon_pct", ">= 99");
        Row("20 WPM, SNR 3 dB in 500 Hz (%)", "BM_NoiseAt3dB", "ours_pct", "multimon_pct", ">= 95");
        Row("SNR where the copy falls to 50 % (dB)", "BM_SnrAtHalf", "ours_snr_at_50pct",
            "multimon_snr_at_50pct", "lower is better");
        Row("2 other stations, 60 % fading, SNR 10 dB (%)", "BM_OtherStationsAndFading", "ours_pct",
            "multimon_pct", ">= 95");
        Row("speed (times real time, one core)", "BM_DecodeSpeed", "times_real_time", "", ">= 50");
        const double shortRun = Figure("BM_PeakMemory/1", "peak_rss_KiB");
        const double longRun = Figure("BM_PeakMemory/25", "peak_rss_KiB");
        std::printf("%-58s %10.0f %12s  %s\n", "peak memory, 20 min - 48 s of sound (KiB)",
                    longRun - shortRun, "", "flat");
        Row("timing: largest speed error (%)", "BM_TimingReport", "wpm_error_pct", "", "<= 1");
        Row("timing: largest ratio error (%)", "BM_TimingReport", "ratio_error_pct", "", "<= 2");
        Row("timing: largest weight error (points)", "BM_TimingReport", "weight_error_points", "",
            "<= 1");
        std::printf("\non sound of the tests' own keyer and channel, at 22050 Hz:\n");
        Row("light weight 40 %, 20 WPM, SNR 10 dB (%)", "BM_FieldLightWeight", "ours_pct",
            "multimon_pct", ">= 95");
        Row("Farnsworth 20/5, 12/6, 10/5 WPM (%)", "BM_FieldFarnsworth", "ours_pct", "multimon_pct",
            ">= 95");
        Row("20 WPM, SNR 0 dB in 500 Hz (%)", "BM_FieldNoise/0", "ours_pct", "multimon_pct",
            ">= 95");
        Row("20 WPM, SNR -4 dB in 500 Hz (%)", "BM_FieldNoise/-40", "ours_pct", "multimon_pct",
            ">= 50");
        Row("  output at -4 dB, the most, over the text (times)", "BM_FieldNoise/-40",
            "ours_output_x", "multimon_output_x", "<= 1.5");
        for (const char *rate : {"8000", "22050", "44100"}) {
            const std::string at = std::string("/") + rate;
            const std::string zero = "  0 dB, seeds 1-18, " + std::string(rate) + " Hz (%)";
            const std::string minus4 = "  -4 dB, seeds 1-18, " + std::string(rate) + " Hz (%)";
            const std::string output =
                "  output at -4 dB, " + std::string(rate) + " Hz, the most (times)";
            Row(zero.c_str(), "BM_FieldNoiseAtRates/0" + at, "ours_pct", "", ">= 95");
            Row(minus4.c_str(), "BM_FieldNoiseAtRates/-40" + at, "ours_pct", "", ">= 50");
            Row(output.c_str(), "BM_FieldNoiseAtRates/-40" + at, "ours_output_x", "", "<= 1.5");
        }
        Row("a neighbour +6 dB 80 Hz away, the tone given (%)", "BM_FieldNeighbour", "ours_pct",
            "multimon_pct", ">= 90");
        Row("Rayleigh fading 0.1 Hz, SNR 20 dB (%)", "BM_FieldFading/1", "ours_pct", "multimon_pct",
            ">= 77");
        Row("Rayleigh fading 0.3 Hz, SNR 20 dB (%)", "BM_FieldFading/3", "ours_pct", "multimon_pct",
            ">= 68");
        Row("Rayleigh fading 1 Hz, SNR 20 dB (%)", "BM_FieldFading/10", "ours_pct", "multimon_pct",
            ">= 40");
        Row("time per minute of sound (ms)", "BM_TimePerMinute", "ours_ms_per_min",
            "multimon_ms_per_min", "<= multimon-ng's");
    }

private:
    double Figure(const std::string &benchmark, const std::string &counter) const
    {
        const auto found = figures_.find(benchmark);
        if (found == figures_.end() || !found->second.count(counter))
            return NAN;
        return found->second.at(counter);
    }
    void Row(const char *goal, const std::string &benchmark, const std::string &ours,
             const std::string &theirs, const char *target) const
    {
        const double theirFigure = theirs.empty() ? NAN : Figure(benchmark, theirs);
        char their[32] = "-";
        if (!std::isnan(theirFigure))
            std::snprintf(their, sizeof their, "%.1f", theirFigure);
        std::printf("%-58s %10.1f %12s  %s\n", goal, Figure(benchmark, ours), their, target);
    }

    std::map<std::string, std::map<std::string, double>> figures_;
};

} // namespace
} // namespace tonvera::decode

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    tonvera::decode::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
