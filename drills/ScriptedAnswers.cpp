#include "ScriptedAnswers.h"

#include <thread>

namespace tonvera {

std::optional<DrillAnswer> ScriptedAnswers::Key(DrillTime soundEnd,
                                                std::optional<DrillTime> deadline)
{
    if (next_ == script_.size())
        return std::nullopt;
    const ScriptedAnswer &scripted = script_[next_++];
    const DrillTime due = soundEnd + std::chrono::milliseconds(scripted.delayMs);
    if (deadline && *deadline < due) {
        std::this_thread::sleep_until(*deadline);
        return std::nullopt;
    }
    // The scripted key is pressed at due, however late a loaded machine
    // wakes the drill to read it, as a key typed is when it arrived.
    std::this_thread::sleep_until(due);
    return DrillAnswer{scripted.answer, due};
}

std::optional<DrillAnswer> ScriptedAnswers::Line(DrillTime soundEnd,
                                                 std::optional<DrillTime> deadline)
{
    return Key(soundEnd, deadline);
}

} // namespace tonvera
