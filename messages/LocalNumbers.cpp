#include "LocalNumbers.h"

#include "CDecimal.h"

#include "Translation.h"

#include <cmath>

namespace tonvera {

namespace {

std::string Whole(double value)
{
    return std::to_string(std::lround(value));
}

// A speed as shown, to one decimal, so that the signs a minute follow it.
double ShownWpm(double wpm)
{
    return std::round(wpm * 10) / 10;
}

// The signs a minute of a speed in words per minute: the word PARIS has five.
std::string SignsPerMinute(double wpm)
{
    return Whole(ShownWpm(wpm) * 5);
}

} // namespace

std::string LocalDecimal(double value, int decimals)
{
    const std::string c = CDecimal(value, decimals);
    const auto point = c.find('.');
    if (point == std::string::npos)
        return c;
    // TRANSLATORS: a number with one decimal: {1} its whole part, {2} the
    // decimal, written with the decimal separator of the language.
    const std::string_view digits = c;
    return Substituted(_("{1}.{2}"), {digits.substr(0, point), digits.substr(point + 1)});
}

std::string LocalPercent(double value)
{
    // TRANSLATORS: a percentage, {1} the number; Russian puts a no-break
    // space before the sign.
    // xgettext:no-c-format
    return Substituted(_("{1}%"), {LocalDecimal(value)});
}

std::string LocalMilliseconds(double ms)
{
    return Substituted(_("{1} ms"), {LocalDecimal(ms, 0)});
}

std::string LocalSpeedNumber(double wpm)
{
    const double shown = ShownWpm(wpm);
    return LocalDecimal(shown, shown == std::round(shown) ? 0 : 1);
}

std::string LocalSpeed(double wpm)
{
    // TRANSLATORS: a speed, {1} in words per minute and {2} the same in
    // signs per minute, for languages that count those as well.
    return Substituted(_("{1} WPM"), {LocalSpeedNumber(wpm), SignsPerMinute(wpm)});
}

std::string LocalSpeedRange(double fromWpm, double toWpm)
{
    // TRANSLATORS: a rising speed, from {1} to {2} words per minute; {3} and
    // {4} the same in signs per minute.
    return Substituted(_("{1}-{2} WPM"), {LocalSpeedNumber(fromWpm), LocalSpeedNumber(toWpm),
                                          SignsPerMinute(fromWpm), SignsPerMinute(toWpm)});
}

std::string LocalNone()
{
    // TRANSLATORS: for a value a report does not have: a level, a speed, a
    // gap or a reaction time, or a group with nothing copied (Russian: an
    // em dash).
    return _("-");
}

std::string LocalRange(std::string_view from, std::string_view to)
{
    // TRANSLATORS: a range of two numbers, {1} to {2}.
    return Substituted(_("{1}-{2}"), {from, to});
}

} // namespace tonvera
