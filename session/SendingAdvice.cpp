#include "SendingAdvice.h"

#include "LocalNumbers.h"

#include "Translation.h"

#include "LocaleText.h"

#include <cmath>

namespace tonvera {

namespace {

// How far each may stray before it is worth a word.
constexpr double kRatioSlack = 0.3;   // dots
constexpr double kWeightSlack = 0.05; // of a dot and its gap
constexpr double kSignGapSlack = 0.6; // dots
constexpr double kWordGapSlack = 1.5; // dots
constexpr double kStraySlack = 0.25;  // dots per element
constexpr double kDriftSlack = 0.15;  // of the mean speed, first sign to last
constexpr double kWobbleSlack = 0.05; // of the mean speed, sign to sign

} // namespace

std::vector<std::string> SendingAdvice(const decode::TimingSummary &timing,
                                       const SpeedSteadiness &speed)
{
    std::vector<std::string> advice;
    if (timing.ratio > 0 && timing.ratio < 3 - kRatioSlack)
        advice.push_back(
            Substituted(_("dashes short: ratio {1}, aim for 3"), {LocalDecimal(timing.ratio, 1)}));
    if (timing.ratio > 3 + kRatioSlack)
        advice.push_back(
            Substituted(_("dashes long: ratio {1}, aim for 3"), {LocalDecimal(timing.ratio, 1)}));
    if (timing.weight > 0 && timing.weight < 0.5 - kWeightSlack)
        advice.push_back(Substituted(_("tones light: weight {1}%, aim for 50%"),
                                     {LocalDecimal(100 * timing.weight, 0)}));
    if (timing.weight > 0.5 + kWeightSlack)
        advice.push_back(Substituted(_("tones heavy: weight {1}%, aim for 50%"),
                                     {LocalDecimal(100 * timing.weight, 0)}));
    if (timing.signSpacing > 0 && timing.signSpacing < 3 - kSignGapSlack)
        advice.push_back(Substituted(_("signs run together: {1} dots between them, aim for 3"),
                                     {LocalDecimal(timing.signSpacing, 1)}));
    if (timing.signSpacing > 3 + kSignGapSlack)
        advice.push_back(Substituted(_("signs far apart: {1} dots between them, aim for 3"),
                                     {LocalDecimal(timing.signSpacing, 1)}));
    if (timing.wordSpacing > 0 && timing.wordSpacing < 7 - kWordGapSlack)
        advice.push_back(Substituted(_("words run together: {1} dots between them, aim for 7"),
                                     {LocalDecimal(timing.wordSpacing, 1)}));
    if (timing.wordSpacing > 7 + kWordGapSlack)
        advice.push_back(Substituted(_("words far apart: {1} dots between them, aim for 7"),
                                     {LocalDecimal(timing.wordSpacing, 1)}));
    if (speed.signs > 0 && std::abs(speed.last - speed.first) > kDriftSlack * speed.mean)
        advice.push_back(
            Substituted(_("speed drifts from {1} to {2}: keep to one speed"),
                        {LocalSpeed(std::round(speed.first)), LocalSpeed(std::round(speed.last))}));
    if (speed.signs > 0 && speed.wobble > kWobbleSlack)
        advice.push_back(
            Substituted(_("speed uneven: the signs stray {1}% from {2}, aim for an even speed"),
                        {LocalDecimal(100 * speed.wobble, 0), LocalSpeed(std::round(speed.mean))}));
    if (!timing.straying.empty() && timing.straying.front().stray > kStraySlack)
        advice.push_back(Substituted(_("uneven rhythm, most in {1}: practise it slowly"),
                                     {Windows1251ToTerminal(timing.straying.front().sign)}));
    return advice;
}

} // namespace tonvera
