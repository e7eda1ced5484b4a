#pragma once

// A pile-up's session (see Pileup): the stations call, the operator answers
// with a call or a part of one, until the answers end or the time is up;
// then the rate and what the history keeps.

#include "DrillAnswers.h"
#include "Pileup.h"

#include "History.h"
#include "Keying.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

// What a worked station sends before it leaves.
inline constexpr std::string_view kPileupReport = "5NN TU";

class PileupSounder {
public:
    virtual ~PileupSounder() = default;
    // The callers of one round, all at once; returns when the end of the
    // last element of any is heard.
    virtual DrillTime Call(const std::vector<Caller> &callers) = 0;
    // The worked station's report, heard to its end.
    virtual void Report(const Caller &station) = 0;
};

struct PileupSessionSetup {
    int stations = 4;
    double durationS = 300;
    KeyingSettings settings;
    std::string conditions; // the band's, as the history keeps them
    // A call typed (Windows-1251) as compared: each sign by its code.
    std::function<std::string(std::string_view windows1251)> byCode;
};

class PileupSessionView {
public:
    virtual ~PileupSessionView() = default;
    virtual void Asking() = 0;
    virtual void Worked(const std::string &call) = 0;
    virtual void NoAnswer() = 0;
    // A part of a call asked for (empty: all asked to call again): calling
    // stations hold it and call again; none held it when 0, and all call.
    virtual void PartAsked(const std::string &part, std::size_t calling) = 0;
    // The answers ended before the time.
    virtual void Stopped() = 0;
};

struct PileupSessionResult {
    int answered = 0; // full calls given
    int worked = 0;
    int wrong = 0;
    int rate = 0;         // calls worked an hour
    double errorRate = 0; // percent of the calls given
    Lesson lesson;        // to keep, once answered > 0
};

// nextCall gives each new caller's call; draw their voices.
PileupSessionResult RunPileupSession(const PileupSessionSetup &setup, const DrawIndex &draw,
                                     std::function<std::string()> nextCall, PileupSounder &sound,
                                     DrillAnswers &answers, PileupSessionView &view);

} // namespace tonvera
