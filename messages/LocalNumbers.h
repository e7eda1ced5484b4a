#pragma once

// Numbers in text for people, as the user's language writes them: the
// decimal separator, the percent sign and the speed as its catalogue gives
// them ("73.3%" and "17.5 WPM" in English; "73,3 %" and "17,5 WPM
// (88 зн/мин)" in Russian, a no-break space before each unit). JSON and
// other output read by programs keep the C form.

#include "CDecimal.h"

#include <string>
#include <string_view>

namespace tonvera {

// With decimals decimals (none: a whole number): "73.3", or "73,3".
std::string LocalDecimal(double value, int decimals = 1);

// With one decimal and a percent sign: "73.3%", or "73,3 %".
std::string LocalPercent(double value);

// A time in whole milliseconds, as every reaction time is shown: "300 ms".
std::string LocalMilliseconds(double ms);

// Every speed shown to a learner: in words per minute to one decimal, a
// whole one without its ".0" ("17.5 WPM", "18 WPM"), and in languages that
// count signs per minute too, that beside it (PARIS: five signs a word).
std::string LocalSpeed(double wpm);

// The number of such a speed alone, "17.5" or "18", for a column or a list
// its unit heads.
std::string LocalSpeedNumber(double wpm);

// A rising speed, each end as LocalSpeed() shows it: "10-12.5 WPM", or
// "10–12,5 WPM (50–63 зн/мин)".
std::string LocalSpeedRange(double fromWpm, double toWpm);

// What a report or a table shows for a value it does not have: "-", or
// Russian's em dash.
std::string LocalNone();

// A range of two numbers as shown: "10.0-30.0", or "10,0–30,0".
std::string LocalRange(std::string_view from, std::string_view to);

} // namespace tonvera
