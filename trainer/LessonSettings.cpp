#include "LessonSettings.h"

#include "CommandTable.h"
#include "Commands.h"
#include "ConditionOptions.h"
#include "LessonOptions.h"
#include "Options.h"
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

settings::SettingsFile SetSetting(const std::string &key, const std::string &value)
{
    const std::string path = settings::SettingsPath();
    settings::SetInSettingsFile(
        path, key, value, cli::SettingsCommands(),
        [](const settings::SettingsFile &changed) { CourseSettingsOf(changed); });
    return ReadSettings();
}

} // namespace tonvera::trainer
