#pragma once

// What a learner's sending needs most, from how it was keyed: each part of
// the timing that strays from the standard one by more than a learner's
// ear forgives, with what to aim for.

#include "SentTiming.h"
#include "TimingReport.h"

#include <string>
#include <vector>

namespace tonvera {

// One line each, in the user's language; none when the keying is even.
// The speed's steadiness is judged when it was measured.
std::vector<std::string> SendingAdvice(const decode::TimingSummary &timing,
                                       const SpeedSteadiness &speed = {});

} // namespace tonvera
