#include "DrillAnswers.h"

#include "InputFile.h"
#include "Options.h"
#include "Translation.h"

#include <cstdio>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace tonvera::cli {

void ShowNow(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

DrillAnswers::DrillAnswers(const std::optional<std::string> &scriptFile, const char *command)
{
    if (!scriptFile) {
        if (!::isatty(STDIN_FILENO))
            throw UsageError(_("standard input is no terminal: a drill reads the keys pressed "
                               "(or timed answers with --script FILE)"));
        keys_.emplace(STDIN_FILENO);
        return;
    }
    try {
        script_ = ParseAnswerScript(InputFile(*scriptFile, command).ReadAll());
    } catch (const AnswerScriptError &error) {
        throw UsageError(Substituted(_("--script {1}: line {2} is not \"DELAY ANSWER\" with a "
                                       "delay of 0 to 600000 ms"),
                                     {Quoted(*scriptFile), std::to_string(error.Line())}));
    }
}

std::optional<DrillAnswers::Answer> DrillAnswers::Scripted(TimePoint soundEnd,
                                                           std::optional<TimePoint> deadline)
{
    if (next_ == script_.size())
        return std::nullopt;
    const ScriptedAnswer &scripted = script_[next_++];
    const TimePoint due = soundEnd + std::chrono::milliseconds(scripted.delayMs);
    if (deadline && *deadline < due) {
        std::this_thread::sleep_until(*deadline);
        return std::nullopt;
    }
    // The scripted key is pressed at due, however late a loaded machine
    // wakes the drill to read it, as a key typed is when it arrived.
    std::this_thread::sleep_until(due);
    return Answer{scripted.answer, due};
}

std::optional<DrillAnswers::Answer> DrillAnswers::Key(TimePoint soundEnd,
                                                      std::optional<TimePoint> deadline)
{
    if (!keys_)
        return Scripted(soundEnd, deadline);
    for (;;) {
        const RawKeys::Key key = keys_->Read(deadline);
        if (key.kind == RawKeys::Key::Kind::Typed)
            return Answer{key.bytes, key.at};
        if (key.kind != RawKeys::Key::Kind::Escape) // a function key means nothing here
            return std::nullopt;
    }
}

std::optional<DrillAnswers::Answer> DrillAnswers::Line(TimePoint soundEnd,
                                                       std::optional<TimePoint> deadline)
{
    if (!keys_)
        return Scripted(soundEnd, deadline);
    constexpr std::string_view kF6 = "\x1b[17~";
    std::string line;
    for (;;) {
        const RawKeys::Key key = keys_->Read(deadline);
        if (key.kind == RawKeys::Key::Kind::Escape) {
            if (key.bytes == kF6)
                return Answer{kReplay, key.at};
            continue;
        }
        if (key.kind != RawKeys::Key::Kind::Typed)
            return std::nullopt;
        if (key.bytes == "\n" || key.bytes == "\r") {
            ShowNow("\n");
            return Answer{line, key.at};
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
