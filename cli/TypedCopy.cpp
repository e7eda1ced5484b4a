#include "TypedCopy.h"

#include "SignalCleanup.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace tonvera::cli {

namespace {

// typed ends with a line break; whether the line it ends holds only blanks.
bool LastLineBlank(const std::string &typed)
{
    const std::size_t end = typed.size() - 1;
    const std::size_t previous = end == 0 ? std::string::npos : typed.rfind('\n', end - 1);
    const std::size_t begin = previous == std::string::npos ? 0 : previous + 1;
    return typed.find_first_not_of(" \t\r", begin) == end;
}

} // namespace

TypedCopy::TypedCopy(int terminal) : terminal_(terminal)
{
    if (::pipe2(stop_, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    ::tcflush(terminal_, TCIFLUSH);
    DiscardInputOnSignal(terminal_);
    reader_ = std::thread([this] { ReadWhilePlaying(); });
}

TypedCopy::~TypedCopy()
{
    StopReading();
    ::tcflush(terminal_, TCIFLUSH);
    DiscardInputOnSignal(-1);
    ::close(stop_[0]);
    ::close(stop_[1]);
}

bool TypedCopy::ReadSome()
{
    char buffer[4096];
    const ssize_t count = ::read(terminal_, buffer, sizeof buffer);
    if (count > 0)
        typed_.append(buffer, std::size_t(count));
    else if (count == 0 || (errno != EINTR && errno != EAGAIN))
        ended_ = true;
    return !ended_;
}

// Each line is taken as it is typed, so that it counts as typed during the
// sound; once the sound has ended, what the terminal already holds still
// does.
void TypedCopy::ReadWhilePlaying()
{
    pollfd watched[2] = {{terminal_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            ended_ = true;
            return;
        }
        if (watched[0].revents != 0) {
            if (!ReadSome())
                return;
        } else if (watched[1].revents != 0) {
            pollfd terminal{terminal_, POLLIN, 0};
            while (::poll(&terminal, 1, 0) > 0 && ReadSome()) {
            }
            return;
        }
    }
}

void TypedCopy::StopReading()
{
    if (!reader_.joinable())
        return;
    const char stop = 0;
    while (::write(stop_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    reader_.join();
}

bool TypedCopy::SoundEnded()
{
    StopReading();
    return !ended_;
}

std::string TypedCopy::Finish()
{
    StopReading();
    char buffer[4096];
    while (!ended_) {
        const ssize_t count = ::read(terminal_, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        for (ssize_t i = 0; i < count; ++i) {
            typed_ += buffer[i];
            if (buffer[i] == '\n' && LastLineBlank(typed_))
                return typed_;
        }
    }
    return typed_;
}

std::optional<std::string> TypedCopy::Answer(const char *question)
{
    StopReading();
    ::tcflush(terminal_, TCIFLUSH);
    std::fputs(question, stderr);
    std::string line;
    for (char c = 0;;) {
        const ssize_t count = ::read(terminal_, &c, 1);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return line.empty() ? std::nullopt : std::optional(line);
        if (c == '\n')
            return line;
        line += c;
    }
}

} // namespace tonvera::cli
