#pragma once

// The Koch course a learner follows, as rules over the lessons of the
// history: which lessons belong to the course, the level it has reached,
// the level and sign that come next, and the advice. The course is the
// lessons train chooses itself; a lesson on signs the learner chose (a
// review or drill) and a lesson checked with check --record are kept and
// shown, but never move the course.

#include "KochOrder.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tonvera {

// The source a lesson is kept with: train's course lessons, train's other
// lessons; check --record keeps its own as "check".
inline constexpr std::string_view kCourseSource = "train";
inline constexpr std::string_view kDrillSource = "drill";
// A Koch level the learner chose is read among the lessons as one of this
// source, its level in koch: it moves no level on, but the course stands
// at it from then on.
inline constexpr std::string_view kLevelChoiceSource = "level";

// A lesson of the history as the course reads it.
struct PastLesson {
    std::string source;
    std::optional<int> koch;         // its Koch level, when its signs were one
    std::string signSet;             // the signs it drew from; only ASCII is looked at
    int signs = 0;                   // signs sent
    double accuracy = 0;             // percent
    std::optional<double> wpm;       // its signs' speed, the slowest when it rose
    std::optional<double> courseWpm; // the course's speed it was taken at
};

bool IsCourseLesson(const PastLesson &lesson);
bool IsLevelChoice(const PastLesson &lesson);

// A lesson moves the course on by one sign only when it is long enough to
// mean something, copied well enough, and its signs were at the course's
// speed at least: the Koch method teaches each sign at its full speed. A
// lesson whose speed is unknown (kept before speeds were) counts.
inline constexpr int kMoveOnSigns = 50;
inline constexpr double kMoveOnAccuracy = 90;
inline constexpr double kCourseWpm = 20;
bool FastEnough(std::optional<double> wpm, double courseWpm);
bool MovesOn(int signs, double accuracy, std::optional<double> wpm, double courseWpm);

// A copy with nothing in it but blanks and line breaks is no lesson.
bool IsEmptyCopy(std::string_view copied);

// Where the course stands: its last lesson, and the letters and signs the
// learner's lessons use.
struct CourseStanding {
    std::optional<int> lastLevel; // none before the first course lesson
    bool chosen = false;          // lastLevel was chosen since the last one
    int signs = 0;                // the last course lesson's signs sent
    double accuracy = 0;          // and its score
    std::optional<double> wpm;    // and its signs' speed
    double courseWpm = kCourseWpm;
    Script script = Script::Cyrillic;
    bool punctuation = false; // the last course lesson drew punctuation
};

// From the lessons newest first, the course's speed the last course
// lesson's own, else courseWpm. The letters are the last course lesson's, or
// before the first one the newest lesson's that has letters.
CourseStanding StandingOf(std::span<const PastLesson> newestFirst, double courseWpm = kCourseWpm);

// The order the standing's lessons follow (see KochOrderFor).
std::string_view OrderOf(const CourseStanding &standing);

// The level to take next in order: 2 to start, one more after a lesson that
// moves on, never beyond the order's end.
int CurrentLevel(const CourseStanding &standing, std::string_view order);

// Where the learner stands now: the level of the next course lesson in the
// standing's own order; nothing before the first course lesson.
std::optional<int> LevelNow(const CourseStanding &standing);

struct CourseAdvice {
    enum class Kind {
        Start,    // no course lesson yet
        Chosen,   // the learner chose the level since the last one
        MoveOn,   // the last one moved the course on
        TooShort, // it had fewer than kMoveOnSigns signs
        TooSlow,  // its signs were slower than the course's speed
        Stay,     // it scored below kMoveOnAccuracy
        Finished, // it moved on from the order's last sign
    };
    Kind kind = Kind::Start;
    int level = kFirstKochLevel; // the level to take next
    std::string signs;           // Start, Chosen: the level's signs; MoveOn: the one added
    int signsSent = 0;           // of the last course lesson
    double accuracy = 0;         // of the last course lesson
    double wpm = 0;              // of the last course lesson's signs
    double courseWpm = kCourseWpm;
    bool punctuation = false; // Finished: the order held punctuation
};

// What to do next in order; plain values, put into words by the caller.
CourseAdvice Advice(const CourseStanding &standing, std::string_view order);

} // namespace tonvera
