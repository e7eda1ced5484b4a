#pragma once

// A checked lesson as the history keeps it: texts and signs in UTF-8.

#include "CopyCheck.h"
#include "History.h"

#include <string_view>

namespace tonvera::cli {

// sent and copied are Windows-1251. The Koch level is the one whose signs
// the sent text holds, when it holds exactly such a set.
Lesson LessonOf(const CopyCheck &check, std::string_view sent, std::string_view copied);

} // namespace tonvera::cli
