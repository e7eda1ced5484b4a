#pragma once

// Where a drill's answers come from: the keys pressed on the terminal, or
// for tests and demonstrations the timed answers of a script (--script
// FILE), each given its delay after the end of the item's sound.
// Answers typed on the terminal are shown as they are typed, on standard
// output.

#include "RawKeys.h"

#include "AnswerScript.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera::cli {

// Writes text to standard output at once, the drill's lines and the keys
// typed alike.
void ShowNow(std::string_view text);

class DrillAnswers {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // The script's file when given, else the terminal on standard input.
    // Throws UsageError without either (standard input is no terminal) or
    // for a malformed script, and the input file's errors.
    DrillAnswers(const std::optional<std::string> &scriptFile, const char *command);

    struct Answer {
        std::string text; // UTF-8, as typed
        TimePoint at;
    };
    // One key, for the item whose sound ends at soundEnd; nothing once the
    // drill ends: Esc, Ctrl-D, the script's end or the deadline.
    std::optional<Answer> Key(TimePoint soundEnd, std::optional<TimePoint> deadline);
    // A line, ended by Enter and edited with Backspace as it is typed (and
    // shown); F6 gives kReplay. Nothing once the drill ends: Esc, Ctrl-D,
    // the script's end or the deadline.
    std::optional<Answer> Line(TimePoint soundEnd,
                               std::optional<TimePoint> deadline = std::nullopt);
    static constexpr const char *kReplay = "?";

private:
    std::optional<Answer> Scripted(TimePoint soundEnd, std::optional<TimePoint> deadline);

    std::optional<RawKeys> keys_;
    std::vector<ScriptedAnswer> script_;
    std::size_t next_ = 0;
};

} // namespace tonvera::cli
