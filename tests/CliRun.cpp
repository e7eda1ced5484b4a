#include "CliRun.h"

#include "TestFiles.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tonvera::test {

namespace {

std::string ReadAllFrom(int fd)
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return bytes;
        bytes.append(buffer, std::size_t(count));
    }
}

bool TemporaryExists(const std::filesystem::path &dir)
{
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(".Test.wav."))
            return true;
    return false;
}

[[noreturn]] void Exec(const std::filesystem::path &dir, const CliRun &run)
{
    if (::chdir(dir.c_str()) != 0)
        ::_exit(127);
    ::setenv("LC_ALL", run.locale.c_str(), 1);
    ::unsetenv("LANGUAGE"); // it would outrank LC_ALL for messages
    for (const auto &[name, value] : run.environment)
        ::setenv(name.c_str(), value.c_str(), 1);
    if (run.fileSizeLimit >= 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(run.fileSizeLimit);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (run.ordinaryUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(127);
    std::vector<char *> argv{const_cast<char *>(TONVERA_CLI)};
    for (const std::string &arg : run.args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(TONVERA_CLI, argv.data());
    ::_exit(127);
}

int Status(int waited)
{
    return WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + WTERMSIG(waited);
}

CliResult RunOnTerminal(const std::filesystem::path &dir, const CliRun &run)
{
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0)
        Exec(dir, run);
    // Typed ahead: the terminal holds it until the program reads.
    if (!run.input.empty() && ::write(master, run.input.data(), run.input.size()) < 0)
        return {};
    CliResult result;
    result.out = ReadAllFrom(master); // ends with EIO once the child has gone
    ::close(master);
    int waited = 0;
    ::waitpid(child, &waited, 0);
    result.status = Status(waited);
    result.signal = WIFSIGNALED(waited) ? WTERMSIG(waited) : 0;
    return result;
}

} // namespace

CliResult RunCli(const std::filesystem::path &dir, const CliRun &run)
{
    if (run.terminal)
        return RunOnTerminal(dir, run);
    const auto outFile = dir.parent_path() / (dir.filename().string() + ".out");
    const auto errFile = dir.parent_path() / (dir.filename().string() + ".err");
    const auto inFile = dir.parent_path() / (dir.filename().string() + ".in");
    WriteFile(inFile, run.input);
    int outPipe[2] = {-1, -1}, inPipe[2] = {-1, -1};
    if (run.outputPipe && ::pipe(outPipe) != 0)
        return {};
    if (run.holdInputOpen && ::pipe(inPipe) != 0)
        return {};

    const pid_t child = ::fork();
    if (child == 0) {
        int in = -1;
        if (run.holdInputOpen)
            in = inPipe[0];
        else if (!run.closedInput)
            in = ::open((run.inputFile ? dir / *run.inputFile : inFile).c_str(), O_RDONLY);
        if (in >= 0)
            ::dup2(in, STDIN_FILENO);
        else
            ::close(STDIN_FILENO);
        const int out = run.outputPipe
                            ? outPipe[1]
                            : ::open((run.outputFile ? *run.outputFile : outFile.string()).c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        for (const int fd : {outPipe[0], outPipe[1], inPipe[0], inPipe[1]})
            if (fd > STDERR_FILENO)
                ::close(fd);
        Exec(dir, run);
    }

    CliResult result;
    if (run.holdInputOpen)
        ::close(inPipe[0]);
    if (run.signalWhenCreated) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!TemporaryExists(dir) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(child, run.signalWhenCreated);
    }
    if (run.outputPipe) {
        ::close(outPipe[1]);
        result.out = ReadAllFrom(outPipe[0]);
        ::close(outPipe[0]);
    }
    int waited = 0;
    ::waitpid(child, &waited, 0);
    if (run.holdInputOpen)
        ::close(inPipe[1]);
    result.status = Status(waited);
    result.signal = WIFSIGNALED(waited) ? WTERMSIG(waited) : 0;
    if (!run.outputPipe && !run.outputFile)
        result.out = ReadFile(outFile);
    result.err = ReadFile(errFile);
    for (const auto &file : {outFile, errFile, inFile})
        std::filesystem::remove(file);
    return result;
}

} // namespace tonvera::test
