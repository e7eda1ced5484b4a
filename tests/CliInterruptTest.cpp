// tonvera-cli render stopped part-way: by any signal that can be caught, by
// a file-size limit, or killed outright. The earlier file stays as it was,
// and no hidden temporary file outlives the run, or at the latest the next
// run over the same output.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tonvera::test {
namespace {

constexpr const char *kEarlier = "earlier lesson";

class CliInterrupt : public testing::Test {
protected:
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dir_.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir_;
};

TEST_F(CliInterrupt, EverySignalThatCanBeCaughtKeepsTheEarlierFile)
{
    struct Case {
        const char *name;
        int signal;
    };
    const Case cases[] = {
        {"Ctrl-\\", SIGQUIT},  {"SIGUSR1", SIGUSR1},        {"SIGUSR2", SIGUSR2},
        {"SIGALRM", SIGALRM},  {"SIGPIPE", SIGPIPE},        {"CPU limit", SIGXCPU},
        {"SIGPROF", SIGPROF},  {"SIGVTALRM", SIGVTALRM},    {"SIGPWR", SIGPWR},
        {"SIGIO", SIGIO},      {"real-time", SIGRTMIN + 1}, {"a crash", SIGSEGV},
        {"an abort", SIGABRT}, {"a bus error", SIGBUS},
    };
    // A crash still dumps core, which would land in the folder.
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    const rlimit noCore{0, core.rlim_max};
    setrlimit(RLIMIT_CORE, &noCore);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir_ / "Test.wav", kEarlier);
        const CliResult run =
            RunCli(dir_.path(),
                   {.args = {"render"}, .holdInputOpen = true, .signalWhenCreated = c.signal});
        EXPECT_EQ(run.status, 128 + c.signal);
        EXPECT_EQ(run.signal, c.signal) << "ended by the signal, so a shell's loop stops too";
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ReadFile(dir_ / "Test.wav"), kEarlier);
        EXPECT_EQ(Names(), std::vector<std::string>{"Test.wav"}) << "no temporary file left";
    }
    setrlimit(RLIMIT_CORE, &core);
}

// nohup ignores SIGHUP, a script's background job SIGINT: a render started
// so must go on when one comes.
TEST_F(CliInterrupt, SignalsIgnoredAtStartStayIgnored)
{
    const auto previous = std::signal(SIGPIPE, SIG_IGN); // a render that died reads no more
    for (const int signal : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        int input[2];
        ASSERT_EQ(::pipe(input), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            std::signal(signal, SIG_IGN);
            ::dup2(input[0], STDIN_FILENO);
            ::close(input[1]);
            if (::chdir(dir_.path().c_str()) == 0)
                ::execl(TONVERA_CLI, TONVERA_CLI, "render", nullptr);
            ::_exit(127);
        }
        ::close(input[0]);
        // Once its temporary file exists, it waits for the text.
        int status = 0;
        pid_t ended = 0;
        while (Names().empty() && (ended = ::waitpid(child, &status, WNOHANG)) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(child, signal);
        EXPECT_EQ(::write(input[1], "E", 1), 1);
        ::close(input[1]);
        if (ended == 0)
            ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(Names(), std::vector<std::string>{"Test.wav"});
        std::filesystem::remove(dir_ / "Test.wav");
    }
    std::signal(SIGPIPE, previous);
}

// A shell's "ulimit -f": the write it stops is reported like a full disk,
// where the limit's signal used to end the program without a word.
TEST_F(CliInterrupt, AFileSizeLimitIsAWriteError)
{
    WriteFile(dir_ / "lesson.txt", std::string(200, 'T')); // 3.7 MB of sound
    WriteFile(dir_ / "Test.wav", kEarlier);
    struct Case {
        const char *name;
        const char *command; // $0 is tonvera-cli
        std::string says;
    };
    const Case cases[] = {
        {"render", "ulimit -f 1000; exec $0 render lesson.txt",
         "render: Cannot write file " + (dir_ / "Test.wav").string() + ": File too large"},
        {"groups to a file", "ulimit -f 1; exec $0 groups --groups 100 --size 10 >groups.txt",
         "groups: cannot write to standard output: File too large"},
    };
    const auto err = dir_.path().parent_path() / (dir_.path().filename().string() + ".limit");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string command = "cd '" + dir_.path().string() + "' && sh -c '" + c.command +
                                    "' " + TONVERA_CLI + " 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_EQ(ReadFile(err), "tonvera-cli " + c.says + "\n");
    }
    std::filesystem::remove(err);
    std::filesystem::remove(dir_ / "groups.txt");
    EXPECT_EQ(ReadFile(dir_ / "Test.wav"), kEarlier);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Test.wav", "lesson.txt"}));
}

// SIGKILL cannot be caught: its temporary file stays, until the next run
// over the same output finds that no process holds it.
TEST_F(CliInterrupt, TheNextRunRemovesWhatAKilledRunLeft)
{
    WriteFile(dir_ / "Test.wav", kEarlier);
    const CliResult killed = RunCli(
        dir_.path(), {.args = {"render"}, .holdInputOpen = true, .signalWhenCreated = SIGKILL});
    ASSERT_EQ(killed.status, 128 + SIGKILL);
    ASSERT_EQ(Names().size(), 2u) << "the killed run's temporary file";
    EXPECT_EQ(ReadFile(dir_ / "Test.wav"), kEarlier);

    const CliResult next = RunCli(dir_.path(), {.args = {"render"}, .input = "E"});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(Names(), std::vector<std::string>{"Test.wav"});
}

// Only this output's own temporary files that no live process holds are
// removed; a file by a similar name, another output's file, one still being
// written or another user's stays.
TEST_F(CliInterrupt, StaleTemporaryFilesOfOthersStay)
{
    struct Case {
        const char *name;
        const char *file;
        bool removed;
    };
    const Case cases[] = {
        {"left by a killed run", ".Test.wav.k1LLed", true},
        {"still held by a live run", ".Test.wav.L1VE00", false},
        {"not a temporary name", ".Test.wav.notes", false},
        {"another output's", ".Other.wav.k1LLed", false},
        {"another user's", ".Test.wav.0THER0", false},
    };
    for (const Case &c : cases)
        WriteFile(dir_ / c.file, "part of a lesson");
    const int held = ::open((dir_ / ".Test.wav.L1VE00").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const bool otherUser =
        ::geteuid() == 0 && ::chown((dir_ / ".Test.wav.0THER0").c_str(), 65534, 65534) == 0;

    const CliResult run = RunCli(dir_.path(), {.args = {"render"}, .input = "E"});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string_view(c.file) == ".Test.wav.0THER0" && !otherUser)
            continue; // needs root to give a file away
        EXPECT_EQ(std::filesystem::exists(dir_ / c.file), !c.removed);
    }
    ::close(held);
}

} // namespace
} // namespace tonvera::test
