#pragma once

// Numbers in text for people, as the user's language writes them: the
// decimal separator, the percent sign and the speed as its catalogue gives
// them ("73.3%" and "20.0 WPM" in English; "73,3 %" with a no-break space and
// "20,0 WPM (100 зн/мин)" in Russian). JSON and other output read by
// programs keep the C form.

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

// A speed in words per minute with one decimal, and in languages that count
// signs per minute too, that beside it (PARIS: five signs a word).
std::string LocalSpeed(double wpm);

// A rising speed in words per minute, whole or with one decimal:
// "10-30 WPM", or "10–30 WPM (50–150 зн/мин)".
enum class Decimals { None, One };
std::string LocalSpeedRange(double fromWpm, double toWpm, Decimals decimals);

// A range of two numbers as shown: "10.0-30.0", or "10,0–30,0".
std::string LocalRange(std::string_view from, std::string_view to);

} // namespace tonvera
