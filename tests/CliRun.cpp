#include "CliRun.h"

#include "ReachableCopy.h"
#include "TestFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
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

bool AsNobody(const CliRun &run)
{
    return run.ordinaryUser && ::geteuid() == 0;
}

// The built program, or for nobody a copy of it and of its translations.
std::filesystem::path Program(const CliRun &run)
{
    if (!AsNobody(run))
        return TONVERA_CLI;
    ReachableCopy(std::filesystem::path(TONVERA_BUILD_DIR) / "share/locale");
    return ReachableCopy(TONVERA_CLI);
}

[[noreturn]] void Exec(const std::filesystem::path &dir, const CliRun &run,
                       const std::filesystem::path &program)
{
    if (::chdir(dir.c_str()) != 0)
        ::_exit(127);
    ::setenv("LC_ALL", run.locale.c_str(), 1);
    ::unsetenv("LANGUAGE"); // it would outrank LC_ALL for messages
    ::unsetenv("COLUMNS");  // help at the width of the run's own output
    // The settings file and history of the run's folder, none unless a test
    // writes one: the user's own settings and lessons never reach a test
    // (CTest unsets XDG_DATA_HOME; a test that sets it names its own).
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 0);
    for (const auto &[name, value] : run.environment)
        ::setenv(name.c_str(), value.c_str(), 1);
    if (run.fileSizeLimit >= 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(run.fileSizeLimit);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (AsNobody(run) && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(127);
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &arg : run.args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

int Status(int waited)
{
    return WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + WTERMSIG(waited);
}

bool SameSettings(const termios &a, const termios &b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), b.c_cc);
}

// What the terminal still holds for its next reader, partial lines too.
std::string Unread(int terminal)
{
    termios raw{};
    ::tcgetattr(terminal, &raw);
    raw.c_lflag &= ~tcflag_t(ICANON);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(terminal, TCSANOW, &raw);
    return ReadAllFrom(terminal);
}

// The terminal's other end stays open here too, so that what the program
// left unread outlives it, as it would for the shell.
CliResult RunOnTerminal(const std::filesystem::path &dir, const CliRun &run)
{
    int master = -1, terminal = -1;
    winsize size{};
    size.ws_col = run.terminalColumns;
    size.ws_row = 24;
    if (::openpty(&master, &terminal, nullptr, nullptr, run.terminalColumns ? &size : nullptr) != 0)
        return {};
    if (run.rawTerminal) {
        termios raw{};
        ::tcgetattr(terminal, &raw);
        raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
        ::tcsetattr(terminal, TCSANOW, &raw);
    }
    termios before{};
    ::tcgetattr(terminal, &before);
    const std::filesystem::path program = Program(run);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(master);
        ::setsid();
        ::ioctl(terminal, TIOCSCTTY, 0);
        for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            ::dup2(terminal, fd);
        ::close(terminal);
        Exec(dir, run, program);
    }
    // Typed ahead: the terminal holds it until the program reads.
    if (!run.input.empty() && ::write(master, run.input.data(), run.input.size()) < 0)
        return {};
    CliResult result;
    const int exited = int(::syscall(SYS_pidfd_open, child, 0));
    // Only a program that hangs waits this long; it is then killed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::size_t shownFrom = 0;
    for (bool running = true; running;) {
        pollfd watched[2] = {{master, POLLIN, 0}, {exited, POLLIN, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (::poll(watched, 2, int(std::max<long long>(0, left.count()))) == 0)
            ::kill(child, SIGKILL);
        if (watched[0].revents & POLLIN) {
            char buffer[4096];
            const ssize_t count = ::read(master, buffer, sizeof buffer);
            if (count > 0)
                result.out.append(buffer, std::size_t(count));
        }
        running = watched[1].revents == 0;
        for (; result.cuesShown < run.typed.size(); ++result.cuesShown) {
            const Typed &typed = run.typed[result.cuesShown];
            const std::size_t at = result.out.find(typed.cue, shownFrom);
            if (at == std::string::npos)
                break;
            shownFrom = at + typed.cue.size();
            if (typed.ordinarySettings)
                ::tcsetattr(terminal, TCSANOW, &before);
            std::this_thread::sleep_for(std::chrono::milliseconds(typed.waitMs));
            if (!typed.input.empty() && ::write(master, typed.input.data(), typed.input.size()) < 0)
                return {};
            if (!typed.createFile.empty())
                WriteFile(dir / typed.createFile, "");
            if (typed.signal)
                ::kill(child, typed.signal);
        }
    }
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    result.out += ReadAllFrom(master);
    termios after{};
    ::tcgetattr(terminal, &after);
    result.settingsKept = SameSettings(before, after);
    result.cookedAfter = (after.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
    result.unread = Unread(terminal);
    ::close(terminal);
    ::close(master);
    ::close(exited);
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

    const std::filesystem::path program = Program(run);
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
        Exec(dir, run, program);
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
