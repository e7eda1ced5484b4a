#include "LessonSettings.h"

#include "CommandTable.h"
#include "Commands.h"
#include "ConditionOptions.h"
#include "Drills.h"
#include "LessonOptions.h"
#include "Options.h"
#include "SendText.h"
#include "SignOptions.h"
#include "TrainSound.h"

#include "SettingsStore.h"

namespace tonvera::trainer {

settings::SettingsFile ReadSettings()
{
    const std::string path = settings::SettingsPath();
    if (path.empty())
        return {};
    return settings::ReadSettingsFile(path, cli::SettingsCommands());
}

CourseSettings CourseSettingsOf(const settings::SettingsFile &file)
{
    const cli::ParsedArgs args(cli::TrainOptions(), {}, file, "train");
    CourseSettings course;
    course.sound = cli::TrainSound(args);
    course.conditions = cli::ParseConditions(args, course.sound);
    course.conditionsText = cli::ConditionsText(course.conditions);
    course.groups = cli::GroupsOption(args, course.groups);
    course.size = cli::SizeOption(args);
    course.latin = args.Has("latin");
    course.courseWpm = cli::CourseWpmOption(args);
    return course;
}

DrillSetup DrillSetupOf(DrillKind kind, const settings::SettingsFile &file)
{
    static constexpr struct {
        const char *command;
        const std::vector<cli::KnownOption> &(*options)();
    } kDrills[] = {{"drill signs", cli::SignsDrillOptions},
                   {"drill calls", cli::CallsDrillOptions},
                   {"drill words", cli::WordsDrillOptions},
                   {"drill pileup", cli::PileupDrillOptions}};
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

decode::DecoderSettings DecodeSettingsOf(const settings::SettingsFile &file)
{
    return DecoderSettingsOf(cli::ParsedArgs(cli::DecodeOptions(), {}, file, "decode"));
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
            cli::KeyingOf(args), cli::KeyboardKeysOf(args)};
}

settings::SettingsFile SetSetting(const std::string &key, const std::string &value)
{
    const std::string path = settings::SettingsPath();
    settings::SetInSettingsFile(
        path, key, value, cli::SettingsCommands(),
        [](const settings::SettingsFile &changed) { CourseSettingsOf(changed); });
    return ReadSettings();
}

} // namespace tonvera::trainer
