#pragma once

// The learner's lessons as the commands read them: the session's reading of
// the history, its warnings on standard error in the command's name.

#include "LessonRecord.h"

namespace tonvera::cli {

// See tonvera::CourseLessons.
std::vector<PastLesson> CourseLessons(const History &history, const char *command);

// From the learner's own history; see tonvera::ReadLearnerRecord.
LearnerRecord ReadLearnerRecord(const char *command);

} // namespace tonvera::cli
