#pragma once

#include "BandConditions.h"
#include "Keying.h"

#include <functional>
#include <string_view>

namespace tonvera::cli {

// Keys a Windows-1251 text to the system's sound exactly as play does,
// silently, and returns once it has been heard; onStart runs once the sound
// output is open. Throws AudioError.
void PlayLesson(std::string_view text, const KeyingSettings &settings,
                const BandConditions &conditions, const std::function<void()> &onStart);

} // namespace tonvera::cli
