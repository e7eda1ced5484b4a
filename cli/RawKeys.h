#pragma once

// The keys a learner presses on a terminal, one at a time, each with the
// moment it arrived: no Enter, no echo. The terminal gets its settings back
// when this ends, and on every signal that ends the program (Ctrl-C, a
// kill, a crash), and while stopped by Ctrl-Z; Ctrl-C still interrupts. Whatever was typed before
// it starts or left unread when it ends is discarded, never left for the shell; keys typed ahead in
// between are read in turn.

#include <chrono>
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
        TimePoint at{};    // when it arrived
    };
    // The next key, waiting until deadline at most. Esc alone and Ctrl-D
    // are End, as is the terminal's end.
    Key Read(std::optional<TimePoint> deadline);

private:
    // A byte that arrives within waitMs; nothing at the end or past it.
    std::optional<unsigned char> Byte(int waitMs);

    int terminal_;
    termios saved_{};
};

} // namespace tonvera::cli
