#pragma once

// The course's advice (see Course.h) in words, shown by train and progress
// alike.

#include "Course.h"

#include <string>

namespace tonvera {

// A person reads the advice in the user's language and the terminal's
// encoding; a script (JSON) in English and UTF-8, whatever the locale.
enum class Reader { Person, Script };

// One line without a line break.
std::string AdviceText(const CourseAdvice &advice, Reader reader);

} // namespace tonvera
