#pragma once

// The keys a learner presses on a terminal, one at a time, each with the
// moment it was read: no Enter, no echo. The terminal gets its settings back
// when this ends, and on every signal that ends the program (Ctrl-C, a
// kill, a crash), and while stopped by Ctrl-Z; Ctrl-C still interrupts.
// Whatever was typed before it starts or left unread when it ends is
// discarded, never left for the shell; keys typed ahead in between are read
// in turn, and bytes that are no UTF-8 are no key. Settings that are plainly
// raw at the start (no line editing and no echo: left so by a program that
// was killed) are not given back: ordinary ones are set in their place.

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <termios.h>

namespace tonvera::cli {

class RawKeys {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Throws std::system_error when terminal is no terminal.
    explicit RawKeys(int terminal);
    ~RawKeys();
    RawKeys(const RawKeys &) = delete;
    RawKeys &operator=(const RawKeys &) = delete;

    struct Key {
        enum class Kind { Typed, Escape, End, Timeout };
        Kind kind = Kind::Timeout;
        std::string bytes; // Typed: one character (UTF-8); Escape: a whole sequence (F6...)
        TimePoint at{};    // when it was read
    };
    // The next key, waiting until deadline at most. Esc alone and Ctrl-D
    // are End, as is the terminal's end.
    Key Read(std::optional<TimePoint> deadline);

    // Whether Esc or Ctrl-D is among the keys typed so far and not yet read:
    // the learner has ended, whatever was typed before.
    bool EndTyped();

    // Whether the settings at the start were plainly raw, and ordinary ones
    // are given back in their place.
    bool WasRaw() const { return wasRaw_; }

private:
    struct Byte {
        unsigned char value;
        TimePoint at;
    };
    // Reads what the terminal holds, waiting up to waitMs (-1: no limit) for
    // a first byte when it holds none. Whether anything came.
    bool Fill(int waitMs);
    // The queued byte at index, waiting up to a sequence's wait for it.
    std::optional<unsigned char> Peek(std::size_t index);
    Key Take(Key::Kind kind, std::size_t count);

    int terminal_;
    termios restored_{};
    bool wasRaw_ = false;
    bool ended_ = false;
    std::deque<Byte> queued_;
};

} // namespace tonvera::cli
