#pragma once

// What a learner should do next, from the last Koch lesson: move on by one
// sign after a lesson of at least 90 %, else stay. Shown by train and
// progress alike.

#include <optional>
#include <string>

namespace tonvera::cli {

// Windows-1251, one line without a line break. latin: the
// learner's lessons are in Latin letters.
std::string KochAdvice(std::optional<int> level, double accuracy, bool latin);

} // namespace tonvera::cli
