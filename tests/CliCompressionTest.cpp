// Compressed lessons: a Morse lesson is one tone and silence, so Ogg Vorbis
// and MP3 files need little, and the encoders get the samples in large
// blocks. The mark is ebook2cw's 16 kbit/s mono MP3 at 11025 samples per
// second; the decoded sound must stay close to the WAV file's.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sndfile.h>
#include <sstream>
#include <string>
#include <vector>

namespace tonvera::test {
namespace {

std::vector<double> Decoded(const std::filesystem::path &path, int &rate)
{
    SF_INFO info{};
    SNDFILE *file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return {};
    std::vector<double> samples(std::size_t(info.frames));
    sf_read_double(file, samples.data(), info.frames);
    sf_close(file);
    rate = info.samplerate;
    return samples;
}

class CliCompressionTest : public testing::Test {
protected:
    CliResult Render(std::vector<std::string> options, const std::string &output)
    {
        std::vector<std::string> args{"render",   "--rate", "11025", "--wpm", "40",   "--spacing",
                                      "standard", "--ramp", "5",     "-o",    output, "lesson.txt"};
        args.insert(args.end(), options.begin(), options.end());
        return RunCli(dir_.path(), {.args = args});
    }

    void SetUp() override
    {
        std::string lesson;
        for (int i = 0; i < 20; ++i)
            lesson += "CQ CQ DE R3ABC 5NN TU 73  ";
        WriteFile(dir_ / "lesson.txt", lesson);
        ASSERT_EQ(Render({}, "lesson.wav").status, 0);
        wav_ = Decoded(dir_ / "lesson.wav", rate_);
    }

    TempDir dir_;
    std::vector<double> wav_;
    int rate_ = 0;
};

TEST_F(CliCompressionTest, LossyLessonsAreNoLargerThanATonesNeed)
{
    for (const char *format : {"mp3", "ogg"}) {
        SCOPED_TRACE(format);
        const std::string name = std::string("lesson.") + format;
        ASSERT_EQ(Render({}, name).status, 0);
        const double seconds = double(wav_.size()) / rate_;
        const double bitsPerSecond =
            8.0 * double(std::filesystem::file_size(dir_ / name)) / seconds;
        EXPECT_LE(bitsPerSecond, 16000) << "ebook2cw's MP3 takes 16 kbit/s";

        int rate = 0;
        const std::vector<double> heard = Decoded(dir_ / name, rate);
        ASSERT_EQ(heard.size(), wav_.size()) << "as long as the WAV, no encoder delay";
        double signal = 0, noise = 0;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            signal += wav_[i] * wav_[i];
            noise += (heard[i] - wav_[i]) * (heard[i] - wav_[i]);
        }
        EXPECT_GE(10 * std::log10(signal / noise), 20) << "the tone stays clean (dB)";
    }
}

TEST_F(CliCompressionTest, AnMp3At44100IsAtMpegOnesFloor)
{
    // MPEG-1 takes no less than 32 kbit/s, 4,000 bytes a second; beyond that
    // only the tag's frame (128 kbit/s, 418 bytes at 44100) and the frames
    // the encoder's delay and padding fill (at most two of 105 bytes).
    const std::vector<std::string> args{"render", "--rate",  "44100",  "--wpm",
                                        "40",     "--ramp",  "5",      "lesson.txt",
                                        "-o",     "44k.wav", "--quiet"};
    ASSERT_EQ(RunCli(dir_.path(), {.args = args}).status, 0);
    std::vector<std::string> mp3 = args;
    mp3[9] = "44k.mp3";
    ASSERT_EQ(RunCli(dir_.path(), {.args = mp3}).status, 0);
    int rate = 0;
    const std::vector<double> wav = Decoded(dir_ / "44k.wav", rate);
    const double seconds = double(wav.size()) / 44100;
    EXPECT_LE(double(std::filesystem::file_size(dir_ / "44k.mp3")), 4000 * seconds + 418 + 2 * 105);
    EXPECT_EQ(Decoded(dir_ / "44k.mp3", rate).size(), wav.size());
}

TEST_F(CliCompressionTest, AnMp3OfAnyQualityIsAsLongAsTheWav)
{
    // The encoder's delay and padding reach the player in LAME's tag, which
    // a frame of the lowest bitrates is too small to hold.
    for (const char *quality : {"0", "5", "10"}) {
        SCOPED_TRACE(quality);
        ASSERT_EQ(Render({"--quality", quality}, "quality.mp3").status, 0);
        int rate = 0;
        EXPECT_EQ(Decoded(dir_ / "quality.mp3", rate).size(), wav_.size());
    }
}

TEST_F(CliCompressionTest, QualityAndCompressionTradeSizeAsAsked)
{
    struct Case {
        const char *name;
        std::string output;
        std::vector<std::string> smaller, larger;
    };
    const Case cases[] = {
        {"MP3 at quality 10 is larger", "q.mp3", {}, {"--quality", "10"}},
        {"Ogg at quality 10 is larger", "q.ogg", {}, {"--quality", "10"}},
        {"MP3 at quality 0 is smaller", "q.mp3", {"--quality", "0"}, {}},
        {"FLAC at level 8 is smaller than at 0",
         "q.flac",
         {"--compression", "8"},
         {"--compression", "0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Render(c.smaller, "small-" + c.output).status, 0);
        ASSERT_EQ(Render(c.larger, "large-" + c.output).status, 0);
        EXPECT_LT(std::filesystem::file_size(dir_ / ("small-" + c.output)),
                  std::filesystem::file_size(dir_ / ("large-" + c.output)));
    }
    int rate = 0;
    EXPECT_EQ(Decoded(dir_ / "small-q.flac", rate), wav_) << "FLAC keeps every sample";
}

TEST_F(CliCompressionTest, TheEncoderGetsLargeBlocks)
{
    for (const char *format : {"flac", "ogg"}) {
        SCOPED_TRACE(format);
        const std::string count = (dir_ / "writes.txt").string();
        std::vector<std::string> args{"env",
                                      "LD_PRELOAD=" COUNT_SOUND_FILE_WRITES_SHIM,
                                      "COUNT_SOUND_FILE_WRITES=" + count,
                                      TONVERA_CLI,
                                      "render",
                                      "--rate",
                                      "11025",
                                      "--wpm",
                                      "40",
                                      "--spacing",
                                      "standard",
                                      "-o",
                                      std::string("blocks.") + format,
                                      "lesson.txt"};
        // Through env, so that only tonvera-cli gets the shim.
        std::string command;
        for (const std::string &arg : args)
            command += "'" + arg + "' ";
        ASSERT_EQ(std::system(("cd '" + dir_.path().string() + "' && " + command).c_str()), 0);
        std::istringstream written(ReadFile(count));
        long long calls = 0, samples = 0;
        written >> calls >> samples;
        EXPECT_EQ(samples, (long long)wav_.size());
        EXPECT_LE(calls, samples / 65536 + 2) << samples << " samples in " << calls << " calls";
    }
}

} // namespace
} // namespace tonvera::test
