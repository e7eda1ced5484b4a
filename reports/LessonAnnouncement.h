#pragma once

// What a learner is told before a lesson: what it holds and at what speed
// ("Lesson: Koch level 2, 10 groups of 5 at 20 WPM, 10 WPM overall."),
// its signs with the new ones named, and what is heard first; in the
// user's language and the locale's encoding, each line ending with a line
// break.

#include "CourseLesson.h"
#include "Keying.h"
#include "LessonBuilder.h"
#include "LessonContent.h"

#include <optional>
#include <string>
#include <string_view>

namespace tonvera {

// The lesson and, for one of signs, its signs; duration, when given, in
// seconds in place of groups.
std::string LessonAnnouncement(const LessonPlan &plan, Content content, int groups, GroupSize size,
                               std::optional<double> duration, const KeyingSettings &settings);

// "Listen: the new sign alone three times, then the lesson...", or
// "Listen..." without an intro.
std::string ListenLine(std::string_view newSigns, bool intro);

} // namespace tonvera
