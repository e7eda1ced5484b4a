// A file replaced safely, in-process: the old file stays exactly as it was
// until the new one is complete and on the disk, whatever fails, and no
// temporary file is left behind.

#include "OutputFile.h"
#include "RemovedOnSignal.h"
#include "TemporaryFile.h"
#include "WriteAll.h"

#include "../TestFiles.h"

#include "Errors.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tonvera {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

void Write(const fs::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

void Put(OutputFile &output, const std::string &text)
{
    ASSERT_TRUE(WriteAll(output.Descriptor(), text.data(), text.size()));
}

mode_t Mode(const fs::path &path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class SafeReplacement : public ::testing::Test {
protected:
    test::TempDir dir;
    fs::path target = dir / "lesson.wav";
};

TEST_F(SafeReplacement, TheOldFileStaysUntilCommitThenTheNewOneIsWhole)
{
    Write(target, "old");
    {
        OutputFile output(target.string());
        Put(output, "new bytes");
        EXPECT_EQ(test::ReadFile(target), "old");
        EXPECT_EQ(Names(dir.path()).size(), 2u) << "a hidden temporary file beside it";
        output.Commit();
    }
    EXPECT_EQ(test::ReadFile(target), "new bytes");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"lesson.wav"});
}

TEST_F(SafeReplacement, WithoutCommitNothingIsReplacedOrLeft)
{
    Write(target, "old");
    {
        OutputFile output(target.string());
        Put(output, "half a lesson");
    } // a failure before Commit
    EXPECT_EQ(test::ReadFile(target), "old");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"lesson.wav"});

    {
        OutputFile never((dir / "new.wav").string());
    }
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"lesson.wav"});
}

TEST_F(SafeReplacement, KeepsThePermissionsAndTheSymlink)
{
    Write(target, "old");
    fs::permissions(target, fs::perms(0640));
    const fs::path link = dir / "link.wav";
    fs::create_symlink(target, link);
    OutputFile output(link.string());
    Put(output, "new");
    output.Commit();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::ReadFile(target), "new");
    EXPECT_EQ(Mode(target), 0640u);

    const mode_t mask = ::umask(022);
    OutputFile fresh((dir / "fresh.wav").string());
    fresh.Commit();
    ::umask(mask);
    EXPECT_EQ(Mode(dir / "fresh.wav"), 0644u);
}

TEST_F(SafeReplacement, ATemporaryFileNoProcessHoldsIsRemovedAHeldOneKept)
{
    const fs::path stale = dir / ".lesson.wav.a1B2c3";
    const fs::path held = dir / ".lesson.wav.HELD00";
    const fs::path other = dir / ".lesson.wav.notours";
    Write(stale, "killed");
    Write(held, "writing");
    Write(other, "x");
    const int holder = ::open(held.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    {
        OutputFile output(target.string());
        output.Commit();
    }
    ::close(holder);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(held)) << "another process is still writing it";
    EXPECT_TRUE(fs::exists(other)) << "not a name of ours";
}

TEST_F(SafeReplacement, ASignalHandlerRemovesOnlyAnUnfinishedFile)
{
    Write(target, "old");
    {
        TemporaryFile unfinished(target.string(), target.string());
        RemoveMarkedTemporaries(); // as the handler does before the process ends
        EXPECT_EQ(Names(dir.path()), std::set<std::string>{"lesson.wav"});
    }
    {
        TemporaryFile finished(target.string(), target.string());
        finished.ReplaceTarget();
    }
    RemoveMarkedTemporaries();
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(test::ReadFile(target), "");
}

TEST_F(SafeReplacement, ASignalHandlerRemovesEveryFileStillOpen)
{
    // A window may save two files at once, each on a thread of its own.
    const fs::path other = dir / "chart.png";
    {
        TemporaryFile first(target.string(), target.string());
        TemporaryFile second(other.string(), other.string());
        TemporaryFile third((dir / "third.wav").string(), "third");
        third.ReplaceTarget();
        RemoveMarkedTemporaries();
        EXPECT_EQ(Names(dir.path()), std::set<std::string>{"third.wav"});
    }
    {
        TemporaryFile kept(target.string(), target.string());
        TemporaryFile open(other.string(), other.string());
        kept.ReplaceTarget();
        RemoveMarkedTemporaries();
        EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"lesson.wav", "third.wav"}));
    }
}

TEST_F(SafeReplacement, RefusesAFolder)
{
    fs::create_directory(dir / "folder");
    try {
        OutputFile output((dir / "folder").string());
        FAIL() << "a folder was taken for a file";
    } catch (const FileError &error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create file " + (dir / "folder").string() + ": Is a directory");
    }
}

TEST_F(SafeReplacement, KeepsAFileTheUserMayNotWrite)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    Write(target, "old");
    fs::permissions(target, fs::perms(0444));
    EXPECT_THROW(OutputFile output(target.string()), FileError);
    EXPECT_EQ(test::ReadFile(target), "old");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"lesson.wav"});
}

TEST(OutputFileDash, IsStandardOutputAsItIs)
{
    OutputFile output("-");
    EXPECT_EQ(output.Descriptor(), STDOUT_FILENO);
    output.Commit(); // standard output stays open
    EXPECT_NE(::fcntl(STDOUT_FILENO, F_GETFD), -1);
}

} // namespace
} // namespace tonvera
