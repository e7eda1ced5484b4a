#pragma once

// A session says what the learner should know but is no failure (a lesson
// left out, words too long) through one of these, in the user's language;
// the front end shows it as it shows such things.

#include <functional>
#include <string>

namespace tonvera {

using Warn = std::function<void(const std::string &message)>;

} // namespace tonvera
