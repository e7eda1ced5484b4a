#pragma once

// The signs a drill of instant recognition starts with: the learner's
// choice, else the Koch course's signs and every sign earlier drills added
// after them; the signs of the order still to come; each sign's right
// answers in a row as earlier drills left them.

#include "History.h"
#include "SignsSession.h"
#include "Warning.h"

#include <optional>
#include <string>
#include <string_view>

namespace tonvera {

// Sets setup's start, waiting and inARow: chosen (Windows-1251) when the
// learner chose the signs; warn hears of lessons of the history not as the
// program wrote them.
void ChooseStartingSigns(SignsSessionSetup &setup, const History &history, std::string_view order,
                         const std::optional<std::string> &chosen, const Warn &warn);

} // namespace tonvera
