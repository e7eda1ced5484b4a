#include "Pileup.h"

namespace tonvera {

namespace {

// The pause before a new caller's first call, and each caller's delay in a
// round.
constexpr int kLongestJoinMs = 3000;
constexpr int kLongestStartMs = 600;

} // namespace

Pileup::Pileup(int stations, DrawIndex draw, std::function<std::string()> nextCall)
    : draw_(std::move(draw)), nextCall_(std::move(nextCall))
{
    for (int i = 0; i < stations; ++i)
        callers_.push_back(NewCaller(0));
    calling_.assign(callers_.size(), true);
}

Caller Pileup::NewCaller(int joinMs)
{
    Caller caller;
    caller.call = nextCall_();
    caller.pitchOffsetHz = draw_(601) - 300;
    caller.speedPercent = 80 + draw_(41);
    caller.strengthPercent = 30 + draw_(71);
    caller.de = draw_(2) == 1;
    caller.startMs = draw_(kLongestStartMs + 1);
    caller.joinMs = joinMs;
    return caller;
}

std::vector<Caller> Pileup::Calling() const
{
    std::vector<Caller> calling;
    for (std::size_t i = 0; i < callers_.size(); ++i)
        if (calling_[i])
            calling.push_back(callers_[i]);
    return calling;
}

Pileup::Outcome Pileup::Answer(std::string_view typed)
{
    // The stations that have just called have joined.
    for (std::size_t i = 0; i < callers_.size(); ++i)
        if (calling_[i])
            callers_[i].joinMs = 0;
    Outcome outcome;
    if (typed.ends_with('?')) {
        const std::string_view part = typed.substr(0, typed.size() - 1);
        bool any = false;
        for (std::size_t i = 0; i < callers_.size(); ++i) {
            calling_[i] = !part.empty() && callers_[i].call.find(part) != std::string::npos;
            any = any || calling_[i];
        }
        if (!any)
            calling_.assign(callers_.size(), true);
        outcome.reply = any ? Reply::Again : Reply::None;
    } else {
        outcome.reply = Reply::None;
        for (std::size_t i = 0; i < callers_.size(); ++i)
            if (calling_[i] && callers_[i].call == typed) {
                outcome.reply = Reply::Worked;
                outcome.worked = callers_[i];
                callers_[i] = NewCaller(draw_(kLongestJoinMs + 1));
                ++worked_;
                break;
            }
        if (outcome.reply == Reply::None)
            ++wrong_;
        calling_.assign(callers_.size(), true);
    }
    return outcome;
}

} // namespace tonvera
