// How render and play read a text: UTF-8 with a few bad bytes is still
// UTF-8, UTF-16 and UTF-32 are known by their byte-order marks, and a text
// of which nothing can be keyed writes nothing.

#include "CliRun.h"
#include "MorseWaveWriter.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tonvera::test {
namespace {

// "ПРИВЕТ МИР" in Windows-1251, UTF-8, UTF-16 and UTF-32, written out by hand.
const std::string kPrivet1251 = "\xCF\xD0\xC8\xC2\xC5\xD2";
const std::string kMir1251 = "\xCC\xC8\xD0";
const std::string kPrivetUtf8 = "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2";
const std::string kMirUtf8 = "\xD0\x9C\xD0\x98\xD0\xA0";

// Each character of text (below U+10000 unless a pair is given) as code
// units of size bytes.
std::string Units(const std::u32string &text, int size, bool bigEndian)
{
    std::string bytes;
    for (const char32_t c : text)
        for (int i = 0; i < size; ++i)
            bytes += char(c >> (8 * (bigEndian ? size - 1 - i : i)) & 0xFF);
    return bytes;
}

class CliInputTest : public testing::Test {
protected:
    CliResult Cli(std::vector<std::string> args, std::string input = {})
    {
        return RunCli(dir_.path(), {.args = std::move(args), .input = std::move(input)});
    }

    std::string Expected(std::string_view text)
    {
        const auto path = dir_.path().parent_path() / (dir_.path().filename().string() + ".ref");
        RenderText(text, path, {});
        std::string bytes = ReadFile(path);
        std::filesystem::remove(path);
        return bytes;
    }

    TempDir dir_;
};

TEST_F(CliInputTest, ReadsUtf16AndUtf32ByTheirByteOrderMarks)
{
    const std::u32string privet = U"ПРИВЕТ 73";
    const std::string expected = Expected(kPrivet1251 + " 73");
    struct Case {
        const char *name;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-16LE", "\xFF\xFE" + Units(privet, 2, false)},
        {"UTF-16BE", "\xFE\xFF" + Units(privet, 2, true)},
        {"UTF-32LE", std::string("\xFF\xFE\0\0", 4) + Units(privet, 4, false)},
        {"UTF-32BE", std::string("\0\0\xFE\xFF", 4) + Units(privet, 4, true)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult run = Cli({"render", "-o", "out.wav"}, c.bytes);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ReadFile(dir_ / "out.wav"), expected);
    }
}

TEST_F(CliInputTest, SkipsBadBytesAndSaysWhereTheyAre)
{
    struct Case {
        const char *name;
        std::string bytes;
        std::string keyed; // Windows-1251
        std::string says;
    };
    const std::string lone = Units(U"E", 2, false) +
                             std::string("\x00\xD8", 2) + // a lone surrogate
                             Units(U"T", 2, false);
    const std::string twelve(12, '\xFF');
    const Case cases[] = {
        {"one bad byte in UTF-8 keeps it UTF-8", kPrivetUtf8 + " \xFF " + kMirUtf8,
         kPrivet1251 + "  " + kMir1251, "skipped 1 byte that is not UTF-8: FF at offset 13"},
        {"a cut-off last character", kPrivetUtf8 + "\xD0", kPrivet1251,
         "skipped 1 byte that is not UTF-8: D0 at offset 12"},
        {"more than ten are counted", kPrivetUtf8 + kMirUtf8 + kPrivetUtf8 + twelve + "E",
         kPrivet1251 + kMir1251 + kPrivet1251 + "E",
         "skipped 12 bytes that are not UTF-8: FF at offset 30, FF at offset 31, FF at offset "
         "32, FF at offset 33, FF at offset 34, FF at offset 35, FF at offset 36, FF at offset "
         "37, FF at offset 38, FF at offset 39 and 2 more"},
        {"a lone surrogate in UTF-16", "\xFF\xFE" + lone, "ET",
         "skipped 2 bytes that are not UTF-16LE: 00 at offset 4, D8 at offset 5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult run = Cli({"render", "-o", "out.wav"}, c.bytes);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "tonvera-cli render: " + c.says + "\n");
        EXPECT_EQ(ReadFile(dir_ / "out.wav"), Expected(c.keyed));
    }

    // Windows-1251 Cyrillic makes a well-formed UTF-8 pair only by chance
    // (a capital before Ё): "ВСЁ ЕЩЁ" holds two, and as many bad bytes.
    const std::string vsyo = "\xC2\xD1\xA8 \xC5\xD9\xA8";
    const CliResult chance = Cli({"render", "-o", "out.wav"}, vsyo);
    EXPECT_EQ(chance.status, 0);
    EXPECT_EQ(ReadFile(dir_ / "out.wav"), Expected(vsyo)) << "read as Windows-1251";
}

TEST_F(CliInputTest, NothingToKeyWritesNothing)
{
    struct Case {
        const char *name;
        std::vector<std::string> options;
        std::string bytes;
        std::string says;
    };
    const Case cases[] = {
        {"small letters only",
         {},
         "\xEF\xF0\xE8",
         "nothing was keyed: 3 characters without a Morse sign: \"п\" \"р\" \"и\" "
         "(only capital letters have signs)"},
        {"UTF-16 read as UTF-8 by force",
         {"--encoding", "utf-8"},
         "\xFF\xFE" + Units(U"п", 2, false), // FF FE 3F 04
         "skipped 2 bytes that are not UTF-8: FF at offset 0, FE at offset 1\n"
         "tonvera-cli render: nothing was keyed: 2 characters without a Morse sign: \"?\" "
         "U+0004"},
        {"bad bytes only",
         {"--encoding", "utf-8"},
         "\xFF\xFF",
         "skipped 2 bytes that are not UTF-8: FF at offset 0, FF at offset 1\n"
         "tonvera-cli render: nothing was keyed: the text has no sign with a Morse code"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir_ / "kept.wav", "keep me");
        for (const std::string output : {"kept.wav", "new.wav"}) {
            std::vector<std::string> args{"render", "-o", output};
            args.insert(args.end(), c.options.begin(), c.options.end());
            const CliResult run = Cli(args, c.bytes);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "tonvera-cli render: " + c.says + "\n");
        }
        EXPECT_EQ(ReadFile(dir_ / "kept.wav"), "keep me");
        EXPECT_FALSE(std::filesystem::exists(dir_ / "new.wav"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1)
            << "no temporary file is left";
    }

    // play refuses it before it opens the sound, and a batch goes on with
    // the next input.
    const CliResult play = Cli({"play"}, "\xEF\xF0\xE8");
    EXPECT_EQ(play.status, 1);
    EXPECT_NE(play.err.find("tonvera-cli play: nothing was keyed"), std::string::npos) << play.err;
    WriteFile(dir_ / "small.txt", "\xEF\xF0\xE8");
    WriteFile(dir_ / "capital.txt", "E");
    const CliResult batch = Cli({"render", "-o", "course", "small.txt", "capital.txt"});
    EXPECT_EQ(batch.status, 1);
    EXPECT_NE(batch.err.find("small.txt: nothing was keyed"), std::string::npos) << batch.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "course/small.wav"));
    EXPECT_EQ(ReadFile(dir_ / "course/capital.wav"), Expected("E"));

    // Blanks and line breaks alone are a pause, as before.
    const CliResult blanks = Cli({"render", "-o", "blank.wav"}, "  \r\n");
    EXPECT_EQ(blanks.status, 0);
    EXPECT_EQ(ReadFile(dir_ / "blank.wav"), Expected("  \r\n"));
}

} // namespace
} // namespace tonvera::test
