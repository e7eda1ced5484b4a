#pragma once

// What decode prints besides the text: the timing report, and the whole
// result as JSON.

#include "TimingReport.h"

#include <optional>
#include <string>

namespace tonvera {

// The speed, ratio, weight and spacing against the standard ones, each
// sign's speed and the signs that stray most, in the user's language.
std::string TimingText(const decode::TimingSummary &timing);

// text is Windows-1251.
std::string DecodeJson(const std::string &text, std::optional<double> toneHz,
                       const decode::TimingSummary &timing);

} // namespace tonvera
