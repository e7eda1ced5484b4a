#pragma once

// What train's options make a lesson of, for train and the trainer's course
// page alike: the course's next lesson, or a review (--kind, --koch,
// --chars) or drill (--words, --calls, --qso) that never moves the level,
// its length, and the groups it draws.

#include "Options.h"

#include "CourseLesson.h"
#include "History.h"
#include "LessonBuilder.h"
#include "LessonContent.h"
#include "Warning.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tonvera::cli {

struct TrainLesson {
    Content content = Content::Signs;
    std::optional<LessonPlan> chosen; // the signs of a review; none: the course's or a drill's
    int groups = 10;
    GroupSize size{5, 5};
    std::optional<double> duration;
    std::optional<std::uint64_t> seed;
    bool latin = false;
    std::string wordsFile; // as the learner named it

    // Not the course's next lesson.
    bool Review() const { return chosen || content != Content::Signs; }
};

// Throws UsageError naming the option (and the settings file's line).
TrainLesson TrainLessonOf(const ParsedArgs &args);

// The lesson's plan: the chosen signs', else an empty one for a drill,
// else the course's next from course (newest first) at courseWpm.
LessonPlan TrainPlan(const TrainLesson &lesson, const std::vector<PastLesson> &course,
                     std::string_view order, double courseWpm);

// The groups of plan's lesson at settings, weighted by history's recent
// signs; warn hears how many words are left out. Throws FileError, for
// words that cannot be read too.
NextGroup TrainGroups(const TrainLesson &lesson, const LessonPlan &plan, const History &history,
                      const KeyingSettings &settings, const char *command, const Warn &warn);

} // namespace tonvera::cli
