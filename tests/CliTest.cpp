// Runs the built tonvera-cli on real files in a temporary folder, as a user
// would from a shell: pipes, redirections, signals and a terminal.

#include "CliRun.h"
#include "MorseWaveWriter.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <regex>
#include <sndfile.h>
#include <sstream>
#include <sys/stat.h>

namespace tonvera::test {
namespace {

// Windows-1251 "ПРИВЕТ" and its UTF-8 form.
const std::string kPrivet1251 = "\xCF\xD0\xC8\xC2\xC5\xD2";
const std::string kPrivetUtf8 = "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2";

class CliTest : public testing::Test {
protected:
    CliResult Cli(std::vector<std::string> args, std::string input = {})
    {
        CliRun run;
        run.args = std::move(args);
        run.input = std::move(input);
        return RunCli(dir_.path(), run);
    }
    CliResult Cli(CliRun run) { return RunCli(dir_.path(), run); }

    // The file the window's writer makes of a Windows-1251 text.
    std::string Expected(std::string_view text, const KeyingSettings &settings = {})
    {
        const auto path = dir_.path().parent_path() / (dir_.path().filename().string() + ".ref");
        RenderText(text, path, settings);
        std::string bytes = ReadFile(path);
        std::filesystem::remove(path);
        return bytes;
    }

    std::size_t FilesInFolder() const
    {
        return std::size_t(std::distance(std::filesystem::directory_iterator(dir_.path()), {}));
    }

    TempDir dir_;
};

// The samples of a sound file as little-endian 16-bit bytes, as libsndfile
// decodes them.
std::string DecodedSamples(const std::filesystem::path &path)
{
    SF_INFO info{};
    SNDFILE *file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return "cannot open " + path.string();
    std::vector<std::int16_t> samples(std::size_t(info.frames));
    sf_read_short(file, samples.data(), info.frames);
    sf_close(file);
    std::string bytes;
    for (const std::int16_t sample : samples) {
        bytes += char(std::uint16_t(sample) & 0xFF);
        bytes += char(std::uint16_t(sample) >> 8);
    }
    return bytes;
}

void ExpectOneLine(const CliResult &run, const std::string &named)
{
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
}

TEST_F(CliTest, RendersWithTheWindowsSettingsByDefault)
{
    WriteFile(dir_ / "lesson.txt", "CQ DE R3ABC " + kPrivet1251 + " 73\r\n");
    const CliResult run = Cli({"render", "lesson.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "") << "no progress bar off a terminal, nothing skipped";
    EXPECT_EQ(ReadFile(dir_ / "Test.wav"), Expected("CQ DE R3ABC " + kPrivet1251 + " 73\r\n"));

    const CliResult given = Cli({"render", "--rate", "22050", "--freq", "3000", "--dot=10",
                                 "--ratio", "6", "-o", "out.wav"},
                                "PARIS");
    EXPECT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(ReadFile(dir_ / "out.wav"), Expected("PARIS", {22050, 3000, 10, 6}));
}

// Each was a way to destroy the user's text and report success.
TEST_F(CliTest, RefusesToWriteOverItsOwnInput)
{
    WriteFile(dir_ / "same.txt", "CQ CQ DE TEST");
    std::filesystem::create_symlink("same.txt", dir_ / "link.txt");
    struct Case {
        const char *name;
        CliRun run;
    };
    const Case cases[] = {
        {"the same name", {.args = {"render", "-o", "same.txt", "same.txt"}}},
        {"through a symlink", {.args = {"render", "-o", "link.txt", "same.txt"}}},
        {"standard input redirected from it",
         {.args = {"render", "-o", "same.txt"}, .inputFile = "same.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult run = Cli(c.run);
        EXPECT_EQ(run.status, 2);
        ExpectOneLine(run, "is the input file");
        EXPECT_EQ(ReadFile(dir_ / "same.txt"), "CQ CQ DE TEST");
    }
}

// A failure or an interrupt part-way leaves the earlier file exactly as it
// was, and no temporary file behind.
TEST_F(CliTest, FailuresAndInterruptsKeepTheEarlierFile)
{
    struct Case {
        const char *name;
        CliRun run;
        int status;
        const char *says;
    };
    const Case cases[] = {
        {"disk full",
         {.args = {"render"}, .input = std::string(50, 'T'), .fileSizeLimit = 100000},
         1,
         "Cannot write file"},
        {"standard input closed",
         {.args = {"render"}, .closedInput = true},
         1,
         "Cannot read standard input"},
        {"Ctrl-C",
         {.args = {"render"}, .holdInputOpen = true, .signalWhenCreated = SIGINT},
         128 + SIGINT,
         ""},
        {"SIGTERM",
         {.args = {"render"}, .holdInputOpen = true, .signalWhenCreated = SIGTERM},
         128 + SIGTERM,
         ""},
        {"SIGHUP",
         {.args = {"render"}, .holdInputOpen = true, .signalWhenCreated = SIGHUP},
         128 + SIGHUP,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir_ / "Test.wav", "earlier lesson");
        const CliResult run = Cli(c.run);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(dir_ / "Test.wav"), "earlier lesson");
        EXPECT_EQ(FilesInFolder(), 1u) << "no temporary file left";
    }
}

// The folder would let a temporary file replace it, but the file itself is
// not the user's to write.
TEST_F(CliTest, LeavesAFileTheUserMayNotWrite)
{
    WriteFile(dir_ / "teacher.wav", "the teacher's lesson");
    std::filesystem::permissions(dir_ / "teacher.wav", std::filesystem::perms(0444));
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::all);
    const CliResult run =
        Cli({.args = {"render", "-o", "teacher.wav"}, .input = "E", .ordinaryUser = true});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tonvera-cli render: Cannot create file " + (dir_ / "teacher.wav").string() +
                           ": Permission denied\n");
    EXPECT_EQ(ReadFile(dir_ / "teacher.wav"), "the teacher's lesson");
}

TEST_F(CliTest, ReplacesTheFileASymlinkNamesAndKeepsItsPermissions)
{
    std::filesystem::create_directory(dir_ / "sounds");
    WriteFile(dir_ / "sounds" / "lesson.wav", "old");
    std::filesystem::permissions(dir_ / "sounds" / "lesson.wav", std::filesystem::perms(0640));
    std::filesystem::create_symlink("sounds/lesson.wav", dir_ / "current.wav");
    const CliResult run = Cli({"render", "-o", "current.wav"}, "E");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "current.wav"));
    EXPECT_EQ(ReadFile(dir_ / "sounds" / "lesson.wav"), Expected("E"));
    EXPECT_EQ(std::filesystem::status(dir_ / "sounds" / "lesson.wav").permissions(),
              std::filesystem::perms(0640));
}

// Nothing needs to seek: the header is exact from its first byte.
TEST_F(CliTest, StreamsThroughPipesWithTheFilesBytes)
{
    const std::string text = "CQ CQ DE R3ABC K";
    const std::string expected = Expected(text);
    for (const char *output : {"-", "/dev/stdout"}) {
        SCOPED_TRACE(output);
        const CliResult run =
            Cli({.args = {"render", "-o", output}, .input = text, .outputPipe = true});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
    EXPECT_EQ(Cli({"render", "-o", "-"}, text).out, expected) << "standard output to a file";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "-"));

    const CliResult terminal = Cli({.args = {"render", "-o", "-"}, .terminal = true});
    EXPECT_EQ(terminal.status, 2);
    EXPECT_NE(terminal.out.find("terminal"), std::string::npos) << terminal.out;
}

// The bar as a learner sees it on a Russian terminal: the percent sign after
// a no-break space, and the last line the bar alone, full.
TEST_F(CliTest, TheProgressBarEndsFullOnATerminal)
{
    WriteFile(dir_ / "lesson.txt", std::string(200, 'E'));
    const CliResult run = Cli({.args = {"render", "-o", "out.wav", "lesson.txt"},
                               .terminal = true,
                               .locale = "ru_RU.UTF-8"});
    EXPECT_EQ(run.status, 0) << run.out;
    // The terminal ends each line with "\r\n".
    std::string shown = run.out;
    ASSERT_TRUE(shown.ends_with("\r\n")) << run.out;
    shown.resize(shown.size() - 2);
    const std::string last = shown.substr(shown.rfind('\r') + 1);
    EXPECT_EQ(last.substr(0, last.find_last_not_of(' ') + 1),
              "[" + std::string(40, '#') + "] 100\u00a0%")
        << run.out;
}

TEST_F(CliTest, ALaterOptionOverridesAnEarlierOne)
{
    // As an alias's defaults followed by the user's own (each still
    // checked: see CliSettingsTest).
    WriteFile(dir_ / "in.txt", "PARIS");
    ASSERT_EQ(Cli({"render", "--wpm", "20", "--rate", "22050", "--wpm", "25", "--rate", "11025",
                   "-o", "twice.wav", "in.txt"})
                  .status,
              0);
    ASSERT_EQ(Cli({"render", "--wpm", "25", "--rate", "11025", "-o", "once.wav", "in.txt"}).status,
              0);
    EXPECT_EQ(ReadFile(dir_ / "twice.wav"), ReadFile(dir_ / "once.wav"));
    EXPECT_EQ(Cli({"groups", "--latin", "--latin", "--seed", "1"}).out,
              Cli({"groups", "--latin", "--seed", "1"}).out);
}

TEST_F(CliTest, SaysItReadsATerminalAndNothingElse)
{
    // Typed ahead: a line, then Ctrl-D.
    const CliResult typed =
        Cli({.args = {"render", "-o", "typed.wav"}, .input = "E\n\x04", .terminal = true});
    EXPECT_EQ(typed.status, 0) << typed.out;
    EXPECT_NE(typed.out.find("tonvera-cli render: reading the text from standard input; Ctrl-D "
                             "ends it\r\n"),
              std::string::npos)
        << typed.out;
    EXPECT_EQ(ReadFile(dir_ / "typed.wav"), Expected("E\n"));
    const CliResult piped = Cli({"render", "-o", "piped.wav"}, "E\n");
    EXPECT_EQ(piped.err, "") << "a pipe needs no word";
}

TEST_F(CliTest, ReadsWindows1251AndUtf8Alike)
{
    const std::string expected = Expected(kPrivet1251 + " 73");
    struct Case {
        const char *name;
        std::string text;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"Windows-1251, detected", kPrivet1251 + " 73", {}},
        {"UTF-8, detected", kPrivetUtf8 + " 73", {}},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + kPrivetUtf8 + " 73", {}},
        {"UTF-8, named as utf8", kPrivetUtf8 + " 73", {"--encoding", "utf8"}},
        {"UTF-8, named in capitals", kPrivetUtf8 + " 73", {"--encoding", "UTF-8"}},
        {"Windows-1251, named", kPrivet1251 + " 73", {"--encoding", "Windows-1251"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"render", "-o", "out.wav"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult run = Cli(args, c.text);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(dir_ / "out.wav"), expected);
    }
    // Forced, the other encoding is taken at its word.
    Cli({"render", "-o", "forced.wav", "--encoding", "cp1251"}, kPrivetUtf8);
    EXPECT_EQ(ReadFile(dir_ / "forced.wav"), Expected(kPrivetUtf8));
}

TEST_F(CliTest, SaysWhatWasSkipped)
{
    struct Case {
        const char *name;
        std::string text;
        std::string says; // empty: nothing is said
        int status = 0;   // 1: nothing could be keyed, so nothing was written
    };
    const Case cases[] = {
        {"everything keyed", "CQ cq 73\r\n", ""},
        {"small Russian letters", "\xEF\xF0\xE8\xE2\xE5\xF2 E",
         "skipped 6 characters without a Morse sign: \"п\" \"р\" \"и\" \"в\" \"е\" \"т\" "
         "(only capital letters have signs)"},
        {"nothing keyed", "\xEF\xF0\xE8",
         "nothing was keyed: 3 characters without a Morse sign: \"п\" \"р\" \"и\" "
         "(only capital letters have signs)",
         1},
        {"an empty text", "", "nothing was keyed: the text has no sign with a Morse code"},
        {"more than ten kinds", "!?.,;:()[]{}E",
         "skipped 12 characters without a Morse sign: \"!\" \"?\" \".\" \",\" \";\" \":\" "
         "\"(\" \")\" \"[\" \"]\" and 2 more"},
        {"a hint for small letters whose capitals have no sign either", "\xB8\xFA E",
         "skipped 2 characters without a Morse sign: \"ё\" \"ъ\""},
        {"UTF-8 characters Windows-1251 lacks", "E\xE6\x97\xA5\xE2\x82\xAC",
         "skipped 2 characters without a Morse sign: \"日\" \"€\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult run = Cli({"render", "-o", "out.wav"}, c.text);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.says.empty() ? "" : "tonvera-cli render: " + c.says + "\n");
    }
    // A locale that cannot show a character names it.
    const CliResult ascii =
        Cli({.args = {"render", "-o", "out.wav"}, .input = "\xEF E", .locale = "C"});
    EXPECT_EQ(ascii.err, "tonvera-cli render: skipped 1 character without a Morse sign: \"U+043F\" "
                         "(only capital letters have signs)\n");
}

TEST_F(CliTest, FileNamesAreBytes)
{
    const std::string inputName = "\xF3\xF0\xEE\xEA.txt"; // "урок.txt" in Windows-1251
    const std::string outputName = "\xF3.wav";
    WriteFile(dir_ / inputName, "E");
    const CliResult run = Cli({"render", "-o", outputName, inputName});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(dir_ / outputName), Expected("E"));

    WriteFile(dir_ / "-dash.txt", "T");
    EXPECT_EQ(Cli({"render", "-o", "dash.wav", "--", "-dash.txt"}).status, 0);
    EXPECT_EQ(ReadFile(dir_ / "dash.wav"), Expected("T"));
}

TEST_F(CliTest, RefusesBadOptionsInOneLineTouchingNoFile)
{
    WriteFile(dir_ / "Test.wav", "keep me");
    WriteFile(dir_ / "in.txt", "E");
    struct Case {
        std::vector<std::string> args;
        const char *says;
    };
    const Case cases[] = {
        {{"--rate", "48000"}, "--rate '48000': not one of 11025, 22050, 44100"},
        {{"--rate", ""}, "--rate '': an empty value"},
        {{"--freq", "299"}, "--freq '299': not a whole number from 300 to 3000"},
        {{"--freq", "8e2"}, "--freq '8e2': not a whole number from 300 to 3000"},
        {{"--dot", "301"}, "--dot '301': not a whole number from 10 to 300"},
        {{"--ratio", "2"}, "--ratio '2': not a whole number from 3 to 6"},
        {{"--encoding", "koi8-r"}, "--encoding 'koi8-r': not one of auto, cp1251, utf-8"},
        {{"--encoding", ""}, "--encoding '': an empty value"},
        {{"-o", ""}, "--output '': an empty value"},
        {{"--volume", "3"}, "unknown option '--volume'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--help=yes"}, "--help takes no value"},
        {{"-"}, "standard input ('-') can only be the one INPUT"},
        {{"sub/in.txt"}, "two INPUTs would both give 'in.wav'"},
        {{"--wpm", "20", "--dot", "60"}, "--wpm and --dot both set the speed; give one of them"},
        {{"--wpm", "61"}, "--wpm '61': not a whole number from 5 to 60"},
        {{"--wpm", "20", "--farnsworth", "21"},
         "--farnsworth '21': not a whole number from 2 to 20"},
        {{"--dot", "250", "--farnsworth", "5"}, "--farnsworth '5': not a whole number from 2 to 4"},
        {{"--spacing", "wide"}, "--spacing 'wide': not one of classic, standard"},
        {{"--ramp", "21"}, "--ramp '21': not a whole number from 0 to 20"},
        {{"--lead-in", "5001"}, "--lead-in '5001': not a whole number from 0 to 5000"},
        {{"--format", "aiff"}, "--format 'aiff': not one of wav, flac, ogg, mp3"},
        {{"--freq"}, "--freq needs a value"},
        {{"--spacing", "classic", "--farnsworth", "10"},
         "--farnsworth stretches the gaps of the standard spacing, not the classic one; give "
         "--spacing standard or leave --spacing out"},
        {{"--ramp", "20", "--wpm", "60"},
         "--ramp '20': longer than half the dot of 20 ms; give at most 10 or a slower speed"},
        {{"--ramp", "14", "--wpm", "45"},
         "--ramp '14': longer than half the dot of 26.7 ms; give at most 13 or a slower speed"},
        {{"--ramp", "6", "--dot", "11"},
         "--ramp '6': longer than half the dot of 11 ms; give at most 5 or a slower speed"},
        {{"--ramp", "15", "--speed-up", "20-60"},
         "--ramp '15': longer than half the dot of 20 ms; give at most 10 or a slower speed"},
        {{"--quality", "3"},
         "--quality shapes Ogg Vorbis and MP3 files; a wav file holds every sample exactly"},
        {{"--quality", "11", "-o", "x.ogg"}, "--quality '11': not a whole number from 0 to 10"},
        {{"--compression", "5", "-o", "x.mp3"},
         "--compression sets the size of FLAC files only; for Ogg Vorbis and MP3 give --quality"},
        {{"-o", "x.m4a"},
         "-o 'x.m4a': no format is known by '.m4a'; name the file .wav, .flac, .ogg or .mp3, or "
         "give --format"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args{"render", "in.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.says);
        const CliResult run = Cli(args);
        EXPECT_EQ(run.status, 2);
        ExpectOneLine(run, std::string("tonvera-cli render: ") + c.says);
        EXPECT_EQ(ReadFile(dir_ / "Test.wav"), "keep me");
    }
}

// "PARIS " worked out from the timing rules (see MorseKeyerTest): 50 dots,
// at 20 WPM of 60 ms (2646 samples) each; Farnsworth 12/5 WPM lasts 12 s, as
// a word at 5 WPM does.
TEST_F(CliTest, SpeedsAndSpacingsGiveTheirLengths)
{
    struct Case {
        std::vector<std::string> options;
        std::uint64_t samples;
    };
    const Case cases[] = {
        {{"--wpm", "20", "--spacing", "standard"}, 50u * 2646},
        {{"--wpm", "20", "--spacing", "standard", "--ramp", "5"}, 50u * 2646},
        {{"--wpm", "12", "--farnsworth", "5"}, 12u * 44100},
        {{"--wpm", "20", "--spacing", "standard", "--lead-in", "1000"}, 44100u + 50u * 2646},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args{"render", "-o", "paris.wav"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult run = Cli(args, "PARIS ");
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string file = ReadFile(dir_ / "paris.wav");
        EXPECT_EQ(file.size(), 44 + 2 * c.samples);
        const std::uint64_t bytes = c.samples * 2;
        const std::string declared{char(bytes), char(bytes >> 8), char(bytes >> 16), 0};
        EXPECT_EQ(file.substr(40, 4), declared) << "the header declares the data";
    }
}

// A FLAC file holds exactly the WAV file's samples; Ogg and MP3 are lossy.
TEST_F(CliTest, CompressedFormatsHoldTheSameSound)
{
    const std::string text = "CQ CQ DE R3ABC";
    ASSERT_EQ(Cli({"render", "--wpm", "25", "--ramp", "3", "-o", "cq.wav"}, text).status, 0);
    ASSERT_EQ(Cli({"render", "--wpm", "25", "--ramp", "3", "-o", "cq.flac"}, text).status, 0);
    const CliResult piped =
        Cli({.args = {"render", "--wpm", "25", "--ramp", "3", "--format", "flac", "-o", "-"},
             .input = text,
             .outputPipe = true});
    EXPECT_EQ(piped.out, ReadFile(dir_ / "cq.flac")) << "a pipe gets the file's bytes";
    const std::string wav = ReadFile(dir_ / "cq.wav");
    EXPECT_EQ(DecodedSamples(dir_ / "cq.flac"), wav.substr(44));

    ASSERT_EQ(Cli({"render", "--format", "ogg", "-o", "cq.sound"}, text).status, 0);
    EXPECT_EQ(ReadFile(dir_ / "cq.sound").substr(0, 4), "OggS");
    const std::size_t samples = (Expected(text).size() - 44) / 2;
    EXPECT_EQ(DecodedSamples(dir_ / "cq.sound").size(), samples * 2) << "as long as the WAV";
}

TEST_F(CliTest, SeveralInputsGiveOneFileEachInAFolder)
{
    WriteFile(dir_ / "one.txt", "E");
    WriteFile(dir_ / "two.dkm", "T");
    const CliResult run =
        Cli({"render", "-o", "course/week1", "one.txt", "missing.txt", "two.dkm"});
    EXPECT_EQ(run.status, 1) << "one input failed";
    EXPECT_EQ(run.err, "tonvera-cli render: Cannot open file " + (dir_ / "missing.txt").string() +
                           ": No such file or directory\n");
    EXPECT_EQ(ReadFile(dir_ / "course/week1/one.wav"), Expected("E"));
    EXPECT_EQ(ReadFile(dir_ / "course/week1/two.wav"), Expected("T")) << "rendered all the same";

    EXPECT_EQ(Cli({"render", "--format", "flac", "one.txt", "two.dkm"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "one.flac"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "two.flac"));
}

TEST_F(CliTest, FileErrorsNameTheAbsolutePathAndTheReason)
{
    std::filesystem::create_directory(dir_ / "lessons");
    WriteFile(dir_ / "Test.wav", "keep me");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"render", "missing.txt"},
         "Cannot open file " + (dir_ / "missing.txt").string() + ": No such file or directory"},
        {{"render", "lessons"},
         "Cannot open file " + (dir_ / "lessons").string() + ": Is a directory"},
        {{"render", "-o", "no/such.wav"},
         "Cannot create file " + (dir_ / "no/such.wav").string() + ": No such file or directory"},
        {{"render", "-o", "lessons"},
         "Cannot create file " + (dir_ / "lessons").string() + ": Is a directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        const CliResult run = Cli(c.args, "E");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tonvera-cli render: " + c.says + "\n");
        EXPECT_EQ(ReadFile(dir_ / "Test.wav"), "keep me");
    }
}

TEST_F(CliTest, VersionAndHelp)
{
    for (const std::vector<std::string> &args : {std::vector<std::string>{"--version"},
                                                 {"render", "--version"},
                                                 {"groups", "--version"}}) {
        const CliResult run = Cli(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "tonvera-cli " TONVERA_VERSION "\n");
        EXPECT_NE(run.out.find("\nCopyright (C) 2026 The Tonvera developers\nLicense: MIT"),
                  std::string::npos)
            << "the copyright and the licence, as GNU tools give them";
    }
    const CliResult help = Cli({"render", "--help"});
    for (const char *option : {"--rate", "--freq", "--dot", "--ratio", "--encoding", "--output"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_NE(Cli({"groups", "-h"}).out.find("--seed"), std::string::npos);

    if (std::filesystem::exists("/dev/full")) {
        const CliResult full = Cli({.args = {"render", "--help"}, .outputFile = "/dev/full"});
        EXPECT_EQ(full.status, 1) << "help that cannot be written is a failure";
        ExpectOneLine(full, "cannot write to standard output");
    }
}

TEST_F(CliTest, GroupsWritesTheWindowsTextOrTheTerminals)
{
    CliResult run = Cli({"groups", "--kind", "mixed", "--latin", "--groups", "3", "--seed", "42"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "57VGF  7EYKB  HSAK8  ") << "the same with every standard library";

    // ОШГЬЛ СГЙГИ ЕЖШЭП: in the locale's encoding to a file or a pipe, as
    // Windows-1251 when asked, to the window's practice file, or where the
    // locale has no Cyrillic; no line break.
    const std::vector<std::string> letters = {"groups", "--kind", "letters", "--groups",
                                              "3",      "--seed", "42"};
    const std::string windows =
        "\xCE\xD8\xC3\xDC\xCB  \xD1\xC3\xC9\xC3\xC8  \xC5\xC6\xD8\xDD\xCF  ";
    const std::string utf8 =
        "\xD0\x9E\xD0\xA8\xD0\x93\xD0\xAC\xD0\x9B  \xD0\xA1\xD0\x93\xD0\x99\xD0"
        "\x93\xD0\x98  \xD0\x95\xD0\x96\xD0\xA8\xD0\xAD\xD0\x9F  ";
    EXPECT_EQ(Cli(letters).out, utf8) << "a file under a UTF-8 locale";
    EXPECT_EQ(Cli({.args = letters, .outputPipe = true}).out, utf8) << "a pipe";
    std::vector<std::string> asked = letters;
    asked.insert(asked.end(), {"--encoding", "cp1251"});
    EXPECT_EQ(Cli({.args = asked, .outputPipe = true}).out, windows) << "--encoding cp1251";
    asked.back() = "UTF8";
    EXPECT_EQ(Cli({.args = asked, .locale = "C"}).out, utf8) << "--encoding utf8";
    EXPECT_EQ(Cli({.args = letters, .locale = "C"}).out, windows) << "a locale without Cyrillic";
    for (const char *name : {"lesson.dkm", "LESSON.DKM"}) {
        const std::string practice = (dir_ / name).string();
        EXPECT_EQ(Cli({.args = letters, .outputFile = practice}).status, 0);
        EXPECT_EQ(ReadFile(practice), windows) << "the window's practice file";
    }

    run = Cli({.args = {"groups", "--kind", "letters", "--groups", "1", "--seed", "42"},
               .terminal = true});
    EXPECT_EQ(run.out, "\xD0\x9E\xD0\xA8\xD0\x93\xD0\xAC\xD0\x9B  \r\n")
        << "the terminal's encoding, and a line break";

    run = Cli(
        {"groups", "--kind", "mixed", "--groups", "100", "--size", "10", "--encoding", "cp1251"});
    EXPECT_EQ(run.out.size(), 1200u);
    EXPECT_TRUE(std::regex_match(run.out, std::regex("([0-9\xC0-\xDF]{10}  ){100}")));
}

TEST_F(CliTest, GroupsRefusesBadOptionsAndWritesNothing)
{
    struct Case {
        std::vector<std::string> args;
        const char *says;
    };
    const Case cases[] = {
        {{"--groups", "0"}, "--groups '0': not a whole number from 1 to 100"},
        {{"--size", "11"}, "--size '11': not a whole number from 1 to 10"},
        {{"--kind", "words"}, "--kind 'words': not one of digits, letters, mixed"},
        {{"--kind", ""}, "--kind '': an empty value"},
        {{"--seed", "x"}, "--seed 'x': not a whole number from 0 to 18446744073709551615"},
        {{"--encoding", "latin1"}, "--encoding 'latin1': not one of cp1251, utf-8"},
        {{"extra"}, "unexpected argument 'extra'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> args{"groups"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult run = Cli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        ExpectOneLine(run, std::string("tonvera-cli groups: ") + c.says);
    }
}

TEST_F(CliTest, GroupsFromTheKochOrderOrChosenSigns)
{
    struct Case {
        std::vector<std::string> options;
        std::string signs; // Windows-1251, in any order
    };
    const Case cases[] = {
        {{"--koch", "2", "--latin"}, "KM"},
        {{"--koch", "5", "--latin"}, "KMURE"},
        {{"--koch", "6"}, "\xCA\xCC\xD3\xD0\xC5\xD1"},                 // К М У Р Е С
        {{"--chars", "abcAB5"}, "ABC5"},                               // small Latin folded
        {{"--chars", "\xD0\x96\xD0\xA8Q"}, "\xC6\xD8Q"},               // Ж Ш in UTF-8
        {{"--chars", "\xC6\xD8", "--encoding", "cp1251"}, "\xC6\xD8"}, // Ж Ш in Windows-1251
    };
    for (const Case &c : cases) {
        std::vector<std::string> args{"groups", "--groups", "100", "--size", "10", "--seed", "3"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(c.options.front() + " " + c.options[1]);
        // The window's practice file, in Windows-1251.
        const std::string practice = (dir_ / "lesson.dkm").string();
        const CliResult run = Cli({.args = args, .outputFile = practice});
        EXPECT_EQ(run.status, 0) << run.err;
        std::string drawn;
        for (const char sign : ReadFile(practice))
            if (sign != ' ' && drawn.find(sign) == std::string::npos)
                drawn += sign;
        std::sort(drawn.begin(), drawn.end());
        std::string expected = c.signs;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(drawn, expected) << "every sign of the set, and no other";
    }
}

// 12,000 draws from 6 signs, with fixed seeds: a chi-square above 30 (5
// degrees of freedom) has odds below 1 in 60,000 for a uniform draw, while
// one that favoured a sign by a fifth would give about 96.
TEST_F(CliTest, DrawsAreUniformOverTheSet)
{
    std::map<char, int> counts;
    for (const char *seed :
         {"11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22"}) {
        const CliResult run =
            Cli({"groups", "--chars", "ETIANM", "--groups", "100", "--size", "10", "--seed", seed});
        for (const char sign : run.out)
            if (sign != ' ')
                ++counts[sign];
    }
    ASSERT_EQ(counts.size(), 6u);
    double chiSquare = 0;
    for (const auto &[sign, count] : counts)
        chiSquare += (count - 2000.0) * (count - 2000.0) / 2000.0;
    EXPECT_LT(chiSquare, 30.0);
}

TEST_F(CliTest, GroupsRefusesSetsItCannotDraw)
{
    struct Case {
        std::vector<std::string> args;
        const char *says;
    };
    const Case cases[] = {
        {{"--koch", "1"}, "--koch '1': not a whole number from 2 to 41"},
        {{"--koch", "37", "--latin"}, "--koch '37': not a whole number from 2 to 36"},
        {{"--koch", "5", "--kind", "digits"}, "--kind, --koch and --chars each choose the signs"},
        {{"--koch", "5", "--chars", "AB"}, "--kind, --koch and --chars each choose the signs"},
        {{"--chars", "AB?"}, "--chars 'AB?': '?' has no Morse code"},
        {{"--chars", "\xD0\xBF"}, "has no Morse code (only capital letters have signs)"},
        {{"--chars", "\xD1\x91"}, "--chars '\xD1\x91': '\xD1\x91' has no Morse code"},
        {{"--chars", "\xFF", "--encoding", "utf-8"},
         "--chars '\xFF': '\xEF\xBF\xBD' has no Morse code"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> args{"groups"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult run = Cli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        ExpectOneLine(run, c.says);
    }
}

TEST_F(CliTest, CheckScoresWhatWasCopied)
{
    WriteFile(dir_ / "sent.txt", "\xCA\xCC\xD0\xD1\xD2  12345  ABCDE"); // Windows-1251
    WriteFile(dir_ / "copied.txt",
              "\xD0\x9A\xD0\x9C\xD0\xA0\xD0\xA1\xD0\x9F  1245  abcde  XX\n"); // UTF-8
    const CliResult json = Cli({"check", "--json", "sent.txt", "copied.txt"});
    EXPECT_EQ(json.status, 0) << json.err;
    const auto right = [](const char *sign) {
        return std::string("{\"mark\":\"right\",\"sent\":\"") + sign + "\",\"copied\":\"" + sign +
               "\"}";
    };
    EXPECT_EQ(json.out,
              "{\"groups\":3,\"signs\":15,\"errors\":4,\"accuracy\":73.3,\"exact\":true,"
              "\"confusions\":[{\"sent\":\"Т\",\"copied\":\"П\",\"count\":1},"
              "{\"sent\":\"3\",\"copied\":null,\"count\":1}],"
              "\"by_sign\":[{\"sign\":\"К\",\"sent\":1,\"wrong\":0},"
              "{\"sign\":\"М\",\"sent\":1,\"wrong\":0},{\"sign\":\"Р\",\"sent\":1,\"wrong\":0},"
              "{\"sign\":\"С\",\"sent\":1,\"wrong\":0},{\"sign\":\"Т\",\"sent\":1,\"wrong\":1},"
              "{\"sign\":\"1\",\"sent\":1,\"wrong\":0},{\"sign\":\"2\",\"sent\":1,\"wrong\":0},"
              "{\"sign\":\"3\",\"sent\":1,\"wrong\":1},{\"sign\":\"4\",\"sent\":1,\"wrong\":0},"
              "{\"sign\":\"5\",\"sent\":1,\"wrong\":0},{\"sign\":\"A\",\"sent\":1,\"wrong\":0},"
              "{\"sign\":\"B\",\"sent\":1,\"wrong\":0},{\"sign\":\"C\",\"sent\":1,\"wrong\":0},"
              "{\"sign\":\"D\",\"sent\":1,\"wrong\":0},{\"sign\":\"E\",\"sent\":1,\"wrong\":0}],"
              "\"alignment\":[{\"sent\":\"КМРСТ\",\"copied\":\"КМРСП\",\"errors\":1,\"marks\":[" +
                  right("К") + "," + right("М") + "," + right("Р") + "," + right("С") +
                  ",{\"mark\":\"wrong\",\"sent\":\"Т\",\"copied\":\"П\"}]},"
                  "{\"sent\":\"12345\",\"copied\":\"1245\",\"errors\":1,\"marks\":[" +
                  right("1") + "," + right("2") +
                  ",{\"mark\":\"missing\",\"sent\":\"3\",\"copied\":null}," + right("4") + "," +
                  right("5") +
                  "]},"
                  "{\"sent\":\"ABCDE\",\"copied\":\"ABCDE\",\"errors\":0,\"marks\":[" +
                  right("A") + "," + right("B") + "," + right("C") + "," + right("D") + "," +
                  right("E") +
                  "]},"
                  "{\"sent\":null,\"copied\":\"XX\",\"errors\":2,\"marks\":["
                  "{\"mark\":\"extra\",\"sent\":null,\"copied\":\"X\"},"
                  "{\"mark\":\"extra\",\"sent\":null,\"copied\":\"X\"}]}]}\n");

    const CliResult report =
        Cli({.args = {"check", "sent.txt", "-"}, .inputFile = "copied.txt", .terminal = false});
    EXPECT_EQ(report.status, 0);
    EXPECT_NE(report.out.find("groups 3, signs sent 15, errors 4, accuracy 73.3%"),
              std::string::npos)
        << report.out;

    const CliResult onTerminal =
        Cli({.args = {"check", "sent.txt", "copied.txt"}, .terminal = true});
    EXPECT_NE(onTerminal.out.find("КМРСТ  КМРС[П]  1"), std::string::npos) << onTerminal.out;
    EXPECT_NE(onTerminal.out.find("12345  12[_]45  1"), std::string::npos);
    EXPECT_NE(onTerminal.out.find("-      [+XX]  2"), std::string::npos);
    EXPECT_NE(onTerminal.out.find("missed or confused: Т->П x1 3->_ x1"), std::string::npos);

    EXPECT_EQ(Cli({"check", "sent.txt", "missing.txt"}).status, 1);
    EXPECT_EQ(Cli({"check", "sent.txt"}).status, 2);
    EXPECT_EQ(Cli({"check", "-", "-"}).status, 2);
    EXPECT_EQ(Cli({"check", "--json=1", "sent.txt", "copied.txt"}).status, 2);
}

TEST_F(CliTest, GroupsPipeIntoRender)
{
    const std::vector<std::string> groups = {"groups", "--kind", "letters", "--groups",
                                             "20",     "--seed", "5"};
    std::vector<std::string> windows = groups;
    windows.insert(windows.end(), {"--encoding", "cp1251"});
    for (const std::vector<std::string> &args : {groups, windows}) {
        const CliResult render = Cli({"render", "-o", "lesson.wav"}, Cli(args).out);
        EXPECT_EQ(render.status, 0) << render.err;
        EXPECT_EQ(render.err, "");
        EXPECT_EQ(ReadFile(dir_ / "lesson.wav"), Expected(Cli(windows).out))
            << "the text in UTF-8 or Windows-1251 keyed alike";
    }
}

TEST_F(CliTest, ProgressReachesTheEndForEveryEncoding)
{
    WriteFile(dir_ / "utf8.txt", kPrivetUtf8 + " " + kPrivetUtf8);
    const CliResult run = Cli({.args = {"render", "-o", "out.wav", "utf8.txt"}, .terminal = true});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("100%"), std::string::npos) << run.out;
}

} // namespace
} // namespace tonvera::test

namespace tonvera::test {
namespace {

// The words of text, as a shell would read a command split over lines.
std::vector<std::string> Words(const std::string &text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        if (word != "\\") // an example's line continued
            words.push_back(word);
    return words;
}

// The widest line's characters (UTF-8), a terminal's "\r\n" a line break.
std::size_t WidestLine(const std::string &text)
{
    std::size_t widest = 0, columns = 0;
    for (const char c : text) {
        if (c == '\n' || c == '\r')
            columns = 0;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            widest = std::max(widest, ++columns);
    }
    return widest;
}

TEST_F(CliTest, HelpWrapsAtBlanksToTheWidthItIsReadAt)
{
    for (const char *locale : {"C.UTF-8", "ru_RU.UTF-8"})
        for (const char *command : {"groups", "config"}) {
            const CliResult wide = Cli({.args = {command, "--help"}, .locale = locale});
            ASSERT_EQ(wide.status, 0) << wide.err;
            EXPECT_LE(WidestLine(wide.out), 80u) << "to a file: 80 columns";
            const CliResult terminal = Cli({.args = {command, "--help"},
                                            .terminal = true,
                                            .terminalColumns = 60,
                                            .locale = locale});
            const CliResult piped = Cli({.args = {command, "--help"},
                                         .outputPipe = true,
                                         .locale = locale,
                                         .environment = {{"COLUMNS", "60"}}});
            for (const CliResult *narrow : {&terminal, &piped}) {
                EXPECT_EQ(narrow->status, 0) << narrow->err;
                EXPECT_LE(WidestLine(narrow->out), 60u) << narrow->out;
                EXPECT_EQ(Words(narrow->out), Words(wide.out)) << "no word broken or lost";
            }
        }
}

} // namespace
} // namespace tonvera::test
