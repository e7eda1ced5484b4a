#pragma once

// A lesson of the course as a session: which signs the course's next lesson
// holds and which of them is new, the new sign's intro and how it sounds
// beside the lesson, the lesson as the history keeps it and the advice that
// follows it. Plain values; a front end plays, shows and asks.

#include "AdaptiveDraw.h"
#include "BandConditions.h"
#include "CopyCheck.h"
#include "Course.h"
#include "History.h"
#include "Keying.h"
#include "LessonBuilder.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

struct LessonPlan {
    std::string signs; // Windows-1251
    std::optional<int> koch;
    bool course = false;           // the course's next lesson, not a review
    bool pastTheEnd = false;       // every sign of the order learned: none is new
    double courseWpm = kCourseWpm; // a course lesson counts from this speed
};

// The course's next lesson in order, from its lessons newest first, at the
// course's speed courseWpm.
LessonPlan CourseLesson(std::string_view order, const std::vector<PastLesson> &lessons,
                        double courseWpm = kCourseWpm);

// The signs the course adds in this lesson: both of the first lesson's,
// else the last; none in a review or past the order's end.
std::string NewSigns(const LessonPlan &plan);

// The groups of a lesson on plan's signs, weighted towards those the
// learner got wrong in recent lessons; a Koch level's newest sign at most
// twice as often as the others on average.
NextGroup PlannedGroups(const LessonPlan &plan, std::span<const SignRecord> recent, GroupSize size);

// Each new sign alone, three times, as keyed before the lesson.
std::string IntroOf(std::string_view newSigns);

// How the intro and the lesson after it sound: the intro clean (without the
// band's conditions) at the lesson's first speed but as loud as the lesson's
// tone will be, then a pause of at least kPauseAfterIntroMs.
inline constexpr int kPauseAfterIntroMs = 1500;
struct SessionSound {
    KeyingSettings intro;
    BandConditions introConditions;
    KeyingSettings lesson;
};
SessionSound SoundOf(const KeyingSettings &settings, const BandConditions &conditions,
                     bool withIntro);

// The lesson checked as the history keeps it: sent and copied are
// Windows-1251, conditions the options that give its band again.
Lesson CheckedLesson(const LessonPlan &plan, const CopyCheck &check, std::string_view sent,
                     std::string_view copied, const KeyingSettings &settings,
                     std::string conditions);

// The advice once lesson is kept, course being the lessons before it,
// newest first.
CourseAdvice AdviceAfter(const Lesson &lesson, std::vector<PastLesson> course,
                         std::string_view order);

} // namespace tonvera
