#include "TerminalAnswers.h"

#include "InputFile.h"
#include "Options.h"
#include "Translation.h"

#include "ScriptedAnswers.h"

#include <cstdio>
#include <unistd.h>

namespace tonvera::cli {

void ShowNow(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::unique_ptr<DrillAnswers> OpenDrillAnswers(const std::optional<std::string> &scriptFile,
                                               const char *command, FunctionKeys functionKeys)
{
    if (!scriptFile) {
        if (!::isatty(STDIN_FILENO))
            throw UsageError(_("standard input is no terminal: a drill reads the keys pressed "
                               "(or timed answers with --script FILE)"));
        return std::make_unique<TerminalAnswers>(STDIN_FILENO, std::move(functionKeys));
    }
    try {
        return std::make_unique<ScriptedAnswers>(
            ParseAnswerScript(InputFile(*scriptFile, command).ReadAll()));
    } catch (const AnswerScriptError &error) {
        throw UsageError(Substituted(_("--script {1}: line {2} is not \"DELAY ANSWER\" with a "
                                       "delay of 0 to 600000 ms"),
                                     {Quoted(*scriptFile), std::to_string(error.Line())}));
    }
}

TerminalAnswers::~TerminalAnswers()
{
    if (keys_.WasRaw())
        std::fputs((std::string(_("The terminal was raw at the start, with no line editing and no "
                                  "echo (left so by a program that was killed?): it is given "
                                  "ordinary settings now.")) +
                    "\n")
                       .c_str(),
                   stderr);
}

std::optional<DrillAnswer> TerminalAnswers::Key(DrillTime, std::optional<DrillTime> deadline)
{
    if (keys_.EndTyped())
        return std::nullopt;
    for (;;) {
        const RawKeys::Key key = keys_.Read(deadline);
        if (key.kind == RawKeys::Key::Kind::Typed)
            return DrillAnswer{key.bytes, key.at};
        if (key.kind != RawKeys::Key::Kind::Escape) // a function key means nothing here
            return std::nullopt;
    }
}

std::optional<DrillAnswer> TerminalAnswers::Line(DrillTime, std::optional<DrillTime> deadline)
{
    if (keys_.EndTyped())
        return std::nullopt;
    constexpr std::string_view kF6 = "\x1b[17~";
    std::string line;
    for (;;) {
        const RawKeys::Key key = keys_.Read(deadline);
        if (key.kind == RawKeys::Key::Kind::Escape) {
            if (key.bytes == kF6)
                return DrillAnswer{std::string(kReplay), key.at};
            for (const auto &[escape, given] : functionKeys_)
                if (key.bytes == escape) {
                    ShowNow((line.empty() ? "" : " ") + given + "\n");
                    return DrillAnswer{given, key.at};
                }
            continue;
        }
        if (key.kind != RawKeys::Key::Kind::Typed)
            return std::nullopt;
        if (key.bytes == "\n" || key.bytes == "\r") {
            ShowNow("\n");
            return DrillAnswer{line, key.at};
        }
        if (key.bytes == "\x7f" || key.bytes == "\b") {
            if (line.empty())
                continue;
            // A whole UTF-8 character: its continuation bytes, then its first.
            while ((static_cast<unsigned char>(line.back()) & 0xc0) == 0x80 && line.size() > 1)
                line.pop_back();
            line.pop_back();
            ShowNow("\b \b");
            continue;
        }
        if (static_cast<unsigned char>(key.bytes[0]) < 0x20)
            continue; // other control keys mean nothing here
        line += key.bytes;
        ShowNow(key.bytes);
    }
}

} // namespace tonvera::cli
