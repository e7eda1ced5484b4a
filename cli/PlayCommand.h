#pragma once

#include "BandConditions.h"
#include "CourseLesson.h"
#include "Keying.h"

#include <functional>
#include <string_view>

namespace tonvera::cli {

// Keys a Windows-1251 text to the system's sound exactly as play does,
// silently, and returns once it has been heard. An intro, when given, comes
// first, heard out, as sound plans it (see SoundOf). onStart runs once the
// sound output is open, onLesson as the lesson itself starts. Throws
// AudioError.
void PlayLesson(std::string_view intro, std::string_view text, const SessionSound &sound,
                const BandConditions &conditions, const std::function<void()> &onStart,
                const std::function<void()> &onLesson);

} // namespace tonvera::cli
