// The libraries tonvera-cli needs for some commands only (SQLite, cairo,
// libsndfile, LAME) are opened when a command first calls them: a WAV lesson
// and --version start without them, and a command that needs one that is
// missing says so in one line and leaves no file behind.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tonvera::test {
namespace {

constexpr const char *kOnDemand[] = {"libsqlite3.so.0", "libcairo.so.2", "libsndfile.so.1",
                                     "libmp3lame.so.0"};

class CliLibrariesTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(dir_ / "lesson.txt", "CQ DE R3ABC");
        // A history, empty: progress opens it.
        std::filesystem::create_directories(history_.parent_path());
        WriteFile(history_, "");
    }

    // The shared objects the dynamic loader reports loading during the run.
    std::string Loaded(std::vector<std::string> args)
    {
        const std::filesystem::path log = dir_ / "loaded";
        const CliResult run =
            RunCli(dir_.path(), {.args = std::move(args),
                                 .environment = {{"LD_DEBUG", "files"},
                                                 {"LD_DEBUG_OUTPUT", log.string()},
                                                 {"XDG_DATA_HOME", (dir_ / "data").string()}}});
        EXPECT_EQ(run.status, 0) << run.err;
        std::string loaded;
        for (const auto &entry : std::filesystem::directory_iterator(dir_.path()))
            if (entry.path().filename().string().starts_with("loaded")) {
                loaded += ReadFile(entry.path());
                std::filesystem::remove(entry.path());
            }
        return loaded;
    }

    std::vector<std::string> FilesIn() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dir_.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir_;
    const std::filesystem::path history_ = dir_ / "data/tonvera/history.sqlite3";
};

TEST_F(CliLibrariesTest, AWavLessonAndTheVersionLoadNoneOfThem)
{
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--version"}, {"render", "-o", "lesson.wav", "lesson.txt"}}) {
        SCOPED_TRACE(args.front());
        const std::string loaded = Loaded(args);
        ASSERT_NE(loaded.find("libc.so.6"), std::string::npos) << "the loader reported its files";
        for (const char *library : kOnDemand)
            EXPECT_EQ(loaded.find(library), std::string::npos) << library;
    }
    // The one an MP3 needs, when it is needed.
    const std::string loaded = Loaded({"render", "-o", "lesson.mp3", "lesson.txt"});
    EXPECT_NE(loaded.find("libmp3lame.so.0"), std::string::npos);
    EXPECT_GT(std::filesystem::file_size(dir_ / "lesson.mp3"), 0u);
}

TEST_F(CliLibrariesTest, AMissingLibraryIsNamedInOneLineAndNothingIsLeft)
{
    struct Case {
        std::vector<std::string> args;
        const char *library;
    };
    const Case cases[] = {
        {{"render", "-o", "lesson.mp3", "lesson.txt"}, "libmp3lame.so.0"},
        {{"render", "-o", "lesson.flac", "lesson.txt"}, "libsndfile.so.1"},
        {{"progress"}, "libsqlite3.so.0"},
        {{"progress", "--plot", "chart.svg"}, "libcairo.so.2"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.library);
        const CliResult run =
            RunCli(dir_.path(), {.args = test.args,
                                 .environment = {{"LD_PRELOAD", MISSING_LIBRARIES_SHIM},
                                                 {"MISSING_LIBRARIES", test.library},
                                                 {"XDG_DATA_HOME", (dir_ / "data").string()}}});
        EXPECT_EQ(run.status, 1);
        const std::string named = "tonvera-cli " + test.args.front() + ": the library " +
                                  test.library + " cannot be loaded: /nonexistent/" + test.library +
                                  ": cannot open shared object file";
        EXPECT_EQ(run.err.substr(0, named.size()), named) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(FilesIn(), (std::vector<std::string>{"data", "lesson.txt"}));
        EXPECT_EQ(std::filesystem::file_size(history_), 0u);
    }
}

} // namespace
} // namespace tonvera::test
