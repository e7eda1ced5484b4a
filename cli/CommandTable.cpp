#include "CommandTable.h"

#include "Commands.h"
#include "Drills.h"
#include "RenderJob.h"
#include "Translation.h"

#include <algorithm>

namespace tonvera::cli {

namespace {

template <auto Of> std::span<const KnownOption> OptionsOf()
{
    return Of();
}

constexpr Command kCommands[] = {
    {"render", "render", RunRender, OptionsOf<RenderOptions>},
    {"play", "play", RunPlay, OptionsOf<PlayOptions>},
    {"groups", "groups", RunGroups, OptionsOf<GroupsOptions>},
    {"check", "check", RunCheck, OptionsOf<CheckOptions>},
    {"train", "train", RunTrain, OptionsOf<TrainOptions>},
    {"progress", "progress", RunProgress, OptionsOf<ProgressOptions>},
    {"drill", "drill", RunDrill, nullptr},
    {"decode", "decode", RunDecode, OptionsOf<DecodeOptions>},
    {"send", "send", RunSend, OptionsOf<SendOptions>},
    {"config", "config", RunConfig, nullptr},
    {"history", "history", RunHistory, nullptr},
};

constexpr Command kDrills[] = {
    {"signs", "drill signs", RunSignsDrill, OptionsOf<SignsDrillOptions>},
    {"calls", "drill calls", RunCallsDrill, OptionsOf<CallsDrillOptions>},
    {"words", "drill words", RunWordsDrill, OptionsOf<WordsDrillOptions>},
    {"pileup", "drill pileup", RunPileupDrill, OptionsOf<PileupDrillOptions>},
    {"contest", "drill contest", RunContestDrill, OptionsOf<ContestDrillOptions>},
};

void AddSettings(std::span<const Command> commands, settings::CommandTable &table)
{
    for (const Command &command : commands) {
        if (!command.options)
            continue;
        std::vector<KnownOption> options(command.options().begin(), command.options().end());
        options.insert(options.end(), EveryCommandOptions().begin(), EveryCommandOptions().end());
        table.push_back({command.section, std::move(options)});
    }
}

} // namespace

std::span<const Command> Commands()
{
    return kCommands;
}

std::span<const Command> Drills()
{
    return kDrills;
}

const Command *Find(std::span<const Command> commands, std::string_view name)
{
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const Command &command) { return command.name == name; });
    return found == commands.end() ? nullptr : &*found;
}

settings::CommandTable SettingsCommands()
{
    settings::CommandTable table;
    AddSettings(kCommands, table);
    AddSettings(kDrills, table);
    return table;
}

std::string NameList(std::span<const Command> commands)
{
    std::string list;
    for (std::size_t i = 0; i + 1 < commands.size(); ++i)
        list.append(i == 0 ? "" : ", ").append(commands[i].name);
    // TRANSLATORS: the last of a list of names: "render, play or config".
    return commands.size() < 2 ? std::string(commands.empty() ? "" : commands[0].name)
                               : Substituted(_("{1} or {2}"), {list, commands.back().name});
}

} // namespace tonvera::cli
