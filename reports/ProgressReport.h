#pragma once

// Where the learner stands, from the history that lessons and drills keep:
// recent lessons with a bar of each score, the signs by accuracy (weakest
// first) with the drills' reaction times, the callsign drills' scores, the
// learner's sending, the Koch level and the advice; for people in their
// language and the terminal's encoding, as JSON for scripts (English,
// UTF-8), or drawn as SVG or PNG.

#include "Course.h"
#include "History.h"
#include "ProgressChart.h"
#include "ProgressStanding.h"
#include "SignTotals.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

// The table for people; advice is the course's, in their words.
std::string ProgressTable(const ProgressStanding &standing, std::string_view advice);

// One JSON object in UTF-8, ending with a line break; advice is the
// course's, for a script.
std::string ProgressJson(const ProgressStanding &standing, std::string_view advice);

// The score over time and each sign's error rate, oldest lesson first.
std::string ProgressChart(const ProgressStanding &standing, ChartFormat format);

} // namespace tonvera
