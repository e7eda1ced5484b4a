#pragma once

// Where a drill's answers come from: the keys pressed on the terminal, or
// for tests and demonstrations the timed answers of a script (--script
// FILE), each given its delay after the end of the item's sound.

#include "RawKeys.h"

#include "AnswerScript.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tonvera::cli {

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

private:
    std::optional<RawKeys> keys_;
    std::vector<ScriptedAnswer> script_;
    std::size_t next_ = 0;
};

} // namespace tonvera::cli
