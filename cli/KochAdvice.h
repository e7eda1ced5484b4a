#pragma once

// What a learner should do next, from the last Koch lesson: move on by one
// sign after a lesson of at least 90 %, else stay. Shown by train and
// progress alike.

#include <optional>
#include <string>

namespace tonvera::cli {

// A person reads the advice in the user's language and the terminal's
// encoding; a script (JSON) in English and UTF-8, whatever the locale.
enum class Reader { Person, Script };

// One line without a line break. latin: the learner's lessons are in Latin
// letters.
std::string KochAdvice(std::optional<int> level, double accuracy, bool latin, Reader reader);

} // namespace tonvera::cli
