#pragma once

// Lessons between the checker and the history, which keeps texts and signs
// in UTF-8.

#include "AdaptiveDraw.h"
#include "CopyCheck.h"
#include "History.h"

#include <string_view>

namespace tonvera::cli {

// sent and copied are Windows-1251, their signs those of table. The Koch
// level is the one whose signs the sent text holds, when it holds exactly
// such a set (see KochLevelOf).
Lesson LessonOf(const CopyCheck &check, std::string_view sent, std::string_view copied,
                SignTable table);

// The newest of lessons (newest first) with a Koch level; a level no lesson
// can have (a hand-edited history) is left out, with one line on standard
// error naming the lesson. nullptr when there is none.
const Lesson *LastKochLesson(const std::vector<Lesson> &lessons, const char *command,
                             const std::filesystem::path &history);

// Each sign's counts over the last lessons that weigh an adaptive draw.
inline constexpr int kAdaptiveLessons = 10;
std::vector<SignRecord> RecentSignRecords(const History &history);
// The same from the learner's history; none when there is no history yet
// (which is then not created). Throws HistoryError.
std::vector<SignRecord> RecentSignRecords();

} // namespace tonvera::cli
