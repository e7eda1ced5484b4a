#include "Course.h"

#include <algorithm>

namespace tonvera {

namespace {

bool HasLatinLetter(std::string_view signs)
{
    return std::any_of(signs.begin(), signs.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool HasLetter(std::string_view signs)
{
    // Cyrillic letters are not ASCII in either encoding the history may use.
    return std::any_of(signs.begin(), signs.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
    });
}

bool HasPunctuation(std::string_view signs)
{
    return signs.find_first_of(".,=/?") != std::string_view::npos;
}

} // namespace

bool IsCourseLesson(const PastLesson &lesson)
{
    return lesson.source == kCourseSource && lesson.koch.has_value();
}

bool FastEnough(std::optional<double> wpm, double courseWpm)
{
    return !wpm || *wpm >= courseWpm;
}

bool IsLevelChoice(const PastLesson &lesson)
{
    return lesson.source == kLevelChoiceSource && lesson.koch.has_value();
}

bool MovesOn(int signs, double accuracy, std::optional<double> wpm, double courseWpm)
{
    return signs >= kMoveOnSigns && accuracy >= kMoveOnAccuracy && FastEnough(wpm, courseWpm);
}

bool IsEmptyCopy(std::string_view copied)
{
    return copied.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

CourseStanding StandingOf(std::span<const PastLesson> newestFirst, double courseWpm)
{
    CourseStanding standing;
    standing.courseWpm = courseWpm;
    const auto course = std::find_if(newestFirst.begin(), newestFirst.end(), IsCourseLesson);
    const auto choice = std::find_if(newestFirst.begin(), course, IsLevelChoice);
    if (choice != course) {
        // The letters stay those of the lessons before it.
        standing = StandingOf(newestFirst.subspan(std::size_t(choice - newestFirst.begin()) + 1),
                              courseWpm);
        standing.lastLevel = choice->koch;
        standing.chosen = true;
        return standing;
    }
    if (course != newestFirst.end()) {
        standing.lastLevel = course->koch;
        standing.signs = course->signs;
        standing.accuracy = course->accuracy;
        standing.wpm = course->wpm;
        standing.courseWpm = course->courseWpm.value_or(courseWpm);
        standing.script = HasLatinLetter(course->signSet) ? Script::Latin : Script::Cyrillic;
        standing.punctuation = HasPunctuation(course->signSet);
        return standing;
    }
    const auto lettered = std::find_if(newestFirst.begin(), newestFirst.end(),
                                       [](const PastLesson &l) { return HasLetter(l.signSet); });
    if (lettered != newestFirst.end() && HasLatinLetter(lettered->signSet))
        standing.script = Script::Latin;
    return standing;
}

std::string_view OrderOf(const CourseStanding &standing)
{
    return KochOrderFor(standing.punctuation ? SignTable::International : SignTable::Window,
                        standing.script);
}

int CurrentLevel(const CourseStanding &standing, std::string_view order)
{
    if (!standing.lastLevel)
        return kFirstKochLevel;
    if (standing.chosen)
        return std::clamp(*standing.lastLevel, kFirstKochLevel, int(order.size()));
    const bool movesOn =
        MovesOn(standing.signs, standing.accuracy, standing.wpm, standing.courseWpm);
    const int level = *standing.lastLevel + (movesOn ? 1 : 0);
    return std::clamp(level, kFirstKochLevel, int(order.size()));
}

std::optional<int> LevelNow(const CourseStanding &standing)
{
    if (!standing.lastLevel)
        return std::nullopt;
    return CurrentLevel(standing, OrderOf(standing));
}

CourseAdvice Advice(const CourseStanding &standing, std::string_view order)
{
    CourseAdvice advice;
    advice.level = CurrentLevel(standing, order);
    advice.signsSent = standing.signs;
    advice.accuracy = standing.accuracy;
    advice.wpm = standing.wpm.value_or(0);
    advice.courseWpm = standing.courseWpm;
    advice.punctuation = HasPunctuation(order);
    if (!standing.lastLevel || standing.chosen) {
        advice.kind = standing.chosen ? CourseAdvice::Kind::Chosen : CourseAdvice::Kind::Start;
        advice.signs = order.substr(0, std::size_t(advice.level));
    } else if (standing.signs < kMoveOnSigns) {
        advice.kind = CourseAdvice::Kind::TooShort;
    } else if (!FastEnough(standing.wpm, standing.courseWpm)) {
        advice.kind = CourseAdvice::Kind::TooSlow;
    } else if (standing.accuracy < kMoveOnAccuracy) {
        advice.kind = CourseAdvice::Kind::Stay;
    } else if (advice.level > *standing.lastLevel) {
        advice.kind = CourseAdvice::Kind::MoveOn;
        advice.signs.assign(1, order[std::size_t(advice.level - 1)]);
    } else {
        advice.kind = CourseAdvice::Kind::Finished;
    }
    return advice;
}

} // namespace tonvera
