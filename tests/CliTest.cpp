// Runs the built tonvera-cli on real files in a temporary folder.

#include "MorseWaveWriter.h"
#include "TestFiles.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tonvera {
namespace {

using test::ReadFile;
using test::WriteFile;

struct CliResult {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

class CliTest : public testing::Test {
protected:
    CliResult Cli(const QStringList &args, const QByteArray &input = {})
    {
        QProcess process;
        process.setWorkingDirectory(QString::fromStdString(dir_.path().string()));
        process.start(TONVERA_CLI, args);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    std::string Expected(std::string_view text, const KeyingSettings &settings = {})
    {
        const auto path = dir_ / "expected.wav";
        RenderText(text, path, settings);
        return ReadFile(path);
    }

    std::string At(const char *name) const { return (dir_ / name).string(); }

    test::TempDir dir_;
};

TEST_F(CliTest, RendersAFileToTestWavWithStartUpSettings)
{
    WriteFile(dir_ / "lesson.txt", "E");
    const CliResult run = Cli({"render", "lesson.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty()) << "no progress bar off a terminal";
    EXPECT_EQ(ReadFile(dir_ / "Test.wav").size(), 13280u);
}

TEST_F(CliTest, RendersStandardInputWithGivenSettings)
{
    const std::string text = "\xCF\xD0\xC8\xC2\xC5\xD2 cq 73\r\n";
    const CliResult run = Cli({"render", "--rate", "22050", "--freq", "3000", "--dot", "10",
                               "--ratio", "6", "-o", "out.wav"},
                              QByteArray::fromStdString(text));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadFile(dir_ / "out.wav"), Expected(text, {22050, 3000, 10, 6}));
}

TEST_F(CliTest, Utf8TextIsConvertedAndForeignSignsSkipped)
{
    WriteFile(dir_ / "utf8.txt",
              "\xD0\x9F\xD1\x80\xD0\xB8 E\xE6\x97\xA5T"); // "Пр" "и" " E" "日" "T"
    const CliResult run = Cli({"render", "--encoding", "utf-8", "--output", "u.wav", "utf8.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadFile(dir_ / "u.wav"), Expected("\xCF\xF0\xE8 ET"));
}

TEST_F(CliTest, RefusesBadOptionsWithoutTouchingAnyFile)
{
    WriteFile(dir_ / "Test.wav", "keep me");
    WriteFile(dir_ / "in.txt", "E");
    const struct {
        QStringList args;
        const char *named;
    } cases[] = {
        {{"--rate", "48000"}, "--rate"},
        {{"--rate", "abc"}, "--rate"},
        {{"--rate", ""}, "--rate"},
        {{"--freq", "299"}, "--freq"},
        {{"--freq", "3001"}, "--freq"},
        {{"--freq", "8e2"}, "--freq"},
        {{"--dot", "9"}, "--dot"},
        {{"--dot", "301"}, "--dot"},
        {{"--ratio", "2"}, "--ratio"},
        {{"--ratio", "7"}, "--ratio"},
        {{"--encoding", "koi8-r"}, "--encoding"},
        {{"--volume", "3"}, "volume"},
        {{"in.txt", "more.txt"}, "more.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliResult run = Cli(QStringList{"render"} + c.args + QStringList{"in.txt"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(c.named)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_EQ(ReadFile(dir_ / "Test.wav"), "keep me");
    }
}

TEST_F(CliTest, FileFailuresExitOneWithTheReason)
{
    CliResult run = Cli({"render", "missing.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("missing.txt")) << run.err.toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Test.wav")) << "no output without input";

    WriteFile(dir_ / "Test.wav", "keep me");
    std::filesystem::create_directory(dir_ / "lessons");
    run = Cli({"render", "lessons"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Is a directory")) << run.err.toStdString();
    EXPECT_EQ(ReadFile(dir_ / "Test.wav"), "keep me");

    run = Cli({"render", "-o", "no/such/folder.wav"}, "E");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("no/such/folder.wav")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("No such file or directory")) << run.err.toStdString();
}

TEST_F(CliTest, GroupsWritesTheWindowsText)
{
    CliResult run = Cli({"groups"});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.out.size(), 14);
    EXPECT_TRUE(QString::fromLatin1(run.out).contains(QRegularExpression("^\\d{5}  \\d{5}  $")))
        << run.out.toStdString();

    run = Cli({"groups", "--kind", "letters", "--latin", "--groups", "3", "--size", "4"});
    EXPECT_TRUE(QString::fromLatin1(run.out).contains(QRegularExpression("^([A-Z]{4}  ){3}$")))
        << run.out.toStdString();

    run =
        Cli({"groups", "--kind", "letters", "--size", "1", "--groups", "1", "--encoding", "utf-8"});
    const QString letter = QString::fromUtf8(run.out);
    ASSERT_EQ(letter.size(), 3) << run.out.toStdString();
    EXPECT_TRUE(letter[0] >= QChar(0x0410) && letter[0] <= QChar(0x042F)) << "a Cyrillic capital";
}

TEST_F(CliTest, GroupsSeedReproducesTheText)
{
    const QStringList args{"groups", "--kind", "mixed",  "--groups", "100",
                           "--size", "10",     "--seed", "1234"};
    const CliResult first = Cli(args), second = Cli(args);
    EXPECT_EQ(first.out.size(), 1200);
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out, Cli({"groups", "--kind", "mixed", "--groups", "100", "--size", "10",
                              "--seed", "1235"})
                             .out);
}

TEST_F(CliTest, GroupsRefusesBadOptionsAndWritesNothing)
{
    for (const QStringList &args : {QStringList{"--groups", "0"},
                                    {"--groups", "101"},
                                    {"--size", "0"},
                                    {"--size", "11"},
                                    {"--kind", "words"},
                                    {"--seed", "x"},
                                    {"--encoding", "latin1"},
                                    {"extra"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliResult run = Cli(QStringList{"groups"} + args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
}

TEST_F(CliTest, GroupsPipeIntoRender)
{
    const CliResult groups = Cli({"groups", "--kind", "letters", "--groups", "20", "--seed", "5"});
    const CliResult render = Cli({"render", "-o", "lesson.wav"}, groups.out);
    EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
    EXPECT_EQ(ReadFile(dir_ / "lesson.wav"), Expected(groups.out.toStdString()));
}

TEST_F(CliTest, HelpExplainsEveryOption)
{
    const CliResult run = Cli({"render", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char *option : {"--rate", "--freq", "--dot", "--ratio", "--encoding", "--output"})
        EXPECT_TRUE(run.out.contains(option)) << option;
    EXPECT_TRUE(Cli({"groups", "--help"}).out.contains("--seed"));
}

} // namespace
} // namespace tonvera
