#include "RawKeys.h"

#include "SignalCleanup.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace tonvera::cli {

namespace {

// The rest of an escape sequence arrives at once; Esc alone has none.
constexpr int kSequenceWaitMs = 30;
constexpr unsigned char kEscape = 0x1b;
constexpr unsigned char kCtrlD = 0x04;

// The bytes after a UTF-8 sequence's first.
int FollowingBytes(unsigned char first)
{
    if (first >= 0xf0)
        return 3;
    if (first >= 0xe0)
        return 2;
    return first >= 0xc0 ? 1 : 0;
}

} // namespace

RawKeys::RawKeys(int terminal) : terminal_(terminal)
{
    if (::tcgetattr(terminal_, &saved_) != 0)
        throw std::system_error(errno, std::generic_category(), "tcgetattr");
    termios raw = saved_;
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    RestoreTerminalOnSignal(terminal_, saved_);
    DiscardInputOnSignal(terminal_);
    KeepRawAcrossStops(terminal_, raw);
    if (::tcsetattr(terminal_, TCSAFLUSH, &raw) != 0) {
        const int error = errno;
        KeepRawAcrossStops(-1, raw);
        RestoreTerminalOnSignal(-1, saved_);
        DiscardInputOnSignal(-1);
        throw std::system_error(error, std::generic_category(), "tcsetattr");
    }
}

RawKeys::~RawKeys()
{
    KeepRawAcrossStops(-1, saved_);
    ::tcsetattr(terminal_, TCSAFLUSH, &saved_);
    RestoreTerminalOnSignal(-1, saved_);
    DiscardInputOnSignal(-1);
}

std::optional<unsigned char> RawKeys::Byte(int waitMs)
{
    pollfd watched{terminal_, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, waitMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        unsigned char byte = 0;
        const ssize_t count = ::read(terminal_, &byte, 1);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return std::nullopt;
        return byte;
    }
}

RawKeys::Key RawKeys::Read(std::optional<TimePoint> deadline)
{
    pollfd watched{terminal_, POLLIN, 0};
    for (;;) {
        int waitMs = -1;
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                *deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return {};
            waitMs = int(std::min<long long>(left.count(), 60'000));
        }
        const int ready = ::poll(&watched, 1, waitMs);
        if (ready < 0 && errno != EINTR)
            return {Key::Kind::End, {}, std::chrono::steady_clock::now()};
        if (ready > 0)
            break;
    }
    Key key{Key::Kind::Typed, {}, std::chrono::steady_clock::now()};
    const std::optional<unsigned char> first = Byte(0);
    if (!first || *first == kCtrlD)
        return {Key::Kind::End, {}, key.at};
    key.bytes.push_back(char(*first));
    if (*first == kEscape) {
        while (const std::optional<unsigned char> more = Byte(kSequenceWaitMs))
            key.bytes.push_back(char(*more));
        key.kind = key.bytes.size() == 1 ? Key::Kind::End : Key::Kind::Escape;
        return key;
    }
    for (int following = FollowingBytes(*first); following > 0; --following)
        if (const std::optional<unsigned char> more = Byte(kSequenceWaitMs))
            key.bytes.push_back(char(*more));
    return key;
}

} // namespace tonvera::cli
