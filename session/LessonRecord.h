#pragma once

// Lessons between the checker, the course and the history, which keeps texts
// and signs in UTF-8.

#include "AdaptiveDraw.h"
#include "CopyCheck.h"
#include "Course.h"
#include "History.h"
#include "TimingReport.h"
#include "Warning.h"

#include <string_view>

namespace tonvera {

// sent and copied are Windows-1251, their signs those of table. The Koch
// level is the one whose signs the sent text holds, when it holds exactly
// such a set (see KochLevelOf).
Lesson LessonOf(const CopyCheck &check, std::string_view sent, std::string_view copied,
                SignTable table);

// A learner's sending, as send keeps it: the check of what was read
// against sent, at the speed it was keyed when one was heard.
Lesson SendingLessonOf(const CopyCheck &check, std::string_view sent, std::string_view copied,
                       SignTable table, const decode::TimingSummary &timing);

// The lesson as the course reads it.
PastLesson PastLessonOf(const Lesson &lesson);

// The history's lessons newest first, as far back as its last course lesson
// (the whole history when it has none), with the learner's latest choice of
// level among them where it was made. A lesson with a Koch level no lesson
// can have (a hand-edited history) is left out, and warn told so, naming it
// and the history.
std::vector<PastLesson> CourseLessons(const History &history, const Warn &warn);

// Each sign's counts over the last lessons lessons.
std::vector<SignRecord> SignRecords(const History &history, int lessons);

// The last lessons that weigh an adaptive draw.
inline constexpr int kAdaptiveLessons = 10;

// What the learner's history says for a lesson drawn from it.
struct LearnerRecord {
    std::vector<PastLesson> course; // see CourseLessons
    std::vector<SignRecord> signs;  // over the last kAdaptiveLessons
};
// Read from the history at path; empty when there is no history yet (which
// is then not created). Throws HistoryError.
LearnerRecord ReadLearnerRecord(const std::filesystem::path &path, const Warn &warn);

} // namespace tonvera
