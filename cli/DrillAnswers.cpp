#include "DrillAnswers.h"

#include "InputFile.h"
#include "Options.h"
#include "Translation.h"

#include <thread>
#include <unistd.h>

namespace tonvera::cli {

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

std::optional<DrillAnswers::Answer> DrillAnswers::Key(TimePoint soundEnd,
                                                      std::optional<TimePoint> deadline)
{
    if (!keys_) {
        if (next_ == script_.size())
            return std::nullopt;
        const ScriptedAnswer &scripted = script_[next_++];
        const TimePoint due = soundEnd + std::chrono::milliseconds(scripted.delayMs);
        if (deadline && *deadline < due) {
            std::this_thread::sleep_until(*deadline);
            return std::nullopt;
        }
        std::this_thread::sleep_until(due);
        return Answer{scripted.answer, std::chrono::steady_clock::now()};
    }
    for (;;) {
        const RawKeys::Key key = keys_->Read(deadline);
        if (key.kind == RawKeys::Key::Kind::Typed)
            return Answer{key.bytes, key.at};
        if (key.kind != RawKeys::Key::Kind::Escape) // a function key means nothing here
            return std::nullopt;
    }
}

} // namespace tonvera::cli
