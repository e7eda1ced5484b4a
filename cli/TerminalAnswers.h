#pragma once

// Where a drill's answers come from on the command line: the keys pressed
// on the terminal, or for tests and demonstrations the timed answers of a
// script (--script FILE). Answers typed on the terminal are shown as they
// are typed, on standard output.

#include "RawKeys.h"

#include "DrillAnswers.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tonvera::cli {

// Writes text to standard output at once, the drill's lines and the keys
// typed alike.
void ShowNow(std::string_view text);

// Function keys that give a line of their own, each its escape sequence and
// the line ("\x1bOP" (F1) gives "CQ").
using FunctionKeys = std::vector<std::pair<std::string, std::string>>;

class TerminalAnswers : public DrillAnswers {
public:
    // Throws std::system_error when terminal is no terminal.
    explicit TerminalAnswers(int terminal, FunctionKeys functionKeys = {})
        : keys_(terminal), functionKeys_(std::move(functionKeys))
    {
    }
    // Says so on standard error when the terminal was found raw and is
    // given ordinary settings.
    ~TerminalAnswers() override;
    TerminalAnswers(const TerminalAnswers &) = delete;
    TerminalAnswers &operator=(const TerminalAnswers &) = delete;

    // Esc and Ctrl-D end the drill at once, whatever was typed before them.
    std::optional<DrillAnswer> Key(DrillTime soundEnd, std::optional<DrillTime> deadline) override;
    // Edited with Backspace as it is typed (and shown); F6 gives kReplay,
    // a function key given its line that line (what was typed is dropped).
    std::optional<DrillAnswer> Line(DrillTime soundEnd, std::optional<DrillTime> deadline) override;

private:
    RawKeys keys_;
    FunctionKeys functionKeys_;
};

// The script's file when given, else the terminal on standard input.
// Throws UsageError without either (standard input is no terminal) or for
// a malformed script, and the input file's errors.
std::unique_ptr<DrillAnswers> OpenDrillAnswers(const std::optional<std::string> &scriptFile,
                                               const char *command, FunctionKeys functionKeys = {});

} // namespace tonvera::cli
