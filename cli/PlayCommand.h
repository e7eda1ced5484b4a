#pragma once

#include "Keying.h"

#include <string_view>

namespace tonvera::cli {

// Keys a Windows-1251 text to the system's sound exactly as play does,
// silently, and returns once it has been heard. Throws AudioError.
void PlayLesson(std::string_view text, const KeyingSettings &settings);

} // namespace tonvera::cli
