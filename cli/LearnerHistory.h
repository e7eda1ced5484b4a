#pragma once

// The learner's lessons as the commands read them: the session's reading of
// the history, its warnings on standard error in the command's name.

#include "LessonRecord.h"

namespace tonvera::cli {

// A session's warnings as command says them on standard error, even with
// --quiet: they tell of a history not as the program wrote it.
Warn OnStandardError(const char *command);

// See tonvera::CourseLessons.
std::vector<PastLesson> CourseLessons(const History &history, const char *command);

// From the learner's own history; see tonvera::ReadLearnerRecord.
LearnerRecord ReadLearnerRecord(const char *command);

// The Koch level the course stands at from now on, as --level N gives it:
// kept in the learner's history as a choice. Throws UsageError for a level
// no order has, HistoryError.
void ChooseLevel(std::string_view value);

} // namespace tonvera::cli
