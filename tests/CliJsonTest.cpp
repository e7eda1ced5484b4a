// What check --json and progress --json print is JSON, as a program reads
// it: python3's json module takes it, and gets back every character of the
// texts, control characters included.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace tonvera::test {
namespace {

// Whether python3 reads each file as JSON, into a list d, and finds
// condition true (python3 starts once: it takes a while).
bool PythonFinds(const std::vector<std::filesystem::path> &files, const std::string &condition)
{
    const std::string program = "import json, sys\n"
                                "d = [json.loads(open(f, 'rb').read()) for f in sys.argv[1:]]\n"
                                "sys.exit(0 if " +
                                condition + " else 1)\n";
    std::vector<std::string> args = {"python3", "-c", program};
    for (const std::filesystem::path &file : files)
        args.push_back(file.string());
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class CliJsonTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A control character in the history's own path too.
        dataHome_.emplace("XDG_DATA_HOME", (dir_ / "da\x01ta").string());
    }

    // The command's standard output, kept in a file for python3.
    std::filesystem::path Json(std::vector<std::string> args, const std::string &name)
    {
        const CliResult run = RunCli(dir_.path(), {.args = args});
        EXPECT_EQ(run.status, 0) << run.err;
        WriteFile(dir_ / name, run.out);
        return dir_ / name;
    }

    TempDir dir_;
    std::optional<ScopedVariable> dataHome_;
};

TEST_F(CliJsonTest, ControlCharactersComeBackAsTheyWere)
{
    // Once a blank in progress --json, where check --json escaped them.
    WriteFile(dir_ / "sent.txt", "KM\x01U\tR\x1F\x45");
    WriteFile(dir_ / "copied.txt", "KM\x02U R\x7F\x45\r\n");

    const auto check = Json({"check", "--json", "--record", "sent.txt", "copied.txt"}, "c.json");
    const auto progress = Json({"progress", "--json"}, "p.json");
    EXPECT_TRUE(PythonFinds({check, progress}, R"(
        d[0]["groups"] == 2 and d[0]["errors"] == 0 and
        [group["sent"] for group in d[0]["alignment"]] == ["KMU", "RE"] and
        d[1]["lessons"][0]["sent"] == "KM\x01U\tR\x1fE" and
        d[1]["lessons"][0]["copied"] == "KM\x02U R\x7fE\r\n" and
        d[1]["history"].endswith("/da\x01ta/tonvera/history.sqlite3"))"));
}

} // namespace
} // namespace tonvera::test
