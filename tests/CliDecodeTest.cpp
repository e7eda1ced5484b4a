// tonvera-cli decode reads back what render wrote, from any of its file
// kinds and from a pipe, and refuses in one line what holds no Morse code.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>

namespace tonvera::test {
namespace {

class CliDecodeTest : public testing::Test {
protected:
    CliResult Cli(std::vector<std::string> args, CliRun run = {})
    {
        run.args = std::move(args);
        return RunCli(dir_.path(), run);
    }
    void Render(const std::string &text, const std::string &file,
                std::vector<std::string> options = {})
    {
        WriteFile(dir_ / "text.txt", text);
        std::vector<std::string> args = {"render", "--spacing", "standard", "-o", file};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("text.txt");
        const CliResult run = Cli(args);
        ASSERT_EQ(run.status, 0) << run.err;
    }

    // decode given the file through a pipe from cat, as a shell would;
    // limit: a file-size limit in 512-byte blocks, if any.
    CliResult Piped(const std::string &file, const std::string &options, int limit = 0)
    {
        const std::string command = "cd '" + dir_.path().string() + "' && " +
                                    (limit > 0 ? "ulimit -f " + std::to_string(limit) + "; " : "") +
                                    "cat " + file + " | '" + TONVERA_CLI + "' decode " + options +
                                    " > piped.out 2> piped.err";
        CliResult result;
        const int waited = std::system(command.c_str());
        result.status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
        result.out = ReadFile(dir_ / "piped.out");
        result.err = ReadFile(dir_ / "piped.err");
        return result;
    }

    TempDir dir_;
};

struct FileCase {
    const char *fault;
    const char *file;
    std::vector<std::string> renderOptions;
};

TEST_F(CliDecodeTest, ReadsEveryKindOfFileRenderWrites)
{
    const FileCase cases[] = {
        {"WAV at the window's rate", "a.wav", {"--wpm", "20"}},
        {"WAV at a low rate", "b.wav", {"--wpm", "30", "--rate", "11025", "--freq", "1500"}},
        {"FLAC", "c.flac", {"--wpm", "25"}},
        {"Ogg Vorbis: lossy, its edges smeared", "d.ogg", {"--wpm", "20"}},
        {"MP3: lossy, and delayed by the encoder", "e.mp3", {"--wpm", "15"}},
        {"noise in the file", "f.wav", {"--wpm", "20", "--snr", "6", "--seed", "1"}},
    };
    for (const FileCase &c : cases) {
        SCOPED_TRACE(c.fault);
        Render("CQ DE R3ABC 73", c.file, c.renderOptions);
        const CliResult run = Cli({"decode", "--latin", c.file});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "CQ DE R3ABC 73\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CliDecodeTest, ReadsStandardInputFromAPipeOrAFile)
{
    Render("PARIS 5NN", "a.wav", {"--wpm", "20"});
    // A pipe cannot seek: copied aside first.
    const CliResult piped = Piped("a.wav", "--latin -");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, "PARIS 5NN\n");
    EXPECT_EQ(Cli({"decode", "--latin"}, {.inputFile = "a.wav"}).out, "PARIS 5NN\n");
}

TEST_F(CliDecodeTest, ReadsTheLinesOfATextWordsApartInTheStandardSpacing)
{
    // The standard spacing keys a line break (CR LF or LF) or a tab as a
    // blank; the classic one keys the window's file, which passes over them.
    WriteFile(dir_ / "text.txt", "CQ DE\r\nR3ABC\n73\tK\r\n");
    const std::pair<const char *, const char *> cases[] = {
        {"standard", "CQ DE R3ABC 73 K\n"},
        {"classic", "CQ DER3ABC73K\n"},
    };
    for (const auto &[spacing, read] : cases) {
        SCOPED_TRACE(spacing);
        ASSERT_EQ(Cli({"render", "--spacing", spacing, "--wpm", "20", "-o", "a.wav", "text.txt"})
                      .status,
                  0);
        EXPECT_EQ(Cli({"decode", "--latin", "a.wav"}).out, read);
    }
}

TEST_F(CliDecodeTest, PrintsTheTablesLettersAndSigns)
{
    Render("\xD1\xCE\xD1 CQ, 73. <SK>", "a.wav",
           {"--wpm", "20", "--signs", "itu", "--encoding", "cp1251"});
    // Without a table, punctuation and procedure signs are codes unknown.
    EXPECT_EQ(Cli({"decode", "a.wav"}).out, "\xD0\xA1\xD0\x9E\xD0\xA1 \xD0\xA6\xD0\xA9* 73* *\n");
    EXPECT_EQ(Cli({"decode", "--signs", "itu", "a.wav"}).out,
              "\xD0\xA1\xD0\x9E\xD0\xA1 \xD0\xA6\xD0\xA9, 73. <SK>\n");
    EXPECT_EQ(Cli({"decode", "--signs", "itu", "--latin", "a.wav"}).out, "SOS CQ, 73. <SK>\n");
}

TEST_F(CliDecodeTest, TimingAndJsonReportTheKeying)
{
    Render("PARIS PARIS PARIS", "a.wav", {"--wpm", "24", "--weight", "60", "--seed", "1"});
    const CliResult timing = Cli({"decode", "--latin", "--timing", "a.wav"});
    EXPECT_EQ(timing.status, 0) << timing.err;
    EXPECT_NE(timing.out.find("Speed 24 WPM, dash-to-dot ratio 3.00 (standard 3), weight 60% "),
              std::string::npos)
        << timing.out;
    const CliResult json = Cli({"decode", "--latin", "--json", "a.wav"});
    EXPECT_EQ(json.out.find("{\"text\":\"PARIS PARIS PARIS\",\"tone_hz\":800.0,\"signs\":15,"
                            "\"wpm\":24.0"),
              0u)
        << json.out;
}

// A valid WAV file of 8 kHz 16-bit mono sound: at each sample, a keyed
// tone of hz while key(sample) says so, silence else.
std::string Wave(std::uint32_t samples, double hz = 0,
                 const std::function<bool(std::uint32_t)> &key = {})
{
    const auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    std::string wave = "RIFF" + le(36 + 2 * samples, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
                       le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2) + "data" +
                       le(2 * samples, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const bool on = key && key(i);
        wave +=
            le(std::uint16_t(std::lround(on ? 8000 * std::sin(2 * M_PI * hz * i / 8000) : 0)), 2);
    }
    return wave;
}

std::string SilentWave(std::uint32_t samples)
{
    return Wave(samples);
}

struct RefusalCase {
    const char *fault;
    std::vector<std::string> args;
    int status;
    const char *error;
};

TEST_F(CliDecodeTest, RefusesWhatHoldsNoMorseInOneLine)
{
    WriteFile(dir_ / "text.txt", "CQ CQ");
    WriteFile(dir_ / "nodata.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
    WriteFile(dir_ / "quiet.wav", SilentWave(16000));
    // "CQ" keyed at 20 WPM (60 ms dots) on 250 Hz, below the range.
    const std::string cq = "111010111000111011101011100";
    WriteFile(dir_ / "low.wav",
              Wave(40000, 250, [&](std::uint32_t i) { return cq[(i / 480) % cq.size()] == '1'; }));
    // A tone held for four seconds: a tone, but as long as no dash.
    WriteFile(dir_ / "carrier.wav",
              Wave(40000, 700, [](std::uint32_t i) { return i >= 4000 && i < 36000; }));
    const RefusalCase cases[] = {
        {"not sound",
         {"decode", "text.txt"},
         1,
         "text.txt: not a sound file libsndfile can read\n"},
        {"a sound file cut off before its samples",
         {"decode", "nodata.wav"},
         1,
         "nodata.wav: the sound file cannot be read (libsndfile: "},
        {"sound without a tone",
         {"decode", "quiet.wav"},
         1,
         "quiet.wav: no Morse tone found between 300 and 3000 Hz"},
        {"a tone below the range",
         {"decode", "low.wav"},
         1,
         "low.wav: no Morse tone found between 300 and 3000 Hz"},
        {"a tone, but no sign",
         {"decode", "carrier.wav"},
         1,
         "carrier.wav: no sign could be read with confidence"},
        {"a folder", {"decode", "."}, 1, "Is a directory"},
        {"missing", {"decode", "none.wav"}, 1, "No such file or directory"},
        {"two files", {"decode", "a.wav", "b.wav"}, 2, "reads one sound file; 2 given"},
        {"a table unknown", {"decode", "--signs", "x", "quiet.wav"}, 2, "--signs"},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.fault);
        const CliResult run = Cli(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err.find("tonvera-cli decode: "), 0u) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// libsndfile's English is set off as its own in a Russian message, or not
// shown where the message says it all.
TEST_F(CliDecodeTest, ExplainsAFileItCannotReadInTheUsersLanguage)
{
    WriteFile(dir_ / "text.txt", "CQ CQ");
    WriteFile(dir_ / "nodata.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
    const CliRun russian{.locale = "ru_RU.UTF-8"};
    const CliResult text = Cli({"decode", "text.txt"}, russian);
    EXPECT_NE(
        text.err.find("/text.txt: это не звуковой файл или его формат не знаком libsndfile\n"),
        std::string::npos)
        << text.err;
    const CliResult cut = Cli({"decode", "nodata.wav"}, russian);
    EXPECT_NE(cut.err.find("/nodata.wav: звуковой файл не удаётся прочитать (libsndfile: "),
              std::string::npos)
        << cut.err;
}

TEST_F(CliDecodeTest, ReadsTheToneGivenAndNoOther)
{
    // Through a receiver's noise, as off the air.
    Render("CQ DE R3ABC", "a.wav", {"--wpm", "20", "--freq", "1500", "--snr", "30", "--seed", "1"});
    const CliResult given = Cli({"decode", "--latin", "--freq", "1500", "a.wav"});
    EXPECT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(given.out, "CQ DE R3ABC\n");
    EXPECT_EQ(Cli({"decode", "--latin", "-f", "1510", "a.wav"}).out, "CQ DE R3ABC\n");
    const CliResult elsewhere = Cli({"decode", "--freq", "700", "a.wav"});
    EXPECT_EQ(elsewhere.status, 1);
    EXPECT_EQ(elsewhere.out, "");
    EXPECT_NE(elsewhere.err.find("no sign could be read with confidence"), std::string::npos)
        << elsewhere.err;
    for (const char *wrong : {"250", "3001", "x", "800.5"}) {
        SCOPED_TRACE(wrong);
        const CliResult run = Cli({"decode", "--freq", wrong, "a.wav"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.find("tonvera-cli decode: --freq"), 0u) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(CliDecodeTest, SaysWhenTheFileEndsEarly)
{
    Render("PARIS PARIS PARIS PARIS", "a.wav", {"--wpm", "20"});
    const std::string whole = ReadFile(dir_ / "a.wav");
    WriteFile(dir_ / "cut.wav", whole.substr(0, whole.size() / 2));
    const CliResult run = Cli({"decode", "--latin", "cut.wav"});
    EXPECT_EQ(run.status, 1);
    // What was there is given, and the end said to be missing.
    EXPECT_EQ(run.out.find("PARIS PARIS"), 0u) << run.out;
    EXPECT_LT(run.out.size(), std::string("PARIS PARIS PARIS PARIS\n").size()) << run.out;
    EXPECT_EQ(run.err.find("tonvera-cli decode: "), 0u) << run.err;
    EXPECT_NE(
        run.err.find("cut.wav: the file ends early, holding less sound than its header gives\n"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

TEST_F(CliDecodeTest, SaysWhenAPipedSoundCannotBeSetAside)
{
    Render("PARIS", "a.wav", {"--wpm", "20"});
    const CliResult run = Piped("a.wav", "-", 32);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tonvera-cli decode: Cannot read standard input: File too large\n");
}

TEST_F(CliDecodeTest, SaysWhenTheTextCannotBeWritten)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    Render("PARIS", "a.wav", {"--wpm", "20"});
    const CliResult run = Cli({"decode", "a.wav"}, {.outputFile = "/dev/full"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
}

} // namespace
} // namespace tonvera::test
