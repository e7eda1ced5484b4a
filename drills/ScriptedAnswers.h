#pragma once

// A drill's answers from a script (see AnswerScript.h): each given its
// delay after the end of the item's sound, the drill waiting for it as for
// a learner; the script's end ends the drill.

#include "AnswerScript.h"
#include "DrillAnswers.h"

#include <vector>

namespace tonvera {

class ScriptedAnswers : public DrillAnswers {
public:
    explicit ScriptedAnswers(std::vector<ScriptedAnswer> script) : script_(std::move(script)) {}

    std::optional<DrillAnswer> Key(DrillTime soundEnd, std::optional<DrillTime> deadline) override;
    std::optional<DrillAnswer> Line(DrillTime soundEnd, std::optional<DrillTime> deadline) override;

private:
    std::vector<ScriptedAnswer> script_;
    std::size_t next_ = 0;
};

} // namespace tonvera
