#include "LessonSettings.h"

#include "CommandTable.h"
#include "Commands.h"
#include "ConditionOptions.h"
#include "Drills.h"
#include "LessonOptions.h"
#include "Options.h"
#include "SendText.h"
#include "SignOptions.h"
#include "TrainLesson.h"
#include "TrainSound.h"

#include "SettingsStore.h"

#include "KochOrder.h"

namespace tonvera::trainer {

settings::SettingsFile ReadSettings()
{
    const std::string path = settings::SettingsPath();
    if (path.empty())
        return {};
    return settings::ReadSettingsFile(path, cli::SettingsCommands());
}

namespace {

// The page's choice as train's command line, after the file's settings.
std::vector<std::string> WordsOf(const LessonChoice &choice)
{
    using Kind = LessonChoice::Kind;
    switch (choice.kind) {
    case Kind::Course:
        return {};
    case Kind::Koch:
        return {"--koch", choice.value};
    case Kind::Chars:
        return {"--chars", choice.value};
    case Kind::Letters:
        return {"--kind", "letters"};
    case Kind::Digits:
        return {"--kind", "digits"};
    case Kind::Mixed:
        return {"--kind", "mixed"};
    case Kind::Words:
        return {"--words", choice.value};
    case Kind::Calls:
        return {"--calls"};
    case Kind::Qso:
        return {"--qso"};
    }
    return {};
}

cli::TrainLesson TrainLessonOf(const CourseSettings &course)
{
    return {course.content,  course.chosen, course.groups, course.size,
            course.duration, course.seed,   course.latin,  course.wordsFile};
}

} // namespace

CourseSettings CourseSettingsOf(const settings::SettingsFile &file, const LessonChoice &choice)
{
    std::vector<std::string> words = WordsOf(choice);
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    const cli::ParsedArgs args(cli::TrainOptions(), argv, file, "train");
    CourseSettings course;
    course.sound = cli::TrainSound(args);
    course.conditions = cli::ParseConditions(args, course.sound);
    course.conditionsText = cli::ConditionsText(course.conditions);
    const cli::TrainLesson lesson = cli::TrainLessonOf(args);
    course.content = lesson.content;
    course.chosen = lesson.chosen;
    course.groups = lesson.groups;
    course.size = lesson.size;
    course.duration = lesson.duration;
    course.seed = lesson.seed;
    course.latin = lesson.latin;
    course.wordsFile = lesson.wordsFile;
    course.courseWpm = cli::CourseWpmOption(args);
    course.intro = !args.Has("no-intro");
    return course;
}

LessonPlan PlanOf(const CourseSettings &settings, const std::vector<PastLesson> &course)
{
    return cli::TrainPlan(
        TrainLessonOf(settings), course,
        KochOrderFor(settings.sound.signs, settings.latin ? Script::Latin : Script::Cyrillic),
        settings.courseWpm);
}

bool IsReview(const CourseSettings &settings)
{
    return TrainLessonOf(settings).Review();
}

std::string LessonTextOf(const CourseSettings &settings, const LessonPlan &plan,
                         const History &history, const Warn &warn)
{
    const cli::TrainLesson lesson = TrainLessonOf(settings);
    RandomSource random = lesson.seed ? RandomSource(*lesson.seed) : RandomSource();
    return cli::BuildLesson(cli::TrainGroups(lesson, plan, history, settings.sound, "train", warn),
                            lesson.groups, lesson.duration, settings.sound, std::ref(random));
}

DrillSetup DrillSetupOf(DrillKind kind, const settings::SettingsFile &file)
{
    static constexpr struct {
        const char *command;
        const std::vector<cli::KnownOption> &(*options)();
    } kDrills[] = {{"drill signs", cli::SignsDrillOptions},
                   {"drill calls", cli::CallsDrillOptions},
                   {"drill words", cli::WordsDrillOptions},
                   {"drill pileup", cli::PileupDrillOptions},
                   {"drill contest", cli::ContestDrillOptions}};
    const auto &drill = kDrills[int(kind)];
    const cli::ParsedArgs args(drill.options(), {}, file, drill.command);
    DrillSetup setup;
    setup.kind = kind;
    const std::optional<std::uint64_t> seed = cli::SeedOption(args);
    setup.random = seed ? std::make_unique<RandomSource>(*seed) : std::make_unique<RandomSource>();
    switch (kind) {
    case DrillKind::Signs: {
        cli::SignsDrillChoice choice = cli::SignsDrillSetup(args);
        setup.signs = std::move(choice.setup);
        setup.order = std::move(choice.order);
        setup.chosenSigns = std::move(choice.chosen);
        break;
    }
    case DrillKind::Calls:
        setup.speed = cli::CallsDrillSetup(args, *setup.random);
        break;
    case DrillKind::Words:
        setup.speed = cli::WordsDrillSetup(args, *setup.random);
        break;
    case DrillKind::Pileup: {
        cli::PileupDrillChoice choice = cli::PileupDrillSetup(args, *setup.random);
        setup.pileup = std::move(choice.setup);
        setup.conditions = std::move(choice.conditions);
        setup.nextCall = std::move(choice.nextCall);
        break;
    }
    case DrillKind::Contest: {
        cli::ContestDrillChoice choice = cli::ContestDrillSetup(args, *setup.random);
        setup.contest = std::move(choice.setup);
        setup.conditions = std::move(choice.conditions);
        setup.nextCall = std::move(choice.nextCall);
        setup.myCall = std::move(choice.myCall);
        break;
    }
    }
    return setup;
}

namespace {

decode::DecoderSettings DecoderSettingsOf(const cli::ParsedArgs &args)
{
    return {cli::SignTableOption(args),
            args.Has("latin") ? decode::Script::Latin : decode::Script::Cyrillic};
}

} // namespace

DecodeSettings DecodeSettingsOf(const settings::SettingsFile &file)
{
    const cli::ParsedArgs args(cli::DecodeOptions(), {}, file, "decode");
    const long long freq = cli::WholeNumber(args, "freq", 0, 300, 3000); // 0: none given
    return {DecoderSettingsOf(args), freq > 0 ? std::optional<double>(freq) : std::nullopt};
}

SendingSettings SendingSettingsOf(const settings::SettingsFile &file, const SendingChoice &choice)
{
    // The page's choice as send's command line, after the file's settings.
    std::vector<std::string> words;
    switch (choice.kind) {
    case SendingChoice::Kind::Koch:
        words = {"--koch", std::to_string(choice.koch), "--groups", std::to_string(choice.groups)};
        break;
    case SendingChoice::Kind::Calls:
        words = {"--calls", "--groups", std::to_string(choice.groups)};
        break;
    case SendingChoice::Kind::Text:
        words = {"--", choice.text};
        break;
    }
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    const cli::ParsedArgs args(cli::SendOptions(), argv, file, "send");
    return {DecoderSettingsOf(args), cli::StopAfterOption(args), cli::TextToSend(args),
            cli::KeyingOf(args),     cli::KeyboardKeysOf(args),  args.Value("key").value_or(""),
            args.Has("echo")};
}

settings::SettingsFile SetSetting(const std::string &key, const std::string &value)
{
    const std::string path = settings::SettingsPath();
    settings::SetInSettingsFile(
        path, key, value, cli::SettingsCommands(),
        [](const settings::SettingsFile &changed) { CourseSettingsOf(changed); });
    return ReadSettings();
}

void SetSendSetting(const std::string &key, const std::string &value)
{
    settings::SetInSettingsFile(
        settings::SettingsPath(), key, value, cli::SettingsCommands(),
        [](const settings::SettingsFile &changed) { SendingSettingsOf(changed, {}); }, "send");
}

} // namespace tonvera::trainer
