#include "CourseLesson.h"

#include "LessonRecord.h"
#include "TextEncoding.h"

#include "AdaptiveDraw.h"
#include "BandMix.h"
#include "RampedKeyer.h"

#include <algorithm>

namespace tonvera {

LessonPlan CourseLesson(std::string_view order, const std::vector<PastLesson> &lessons,
                        double courseWpm)
{
    const CourseAdvice advice = Advice(StandingOf(lessons, courseWpm), order);
    return {std::string(order.substr(0, std::size_t(advice.level))), advice.level, true,
            advice.kind == CourseAdvice::Kind::Finished, courseWpm};
}

std::string NewSigns(const LessonPlan &plan)
{
    if (!plan.course || plan.pastTheEnd)
        return {};
    return plan.signs.size() <= 2 ? plan.signs : plan.signs.substr(plan.signs.size() - 1);
}

NextGroup PlannedGroups(const LessonPlan &plan, std::span<const SignRecord> recent, GroupSize size)
{
    const std::optional<char> newest = plan.koch ? std::optional(plan.signs.back()) : std::nullopt;
    return WeightedSignGroups(plan.signs, SignWeights(plan.signs, recent, newest), size);
}

std::string IntroOf(std::string_view newSigns)
{
    std::string intro;
    for (const char sign : newSigns)
        for (int time = 0; time < 3; ++time)
            intro.append(intro.empty() ? "" : " ").push_back(sign);
    return intro;
}

SessionSound SoundOf(const KeyingSettings &settings, const BandConditions &conditions,
                     bool withIntro)
{
    SessionSound sound{settings, {}, settings};
    if (!withIntro)
        return sound;
    if (settings.speedUp.Active())
        sound.intro = AtOneSpeed(settings, settings.speedUp.fromWpm, settings.leadInMs);
    sound.introConditions.gain = MixGain(settings, conditions);
    sound.lesson.leadInMs = std::max(settings.leadInMs, kPauseAfterIntroMs);
    return sound;
}

Lesson CheckedLesson(const LessonPlan &plan, const CopyCheck &check, std::string_view sent,
                     std::string_view copied, const KeyingSettings &settings,
                     std::string conditions)
{
    Lesson lesson = LessonOf(check, sent, copied, settings.signs);
    lesson.source = plan.course ? kCourseSource : kDrillSource;
    lesson.koch = plan.koch;
    lesson.signSet = Windows1251ToUtf8(plan.signs);
    lesson.wpm = settings.CharacterWpm();
    if (settings.speedUp.Active()) {
        lesson.wpm = settings.speedUp.fromWpm;
        lesson.wpmTo = settings.speedUp.toWpm;
    }
    if (settings.effectiveWpm > 0)
        lesson.farnsworth = settings.effectiveWpm;
    lesson.spacing = settings.spacing == Spacing::Standard ? "standard" : "classic";
    lesson.conditions = std::move(conditions);
    if (plan.course)
        lesson.courseWpm = plan.courseWpm;
    return lesson;
}

CourseAdvice AdviceAfter(const Lesson &lesson, std::vector<PastLesson> course,
                         std::string_view order)
{
    course.insert(course.begin(), PastLessonOf(lesson));
    return Advice(StandingOf(course), order);
}

} // namespace tonvera
