#pragma once

// What a drill's session talks to: where its answers come from (the keys
// on a terminal, a script, a window) and how its items are heard (the
// system's sound, or a test's stand-in). A session asks for an answer once
// an item is sent and judges it by the moment it was given.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tonvera {

using DrillClock = std::chrono::steady_clock;
using DrillTime = DrillClock::time_point;

struct DrillAnswer {
    std::string text; // UTF-8, as typed
    DrillTime at;     // when it was given
};

class DrillAnswers {
public:
    virtual ~DrillAnswers() = default;

    // One key, for the item whose sound ends at soundEnd; nothing once the
    // drill ends (the learner ends it, the answers run out or deadline
    // passes).
    virtual std::optional<DrillAnswer> Key(DrillTime soundEnd,
                                           std::optional<DrillTime> deadline) = 0;
    // A line, ended by Enter; kReplay asks for the item again. Nothing once
    // the drill ends.
    virtual std::optional<DrillAnswer> Line(DrillTime soundEnd,
                                            std::optional<DrillTime> deadline) = 0;

    static constexpr std::string_view kReplay = "?";
};

class DrillSounder {
public:
    virtual ~DrillSounder() = default;

    // Sends text (Windows-1251 capitals) at wpm; returns when the end of
    // its last element is heard.
    virtual DrillTime Send(const std::string &text, int wpm) = 0;
};

} // namespace tonvera
