// Compressed lessons against ebook2cw, another Morse tool, on the same text
// and rate: file size and encoding time of Ogg Vorbis and MP3, with the same
// character speed (40 WPM), tone (800 Hz), standard spacing and soft keying
// (ebook2cw's default rise and fall of 50 samples, about our --ramp 5 at
// 11025). Each tool runs as a whole process, the two alternating. Without
// ebook2cw (Debian package ebook2cw) only our figures are given.
//
// Where the time goes: keying the same text into a WAV file takes a few
// hundredths of a second; the rest is the encoders (LAME, libvorbis through
// libsndfile), whose cost grows with the samples, four times as many at
// 44100 as at 11025; they get blocks of 65536 samples. libsndfile ran
// LAME's slow, near-best search (twice ebook2cw's time); LAME called
// directly runs its fast one. At 44100 MP3 cannot go below MPEG-1's
// 32 kbit/s, which ebook2cw meets with a constant bitrate; ours is an
// average bitrate, a little above it, because a frame that small cannot
// hold the tag that keeps the length gapless.

#include "CodeGroups.h"
#include "TextEncoding.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sndfile.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

using namespace tonvera;

const std::filesystem::path kWork = "tonvera-bench-compressed";

struct Format {
    const char *name;
    int rate;
};
const Format kFormats[] = {{"mp3", 11025}, {"ogg", 11025}, {"mp3", 44100}, {"ogg", 44100}};

// Runs a program to its end, output discarded; the seconds it took, or -1.
double Timed(std::vector<std::string> args, const std::filesystem::path &home)
{
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // ebook2cw keeps its settings in $HOME/.ebook2cw: not the user's.
    std::vector<std::string> variables{"HOME=" + home.string(), "PATH=/usr/bin:/bin"};
    std::vector<char *> env;
    for (std::string &variable : variables)
        env.push_back(variable.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double SoundSeconds(const std::filesystem::path &path)
{
    SF_INFO info{};
    SNDFILE *file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return 0;
    sf_close(file);
    return double(info.frames) / info.samplerate;
}

void WriteText(const std::filesystem::path &path, const std::string &text)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

bool HaveEbook2cw()
{
    return std::filesystem::exists("/usr/bin/ebook2cw");
}

void BM_CompressedAgainstEbook2cw(benchmark::State &state)
{
    const Format &format = kFormats[state.range(0)];
    const std::string rate = std::to_string(format.rate);
    state.SetLabel(std::string(format.name) + " at " + rate);
    std::filesystem::create_directories(kWork / "home");
    RandomSource random(2026);
    const std::string text = BuildCodeGroups(kDigitsAndLetters, false, 100, 10, std::ref(random));
    WriteText(kWork / "lesson.txt", text);
    WriteText(kWork / "lesson-utf8.txt", Windows1251ToUtf8(text));
    const std::filesystem::path ours = kWork / (std::string("ours.") + format.name);
    const std::filesystem::path theirs = kWork / (std::string("ebook2cw.") + format.name);
    const bool compare = HaveEbook2cw();

    double oursSeconds = 0, theirSeconds = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        const auto runOurs = [&] {
            const double seconds = Timed({TONVERA_CLI, "render", "--rate", rate, "--wpm", "40",
                                          "--freq", "800", "--spacing", "standard", "--ramp", "5",
                                          "-o", ours.string(), (kWork / "lesson.txt").string()},
                                         kWork / "home");
            if (seconds < 0)
                state.SkipWithError("tonvera-cli failed");
            oursSeconds += seconds;
        };
        const auto runTheirs = [&] {
            if (!compare)
                return;
            std::vector<std::string> args{"ebook2cw", "-u",  "-w", "40",
                                          "-f",       "800", "-s", rate,
                                          "-c",       "",    "-o", (kWork / "ebook2cw").string()};
            if (std::string(format.name) == "ogg")
                args.push_back("-O");
            args.push_back((kWork / "lesson-utf8.txt").string());
            const double seconds = Timed(args, kWork / "home");
            if (seconds < 0)
                state.SkipWithError("ebook2cw failed");
            theirSeconds += seconds;
        };
        if (oursFirst) {
            runOurs();
            runTheirs();
        } else {
            runTheirs();
            runOurs();
        }
        oursFirst = !oursFirst;
    }
    const auto iterations = double(state.iterations());
    const double oursSound = SoundSeconds(ours);
    state.counters["ours_kB"] = double(std::filesystem::file_size(ours)) / 1000;
    state.counters["ours_kbit_s"] = double(std::filesystem::file_size(ours)) * 8 / 1000 / oursSound;
    state.counters["ours_s"] = oursSeconds / iterations;
    state.counters["ours_s_per_hour"] = oursSeconds / iterations / oursSound * 3600;
    if (compare) {
        const double theirSound = SoundSeconds(theirs);
        state.counters["ebook2cw_kB"] = double(std::filesystem::file_size(theirs)) / 1000;
        state.counters["ebook2cw_kbit_s"] =
            double(std::filesystem::file_size(theirs)) * 8 / 1000 / theirSound;
        state.counters["ebook2cw_s"] = theirSeconds / iterations;
        state.counters["ebook2cw_s_per_hour"] = theirSeconds / iterations / theirSound * 3600;
    }
    std::filesystem::remove_all(kWork);
}
BENCHMARK(BM_CompressedAgainstEbook2cw)
    ->DenseRange(0, 3)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
