#pragma once

// What an option's absence means where it is no value of its own, for the
// options' tables (KnownOption::fallback) and config, which shows them.

#include "Translation.h"

namespace tonvera::cli {

inline constexpr const char *kNoFallback = N_("(none)");
inline constexpr const char *kClockFallback = N_("(from the clock)");
inline constexpr const char *kCourseFallback = N_("(the course's)");
inline constexpr const char *kHistoryFallback = N_("(from the history)");
inline constexpr const char *kBuiltInFallback = N_("(the built-in list)");
inline constexpr const char *kFormatFallback = N_("(by the format)");
inline constexpr const char *kOutputNameFallback = N_("(by the output's name)");
inline constexpr const char *kHeardFallback = N_("(found in the sound)");
inline constexpr const char *kTextOutFallback = N_("(the locale's, cp1251 to a .dkm file)");

} // namespace tonvera::cli
