#pragma once

// Where a learner stands, as progress shows it: the recent lessons, each
// sign's accuracy and reaction time, the callsign drills' scores, the
// sending lessons and the course.

#include "Course.h"
#include "History.h"
#include "SignTotals.h"
#include "Warning.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tonvera {

struct ProgressStanding {
    std::string path;
    std::vector<Lesson> lessons; // newest first
    std::vector<bool> inCourse;  // for each of lessons: whether the course counts it
    std::vector<SignTotal> signs;
    std::vector<std::optional<double>> reactionsMs; // each sign's, from the drills
    std::vector<Lesson> bestCalls, lastCalls;       // drill calls' scores
    std::vector<Lesson> bestContests, lastContests; // drill contest's scores
    std::vector<Lesson> sending;                    // newest first
    CourseStanding course;
};

// The sources drill calls and drill contest keep their lessons with, and
// how many of their scores are shown.
inline constexpr std::string_view kCallsDrill = "drill-calls";
inline constexpr std::string_view kContestDrill = "drill-contest";
inline constexpr int kScoresShown = 5;

// Each sign's median over the drills' medians of every letter of its code.
std::vector<std::optional<double>> ReactionsBySign(const std::vector<SignTotal> &signs,
                                                   const std::vector<SignReactions> &reactions);

// Over the last count lessons of the history at path; empty when there is
// no history yet (which is then not created). Throws HistoryError.
ProgressStanding ReadProgress(const std::filesystem::path &path, int count, const Warn &warn);

} // namespace tonvera
