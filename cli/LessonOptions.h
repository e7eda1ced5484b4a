#pragma once

// The options that say how long a lesson is and what its groups are, shared
// by groups and train: --groups, --size (one length or a range) and
// --duration; and what they are drawn from: --words, --calls or --qso.

#include "Options.h"

#include "LessonBuilder.h"
#include "LessonContent.h"

#include <optional>

namespace tonvera::cli {

inline constexpr int kMaxGroups = 10000;
inline constexpr double kMaxDurationSeconds = 10 * 3600;

// --course-wpm W, 5 to 60 (default the course's own speed): the speed from
// which a course lesson counts. Throws UsageError.
double CourseWpmOption(const ParsedArgs &args);

// --groups G, 1 to 10,000, else the option's fallback (one contact of
// --qso). Throws UsageError.
int GroupsOption(const ParsedArgs &args, Content content);

// --size S or --size A-B, from 1 to 10. Throws UsageError.
GroupSize SizeOption(const ParsedArgs &args);

// --duration 90s, 5m or 1h (a whole number and its unit), from one second to
// ten hours, in seconds; nothing when absent. Throws UsageError, also when
// --groups is given too.
std::optional<double> DurationOption(const ParsedArgs &args);

// The help of --groups, --size and --duration, in English: each command
// shows it through _().
extern const char *const kLessonLengthHelp;

// The lesson: the groups, or as many as fill the duration at settings (on
// the rising speed of --speed-up too).
std::string BuildLesson(const NextGroup &next, int groups, std::optional<double> duration,
                        const KeyingSettings &settings, const RandomIndex &drawIndex);

// Which of the ways to choose what is drawn is given: the signs (--kind,
// --koch, --chars, or none), --words, --calls or --qso. Throws UsageError
// when more than one is.
Content ContentOption(const ParsedArgs &args);

// The groups of a Words, Calls or Qso job, the words read from job's file.
// Throws FileError, and says on standard error (or to warn) how many words
// are left out.
NextGroup ContentGroups(const ContentJob &job, const char *command);
NextGroup ContentGroups(const ContentJob &job, const char *command, const Warn &warn);

} // namespace tonvera::cli
