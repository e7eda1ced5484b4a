#pragma once

// A session of instant recognition (see SignDrill): each sign sent, one key
// awaited, judged and timed from the end of the sign as heard, until the
// answers end or the session's time is up; then what the history keeps.

#include "DrillAnswers.h"
#include "SignDrill.h"

#include "History.h"
#include "Keying.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tonvera {

struct SignsSessionSetup {
    std::string start;   // the set to start with, Windows-1251
    std::string waiting; // the signs to add in turn
    SignDrillRules rules;
    std::map<char, int> inARow; // as earlier drills left the signs (see SignDrill)
    std::optional<double> durationS;
    KeyingSettings settings; // the sound's, as the history keeps it
    // Whether the key typed (UTF-8) names the sign.
    std::function<bool(const std::string &typed, char sign)> sameSign;
};

// What a front end shows as the session goes.
class SignsSessionView {
public:
    virtual ~SignsSessionView() = default;
    virtual void Answered(char sign, const std::string &typed, bool right, double reactionMs) = 0;
    virtual void Added(char sign) = 0;
    // A key came before the sign's end as heard: it is no answer. Once a
    // sign, however many came.
    virtual void Early(char sign) = 0;
};

struct SignsSessionResult {
    int answers = 0;
    int errors = 0;
    std::vector<SignSummary> summary; // each sign answered, in the order of the set
    Lesson lesson; // to keep, once answers > 0, with every sign of the set as left
};

// The set a drill starts with by default: start, then each next sign of
// order in turn that earlier drills have added (drilled), so that the set
// grows from one drill to the next. Windows-1251.
std::string GrownSet(std::string start, std::string_view order, std::string_view drilled);

SignsSessionResult RunSignsSession(const SignsSessionSetup &setup, const DrawIndex &draw,
                                   DrillSounder &sound, DrillAnswers &answers,
                                   SignsSessionView &view);

} // namespace tonvera
