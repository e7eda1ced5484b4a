#include "TrainLesson.h"

#include "LessonOptions.h"
#include "SignOptions.h"
#include "Translation.h"

#include "LessonRecord.h"

namespace tonvera::cli {

namespace {

// The signs named by --kind, --koch or --chars; nothing when none is given.
std::optional<LessonPlan> ChosenSigns(const ParsedArgs &args)
{
    if (!args.Has("kind") && !args.Has("koch") && !args.Has("chars"))
        return std::nullopt;
    LessonPlan plan{SignsOption(args, TextEncoding::Auto), std::nullopt, false, false};
    if (args.Has("koch"))
        plan.koch = int(plan.signs.size());
    return plan;
}

} // namespace

TrainLesson TrainLessonOf(const ParsedArgs &args)
{
    if (args.Has("latin") && args.Has("chars"))
        throw UsageError(_("--latin applies to --kind and --koch, not to --chars"));
    TrainLesson lesson;
    lesson.content = ContentOption(args);
    lesson.groups = GroupsOption(args, lesson.content);
    lesson.size = SizeOption(args);
    lesson.duration = DurationOption(args);
    lesson.seed = SeedOption(args);
    if (lesson.content == Content::Signs)
        lesson.chosen = ChosenSigns(args);
    lesson.latin = args.Has("latin");
    lesson.wordsFile = args.Value("words").value_or("");
    return lesson;
}

LessonPlan TrainPlan(const TrainLesson &lesson, const std::vector<PastLesson> &course,
                     std::string_view order, double courseWpm)
{
    if (lesson.chosen)
        return *lesson.chosen;
    if (lesson.content != Content::Signs)
        return {};
    return CourseLesson(order, course, courseWpm);
}

NextGroup TrainGroups(const TrainLesson &lesson, const LessonPlan &plan, const History &history,
                      const KeyingSettings &settings, const char *command, const Warn &warn)
{
    if (lesson.content == Content::Signs)
        return PlannedGroups(plan, SignRecords(history, kAdaptiveLessons), lesson.size);
    return ContentGroups({lesson.content, lesson.wordsFile, TextEncoding::Auto, lesson.latin,
                          lesson.duration, settings},
                         command, warn);
}

} // namespace tonvera::cli
