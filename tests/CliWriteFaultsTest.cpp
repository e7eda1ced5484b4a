// What tonvera-cli render does when the disk or the file system fails it:
// every failed write, sync, close, rename or change of permissions is one
// line on standard error in the program's own words and exit status 1, and
// the file that was there stays as it was. The failures come from the
// fault-injection library (LD_PRELOAD), /dev/full and a really full disk.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sndfile.h>
#include <sys/stat.h>

namespace tonvera::test {
namespace {

constexpr const char *kEarlier = "earlier lesson";

// About 25 s of sound: enough for a few hundred writes in every format.
const std::string kLesson = "CQ CQ DE R3ABC R3ABC K 5NN TU 73 " + std::string(40, 'E');

bool LibsndfileWrites(int format)
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = format;
    return sf_format_check(&info) != 0;
}

struct Format {
    const char *extension;
    int sndfileFormat;
};
const Format kCompressed[] = {
    {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
};

// The samples as libsndfile decodes them; none when it cannot open the file.
std::vector<short> Decoded(const std::filesystem::path &path)
{
    SF_INFO info{};
    SNDFILE *file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return {};
    std::vector<short> samples(std::size_t(info.frames));
    samples.resize(std::size_t(sf_read_short(file, samples.data(), info.frames)));
    sf_close(file);
    return samples;
}

class CliWriteFaults : public testing::Test {
protected:
    void SetUp() override { WriteFile(dir_ / "lesson.txt", kLesson); }

    // render lesson.txt into output with the faults given (see
    // tests/faults/FaultInjection.cpp); only calls on files whose path
    // holds onPath count.
    CliResult Render(const std::string &output, const std::string &faults,
                     const std::string &onPath, CliRun run = {})
    {
        run.args.insert(run.args.begin(), {"render", "-o", output, "lesson.txt"});
        run.environment = {{"LD_PRELOAD", TONVERA_FAULTS_LIBRARY},
                           {"TONVERA_FAULTS", faults},
                           {"TONVERA_FAULT_PATH", onPath},
                           {"TONVERA_FAULT_TALLY", (dir_ / "tally").string()}};
        const CliResult result = RunCli(dir_.path(), run);
        tally_ = ReadTally();
        return result;
    }

    std::map<std::string, long> ReadTally()
    {
        std::map<std::string, long> tally;
        std::ifstream in(dir_ / "tally");
        std::string call;
        long count = 0;
        while (in >> call >> count)
            tally[call] = count;
        std::filesystem::remove(dir_ / "tally");
        return tally;
    }

    // The folder holds only the lesson and name: no temporary file is left.
    void ExpectOnlyLessonAnd(const std::string &name)
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dir_.path()))
            names.push_back(entry.path().filename().string());
        std::vector<std::string> expected{"lesson.txt", name};
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }

    std::string Shown(const std::string &name) const { return (dir_ / name).string(); }

    TempDir dir_;
    std::map<std::string, long> tally_; // calls counted in the last run
};

// Each failure is tried at the first write, in the middle and at the very
// end, where FLAC rewrites its header and Ogg and MP3 write their last pages
// and frames as the file is closed.
TEST_F(CliWriteFaults, EveryFailedWriteOfACompressedFileIsReported)
{
    for (const Format &format : kCompressed) {
        SCOPED_TRACE(format.extension);
        if (!LibsndfileWrites(format.sndfileFormat))
            continue; // MP3 only where the installed libsndfile writes it
        const std::string name = std::string("lesson.") + format.extension;
        const std::string temporary = "." + name + ".";
        ASSERT_EQ(Render(name, "", temporary).status, 0);
        const long writes = tally_["write"];
        ASSERT_GT(writes, 4);
        const std::vector<short> complete = Decoded(dir_ / name);

        struct Case {
            const char *name;
            std::string faults;
        };
        const Case cases[] = {
            {"disk full from the first write", "write@1+=ENOSPC"},
            {"one write in the middle fails", "write@" + std::to_string(writes / 2) + "=EIO"},
            {"disk full at the last but one write",
             "write@" + std::to_string(writes - 1) + "+=ENOSPC"},
            {"the last write fails", "write@" + std::to_string(writes) + "=ENOSPC"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            WriteFile(dir_ / name, kEarlier);
            const CliResult run = Render(name, c.faults, temporary);
            EXPECT_EQ(run.status, 1);
            const char *reason =
                c.faults.ends_with("EIO") ? "Input/output error" : "No space left on device";
            EXPECT_EQ(run.err, "tonvera-cli render: Cannot write file " + Shown(name) + ": " +
                                   reason + "\n");
            EXPECT_EQ(run.out, "") << "nothing on standard output";
            EXPECT_EQ(ReadFile(dir_ / name), kEarlier);
            ExpectOnlyLessonAnd(name);
        }

        // Writes the system breaks off or interrupts are carried on.
        for (const std::string &faults : std::vector<std::string>{
                 "write@" + std::to_string(writes) + "=short", "write@2=short", "write@3=EINTR"}) {
            SCOPED_TRACE(faults);
            const CliResult run = Render(name, faults, temporary);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(Decoded(dir_ / name), complete);
        }
        std::filesystem::remove(dir_ / name);
    }
}

// A device that is always full: the encoders' own texts used to reach the
// user (one of them on standard output), or nothing at all.
TEST_F(CliWriteFaults, DevFullIsAFullDiskInEveryFormat)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    for (const char *format : {"wav", "flac", "ogg", "mp3"}) {
        SCOPED_TRACE(format);
        const CliResult run = RunCli(
            dir_.path(), {.args = {"render", "--format", format, "-o", "/dev/full", "lesson.txt"}});
        if (std::string_view(format) == "mp3" && run.status == 2)
            continue; // not written by the installed libsndfile
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tonvera-cli render: Cannot write file /dev/full: No space left on "
                           "device\n");
        EXPECT_EQ(run.out, "");
    }
}

// A pipe gets a compressed file once it is complete in an unnamed
// temporary file; a failure there must not send a cut-off stream.
TEST_F(CliWriteFaults, AFullTemporaryFileForAPipeIsReported)
{
    for (const char *format : {"flac", "ogg", "mp3"}) {
        SCOPED_TRACE(format);
        CliRun run{.args = {"--format", format}, .outputPipe = true};
        const CliResult result = Render("-", "write@1+=ENOSPC", " (deleted)", run);
        if (std::string_view(format) == "mp3" && result.status == 2)
            continue;
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "tonvera-cli render: Cannot write file standard output: No space "
                              "left on device\n");
        EXPECT_EQ(result.out, "");
    }
}

// Before the new file takes the old one's name it is synced, closed and
// given the old one's permissions; each step can fail.
TEST_F(CliWriteFaults, EveryStepBeforeTheRenameKeepsTheEarlierFile)
{
    struct Case {
        const char *name;
        const char *output;
        const char *faults;
        std::string says;
    };
    const Case cases[] = {
        {"sync fails", "lesson.wav", "fsync@1=EIO",
         "Cannot write file " + Shown("lesson.wav") + ": Input/output error"},
        {"close fails", "lesson.wav", "close@1=EIO",
         "Cannot write file " + Shown("lesson.wav") + ": Input/output error"},
        {"close of a FLAC file fails", "lesson.flac", "close@1=EDQUOT",
         "Cannot write file " + Shown("lesson.flac") + ": Disk quota exceeded"},
        {"rename fails", "lesson.wav", "rename@1=EXDEV",
         "Cannot create file " + Shown("lesson.wav") + ": Invalid cross-device link"},
        {"permissions cannot be copied", "lesson.wav", "fchmod@1=EPERM",
         "Cannot set the permissions of file " + Shown("lesson.wav") + ": Operation not permitted"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir_ / c.output, kEarlier);
        std::filesystem::permissions(dir_ / c.output, std::filesystem::perms(0644));
        const CliResult run = Render(c.output, c.faults, "." + std::string(c.output) + ".");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tonvera-cli render: " + c.says + "\n");
        EXPECT_EQ(ReadFile(dir_ / c.output), kEarlier);
        EXPECT_EQ(std::filesystem::status(dir_ / c.output).permissions(),
                  std::filesystem::perms(0644));
        ExpectOnlyLessonAnd(c.output);
        std::filesystem::remove(dir_ / c.output);
    }
}

// A call the system interrupts is made again, or, for a close after the
// sync, has done its work.
TEST_F(CliWriteFaults, InterruptedCallsAreCarriedOn)
{
    ASSERT_EQ(RunCli(dir_.path(), {.args = {"render", "-o", "reference.wav", "lesson.txt"}}).status,
              0);
    const std::string complete = ReadFile(dir_ / "reference.wav");
    for (const char *faults : {"writev@1=EINTR", "fsync@1=EINTR", "close@1=EINTR"}) {
        SCOPED_TRACE(faults);
        WriteFile(dir_ / "lesson.wav", kEarlier);
        const CliResult run = Render("lesson.wav", faults, ".lesson.wav.");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(ReadFile(dir_ / "lesson.wav") == complete);
    }
}

// After a power cut the name must hold the old file or the whole new one:
// the new file is synced before the rename, the folder after it.
TEST_F(CliWriteFaults, TheNewFileAndItsNameReachTheDisk)
{
    EXPECT_EQ(Render("lesson.wav", "", "").status, 0);
    EXPECT_EQ(tally_["fsync"] + tally_["fdatasync"], 2) << "the file and its folder";

    EXPECT_EQ(Render("lesson.wav", "", ".lesson.wav.").status, 0);
    EXPECT_EQ(tally_["fsync"] + tally_["fdatasync"], 1) << "the file, before the rename";

    // The folder's sync comes after the rename: the new file is then in
    // place, but whether its name survives a power cut is unknown.
    const CliResult run = Render("lesson.wav", "fsync@2=EIO", "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tonvera-cli render: Cannot write folder " + dir_.path().string() +
                           ": Input/output error\n");
}

// A tmpfs with no byte free: the encoders' writes fail as on a real disk.
TEST_F(CliWriteFaults, AReallyFullDiskKeepsTheEarlierFile)
{
    SmallDisk disk(256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    WriteFile(disk / "lesson.txt", kLesson);
    for (const char *format : {"wav", "flac", "ogg", "mp3"}) {
        SCOPED_TRACE(format);
        const std::string name = std::string("lesson.") + format;
        WriteFile(disk / name, kEarlier);
        disk.Fill();
        const CliResult run = RunCli(disk.path(), {.args = {"render", "-o", name, "lesson.txt"}});
        std::filesystem::remove(disk / "filler");
        if (std::string_view(format) == "mp3" && run.status == 2)
            continue;
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tonvera-cli render: Cannot write file " + (disk / name).string() +
                               ": No space left on device\n");
        EXPECT_EQ(ReadFile(disk / name), kEarlier);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.path()), {}), 2)
            << "the text, the earlier file and nothing else";
        std::filesystem::remove(disk / name);
    }
}

} // namespace
} // namespace tonvera::test
