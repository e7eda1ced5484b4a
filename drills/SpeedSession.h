#pragma once

// The session that the calls and words drills share: each item sent once
// at a speed that rises a step with a right answer and falls with a wrong
// one (see SpeedLadder), typed with Enter, replayed once at half the points,
// scored (see CallScore); then what the history keeps.

#include "DrillAnswers.h"

#include "History.h"
#include "Keying.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

struct SpeedSessionSetup {
    std::string source;             // kept in the history as, "drill-calls"
    std::vector<std::string> items; // Windows-1251 capitals
    int startWpm = 20;
    int stepWpm = 2;
    KeyingSettings settings; // the sound's, as the history keeps it
    // An item or an answer (Windows-1251) as compared: each sign by its code.
    std::function<std::string(std::string_view windows1251)> byCode;
};

class SpeedSessionView {
public:
    virtual ~SpeedSessionView() = default;
    // Item number (from 1) of count is sent at wpm.
    virtual void Asking(std::size_t number, std::size_t count, int wpm) = 0;
    virtual void Replaying() = 0;
    virtual void Answered(const std::string &item, const std::string &typed, bool right,
                          int points) = 0;
    // The answers ended before the items.
    virtual void Stopped() = 0;
};

struct SpeedSessionResult {
    int items = 0; // answered
    int right = 0;
    int points = 0;
    int startWpm = 0;
    int fastestWpm = 0; // of the items answered, as they were sent
    int lastWpm = 0;
    Lesson lesson; // to keep, once items > 0
};

SpeedSessionResult RunSpeedSession(const SpeedSessionSetup &setup, DrillSounder &sound,
                                   DrillAnswers &answers, SpeedSessionView &view);

} // namespace tonvera
