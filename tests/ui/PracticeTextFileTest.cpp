#include "PracticeTextFile.h"
#include "../TestFiles.h"
#include "MorseTable.h"

#include <QDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tonvera::test {
namespace {

QString Path(const std::filesystem::path &path)
{
    return QString::fromStdString(path.string());
}

std::string AllBytesButZeroCrLf()
{
    std::string bytes;
    for (int code = 1; code < 256; ++code)
        if (code != '\r' && code != '\n')
            bytes += static_cast<char>(code);
    return bytes;
}

TEST(PracticeTextFile, LoadingNormalisesLineBreaksAndStopsAtZero)
{
    struct Case {
        const char *name;
        std::string file;
        std::string text;
    };
    const Case cases[] = {
        {"empty file", "", ""},
        {"CR LF stays", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"LF alone becomes CR LF", "a\nb\n", "a\r\nb\r\n"},
        {"CR alone becomes CR LF", "a\rb\r", "a\r\nb\r\n"},
        {"LF CR gives two breaks", "a\n\rb", "a\r\n\r\nb"},
        {"CR CR LF", "\r\r\n", "\r\n\r\n"},
        {"zero byte ends the text", std::string("ab\0cd", 5), "ab"},
        {"CR before zero byte", std::string("ab\r\0cd", 6), "ab\r\n"},
        {"zero byte first", std::string("\0abc", 4), ""},
        {"byte-order mark stays", "\xEF\xBB\xBFtext", "\xEF\xBB\xBFtext"},
        {"every other byte unchanged", AllBytesButZeroCrLf(), AllBytesButZeroCrLf()},
        {"CR at a chunk's end, LF at the next one's start",
         std::string(16 * 1024 - 1, 'x') + "\r\n", std::string(16 * 1024 - 1, 'x') + "\r\n"},
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir / "in.txt", c.file);
        EXPECT_EQ(LoadTextFile(Path(dir / "in.txt")).toStdString(), c.text);
    }
}

TEST(PracticeTextFile, SavingWritesTheBytesAsTheyAre)
{
    TempDir dir;
    const QByteArray text = QByteArray::fromStdString(AllBytesButZeroCrLf() + "\r\nend\r\n");
    SaveTextFile(Path(dir / "out.dkm"), text);
    EXPECT_EQ(ReadFile(dir / "out.dkm"), text.toStdString());
    SaveTextFile(Path(dir / "out.dkm"), "");
    EXPECT_EQ(ReadFile(dir / "out.dkm"), "") << "replaced, now empty";

    WriteFile(dir / "lf.txt", "one\ntwo\n");
    SaveTextFile(Path(dir / "lf.txt"), LoadTextFile(Path(dir / "lf.txt")));
    EXPECT_EQ(ReadFile(dir / "lf.txt"), "one\r\ntwo\r\n");
}

void ExpectError(const std::function<void()> &call, const std::string &message)
{
    try {
        call();
        ADD_FAILURE() << "no error, expected " << message;
    } catch (const TextFileError &error) {
        EXPECT_EQ(error.what(), message);
    }
}

TEST(PracticeTextFile, ErrorsNameTheFile)
{
    TempDir dir;
    ExpectError([&] { LoadTextFile(Path(dir / "missing.txt")); },
                "Cannot open file " + (dir / "missing.txt").string());
    ExpectError([&] { SaveTextFile(Path(dir / "no" / "such.dkm"), "x"); },
                "Cannot create file " + (dir / "no" / "such.dkm").string());
    QDir::setCurrent(Path(dir.path()));
    ExpectError([&] { LoadTextFile("relative.txt"); },
                "Cannot open file " + (dir / "relative.txt").string());
    QDir::setCurrent(QDir::tempPath());
}

TEST(PracticeTextFile, EditorCapacityLimitsWhatLoads)
{
    TempDir dir;
    WriteFile(dir / "full.txt", std::string(std::size_t(kEditorCapacity), 'A'));
    EXPECT_EQ(LoadTextFile(Path(dir / "full.txt")).size(), kEditorCapacity);

    WriteFile(dir / "over.txt", std::string(std::size_t(kEditorCapacity) + 1, 'A'));
    ExpectError([&] { LoadTextFile(Path(dir / "over.txt")); }, "Text exceeds memo capacity");

    // Line breaks count as two characters once normalised.
    WriteFile(dir / "lf.txt", std::string(std::size_t(kEditorCapacity) / 2 + 1, '\n'));
    ExpectError([&] { LoadTextFile(Path(dir / "lf.txt")); }, "Text exceeds memo capacity");
}

// The sample lessons are in the window's file format, and every sign in
// them is keyed.
TEST(PracticeTextFile, SampleLessonsOpenAsTheyAre)
{
    int lessons = 0;
    for (const auto &entry : std::filesystem::directory_iterator(TONVERA_EXAMPLES_DIR)) {
        SCOPED_TRACE(entry.path().string());
        const std::string bytes = ReadFile(entry.path());
        EXPECT_EQ(LoadTextFile(Path(entry.path())).toStdString(), bytes) << "CR LF already";
        for (const char c : bytes)
            EXPECT_TRUE(!FindPattern(c).empty() || c == ' ' || c == '\r' || c == '\n')
                << "byte " << int(static_cast<unsigned char>(c));
        ++lessons;
    }
    EXPECT_GE(lessons, 4);
}

// Small texts fit Qt's write buffer, so their real write happens late.
TEST(PracticeTextFile, FullDiskLeavesTheOldFileIntact)
{
    for (const int bytes : {3000, 100000}) {
        SCOPED_TRACE(bytes);
        TempDir dir;
        WriteFile(dir / "lesson.dkm", "old lesson");
        {
            FileSizeLimit limit(1024); // the disk is "full" after 1 KiB
            ExpectError([&] { SaveTextFile(Path(dir / "lesson.dkm"), QByteArray(bytes, 'x')); },
                        "Stream write error");
        }
        EXPECT_EQ(ReadFile(dir / "lesson.dkm"), "old lesson");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
            << "no temporary file left behind";
    }
}

// Runs call as an ordinary user, for whom folder permissions count (root
// may create files anywhere); true when it returned without an error.
bool AsOrdinaryUser(const std::function<void()> &call)
{
    if (geteuid() != 0) {
        try {
            call();
            return true;
        } catch (const TextFileError &) {
            return false;
        }
    }
    const pid_t child = fork();
    if (child == 0) {
        bool ok = setgid(65534) == 0 && setuid(65534) == 0;
        try {
            if (ok)
                call();
        } catch (const TextFileError &) {
            ok = false;
        }
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(PracticeTextFile, WritableFileInAReadOnlyFolderIsOverwritten)
{
    TempDir dir;
    const auto folder = dir / "read-only";
    std::filesystem::create_directory(folder);
    WriteFile(folder / "lesson.dkm", "old lesson");
    using std::filesystem::perms;
    std::filesystem::permissions(folder / "lesson.dkm", perms::all);
    std::filesystem::permissions(dir.path(), perms::owner_all | perms::others_exec);
    // Root's folder is read-only to nobody, a user's own folder to the user.
    const perms owner = geteuid() == 0 ? perms::owner_all : perms::owner_read | perms::owner_exec;
    std::filesystem::permissions(folder, owner | perms::others_read | perms::others_exec);
    EXPECT_TRUE(AsOrdinaryUser([&] { SaveTextFile(Path(folder / "lesson.dkm"), "new"); }));
    EXPECT_EQ(ReadFile(folder / "lesson.dkm"), "new");
    EXPECT_FALSE(AsOrdinaryUser([&] { SaveTextFile(Path(folder / "other.dkm"), "new"); }))
        << "a new file still needs a writable folder";
    std::filesystem::permissions(folder, perms::owner_all); // to be removed
}

// A named pipe would block open() until someone writes to it.
TEST(PracticeTextFile, NamedPipesAreRefusedWithoutWaiting)
{
    TempDir dir;
    const auto pipe = dir / "lesson.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ExpectError([&] { LoadTextFile(Path(pipe)); }, "Cannot open file " + pipe.string());
    ExpectError([&] { SaveTextFile(Path(pipe), "x"); }, "Cannot create file " + pipe.string());
    ExpectError([&] { LoadTextFile(Path(dir.path())); }, "Cannot open file " + dir.path().string());
}

} // namespace
} // namespace tonvera::test
