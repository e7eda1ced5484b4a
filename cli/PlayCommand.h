#pragma once

#include "BandConditions.h"
#include "Keying.h"

#include <functional>
#include <string_view>

namespace tonvera::cli {

// Keys a Windows-1251 text to the system's sound exactly as play does,
// silently, and returns once it has been heard. An intro, when given, comes
// first: keyed clean (without the band's conditions) at the lesson's first
// speed, heard out, and followed by a pause of at least kPauseAfterIntroMs.
// onStart runs once the sound output is open, onLesson as the lesson itself
// starts. Throws AudioError.
inline constexpr int kPauseAfterIntroMs = 1500;
void PlayLesson(std::string_view intro, std::string_view text, const KeyingSettings &settings,
                const BandConditions &conditions, const std::function<void()> &onStart,
                const std::function<void()> &onLesson);

} // namespace tonvera::cli
