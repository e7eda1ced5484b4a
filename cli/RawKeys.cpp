#include "RawKeys.h"

#include "SignalCleanup.h"

#include "Utf8.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace tonvera::cli {

namespace {

// The rest of an escape sequence or of a character arrives at once; Esc
// alone has none.
constexpr int kSequenceWaitMs = 30;
constexpr unsigned char kEscape = 0x1b;
constexpr unsigned char kCtrlD = 0x04;

// The bytes of a UTF-8 sequence that starts with first (1 for a byte that
// starts none).
std::size_t SequenceLength(unsigned char first)
{
    if (first >= 0xf0)
        return 4;
    if (first >= 0xe0)
        return 3;
    return first >= 0xc0 ? 2 : 1;
}

// No line editing and no echo: what a program that reads keys sets, and
// no shell works with.
bool PlainlyRaw(const termios &settings)
{
    return (settings.c_lflag & (ICANON | ECHO)) == 0;
}

// What stty sane sets, on the terminal's own speeds and characters.
termios Ordinary(termios settings)
{
    settings.c_iflag |= BRKINT | ICRNL | IMAXBEL | IXON;
    settings.c_iflag &= ~tcflag_t(INLCR | IGNCR | IXOFF);
    settings.c_oflag |= OPOST | ONLCR;
    settings.c_lflag |= ISIG | ICANON | IEXTEN | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE;
    settings.c_lflag &= ~tcflag_t(ECHONL | NOFLSH | TOSTOP);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

} // namespace

RawKeys::RawKeys(int terminal) : terminal_(terminal)
{
    termios saved{};
    if (::tcgetattr(terminal_, &saved) != 0)
        throw std::system_error(errno, std::generic_category(), "tcgetattr");
    wasRaw_ = PlainlyRaw(saved);
    restored_ = wasRaw_ ? Ordinary(saved) : saved;
    termios raw = restored_;
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    RestoreTerminalOnSignal(terminal_, restored_);
    DiscardInputOnSignal(terminal_);
    KeepRawAcrossStops(terminal_, raw);
    if (::tcsetattr(terminal_, TCSAFLUSH, &raw) != 0) {
        const int error = errno;
        KeepRawAcrossStops(-1, raw);
        RestoreTerminalOnSignal(-1, restored_);
        DiscardInputOnSignal(-1);
        throw std::system_error(error, std::generic_category(), "tcsetattr");
    }
}

RawKeys::~RawKeys()
{
    KeepRawAcrossStops(-1, restored_);
    ::tcsetattr(terminal_, TCSAFLUSH, &restored_);
    RestoreTerminalOnSignal(-1, restored_);
    DiscardInputOnSignal(-1);
}

bool RawKeys::Fill(int waitMs)
{
    bool came = false;
    pollfd watched{terminal_, POLLIN, 0};
    while (!ended_) {
        const int ready = ::poll(&watched, 1, came ? 0 : waitMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            ended_ = true;
        if (ready <= 0)
            break;
        unsigned char bytes[4096];
        const ssize_t count = ::read(terminal_, bytes, sizeof bytes);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            ended_ = true;
            break;
        }
        const TimePoint now = std::chrono::steady_clock::now();
        for (ssize_t i = 0; i < count; ++i)
            queued_.push_back({bytes[i], now});
        came = true;
    }
    return came;
}

std::optional<unsigned char> RawKeys::Peek(std::size_t index)
{
    while (queued_.size() <= index)
        if (!Fill(kSequenceWaitMs))
            return std::nullopt;
    return queued_[index].value;
}

RawKeys::Key RawKeys::Take(Key::Kind kind, std::size_t count)
{
    Key key{kind, {}, queued_.front().at};
    for (std::size_t i = 0; i < count; ++i) {
        key.bytes.push_back(char(queued_.front().value));
        queued_.pop_front();
    }
    return key;
}

bool RawKeys::EndTyped()
{
    Fill(0);
    for (std::size_t i = 0; i < queued_.size(); ++i) {
        const unsigned char byte = queued_[i].value;
        if (byte == kCtrlD)
            return true;
        if (byte == kEscape) {
            const std::optional<unsigned char> next = Peek(i + 1);
            if (!next || (*next != '[' && *next != 'O'))
                return true;
        }
    }
    return false;
}

RawKeys::Key RawKeys::Read(std::optional<TimePoint> deadline)
{
    for (;;) {
        if (queued_.empty()) {
            if (ended_)
                return {Key::Kind::End, {}, std::chrono::steady_clock::now()};
            int waitMs = -1;
            if (deadline) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                    *deadline - std::chrono::steady_clock::now());
                if (left.count() <= 0)
                    return {};
                waitMs = int(std::min<long long>(left.count(), 60'000));
            }
            Fill(waitMs);
            continue;
        }
        const unsigned char first = queued_.front().value;
        if (first == kCtrlD)
            return Take(Key::Kind::End, 1);
        if (first == kEscape) {
            // A sequence is Esc, [ and its parameters up to a final byte
            // (F6: Esc [ 1 7 ~), or Esc, O and one byte; Esc before
            // anything else is Esc alone.
            const std::optional<unsigned char> second = Peek(1);
            if (second == '[') {
                std::size_t length = 2;
                for (std::optional<unsigned char> next; (next = Peek(length));) {
                    ++length;
                    if (*next >= 0x40 && *next <= 0x7e)
                        break;
                }
                return Take(Key::Kind::Escape, std::min(length, queued_.size()));
            }
            if (second == 'O')
                return Take(Key::Kind::Escape, Peek(2) ? 3 : 2);
            return Take(Key::Kind::End, 1);
        }
        const std::size_t length = SequenceLength(first);
        Peek(length - 1);
        std::string character;
        for (std::size_t i = 0; i < std::min(length, queued_.size()); ++i)
            character.push_back(char(queued_[i].value));
        std::size_t valid = 0;
        if (NextUtf8(character, valid))
            return Take(Key::Kind::Typed, valid);
        queued_.pop_front(); // no character: neither shown nor an answer
    }
}

} // namespace tonvera::cli
