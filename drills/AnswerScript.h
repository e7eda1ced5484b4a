#pragma once

// Timed answers for a drill without a learner at the keys (tests and
// demonstrations): one answer a line, "DELAY ANSWER", the delay a whole
// number of milliseconds from the end of the item's sound to the answer.
// Blank lines and lines starting with # are skipped.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

inline constexpr int kLongestScriptedDelayMs = 600000;

struct ScriptedAnswer {
    int delayMs = 0;
    std::string answer; // the bytes after the blank, as given
};

// A line that is no "DELAY ANSWER" with a delay of 0 to
// kLongestScriptedDelayMs.
class AnswerScriptError : public std::runtime_error {
public:
    explicit AnswerScriptError(int line) : std::runtime_error("malformed answer line"), line_(line)
    {
    }
    int Line() const { return line_; } // from 1

private:
    int line_;
};

// Throws AnswerScriptError.
std::vector<ScriptedAnswer> ParseAnswerScript(std::string_view text);

} // namespace tonvera
