#pragma once

// A contest's session (see Contest): the operator calls CQ, answers a
// caller, copies its exchange and logs it, until the answers end or the
// time is up; then the log checked and scored, and what the history keeps.
// The operator's lines: "CQ" calls CQ; a call, or a part of one and "?",
// answers the callers; kReplay (or nothing) asks all to call again, or the
// station answered to send its exchange again; any other line after an
// exchange is what is logged ("[CALL] [RST] EXCHANGE").

#include "Contest.h"
#include "DrillAnswers.h"

#include "History.h"
#include "Keying.h"

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

inline constexpr std::string_view kCallCq = "CQ";

class ContestSounder {
public:
    virtual ~ContestSounder() = default;
    // The operator's own sending at the set tone, with the callers who
    // break in under it; returns when its end is heard.
    virtual DrillTime Send(const std::string &text, const std::vector<Caller> &under) = 0;
    // Stations sending at once, each its voice.call; returns when the end
    // of the last element of any is heard.
    virtual DrillTime Stations(const std::vector<Caller> &stations) = 0;
};

struct ContestSessionSetup {
    int activity = 3;
    int lidsPercent = 10;
    ContestExchange exchange = ContestExchange::Oblast;
    std::string myCall; // where the operator is (see HomeOf)
    double durationS = 600;
    KeyingSettings settings;
    std::string conditions; // the band's, as the history keeps them
    std::function<std::string(std::string_view windows1251)> byCode;
};

class ContestSessionView {
public:
    virtual ~ContestSessionView() = default;
    // The operator's turn: a call (or CQ), or the exchange of the station
    // answered.
    virtual void Asking(bool exchange) = 0;
    virtual void CqCalled() = 0;
    virtual void Answered(const std::string &call) = 0; // its exchange comes
    virtual void ExchangeAgain() = 0;
    virtual void NoOneCalls() = 0;
    virtual void NoAnswer() = 0;
    virtual void Repeated() = 0; // a call near one: its station repeats it
    virtual void PartAsked(const std::string &part, std::size_t calling) = 0;
    virtual void Dupe(const std::string &call) = 0; // answered, logged before
    // A contact logged (its number from 1), and the rates so far.
    virtual void Logged(int number, const ContestCopy &logged, int lastTenMinutesRate,
                        int wholeRunRate) = 0;
    virtual void Stopped() = 0;
};

struct ContestSessionResult {
    std::vector<Contact> contacts;
    ContestScore score;
    int rate = 0; // contacts logged an hour over the run
    std::time_t startedUtc = 0;
    Lesson lesson; // to keep, once contacts is not empty
};

ContestSessionResult RunContestSession(const ContestSessionSetup &setup, const DrawIndex &draw,
                                       std::function<std::string()> nextCall, ContestSounder &sound,
                                       DrillAnswers &answers, ContestSessionView &view);

} // namespace tonvera
