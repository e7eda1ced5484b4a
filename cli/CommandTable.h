#pragma once

// The commands of tonvera-cli and the drills of its drill command: the one
// table that main dispatches on, the settings file knows and config shows.

#include "CommandOptions.h"
#include "Options.h"
#include "SettingsFile.h"

#include <span>
#include <string>
#include <string_view>

namespace tonvera::cli {

// Takes the arguments after the command's (or drill's) name and the whole
// settings file; returns the exit status.
using CommandRun = int (*)(std::span<char *const> args, const settings::SettingsFile &file);

struct Command {
    std::string_view name;    // "train", "signs"
    std::string_view section; // its section of the settings file: "train", "drill signs"
    CommandRun run;
    // The options it takes; nothing for one that has its own commands
    // (drill) or takes no settings (config).
    std::span<const KnownOption> (*options)();
};

// tonvera-cli's commands, in the order its help lists them.
std::span<const Command> Commands();

// drill's drills.
std::span<const Command> Drills();

// The command or drill named, or nullptr.
const Command *Find(std::span<const Command> commands, std::string_view name);

// Every command and drill that takes settings, by its section.
settings::CommandTable SettingsCommands();

// "render, play, ... send or config": the names, for messages.
std::string NameList(std::span<const Command> commands);

} // namespace tonvera::cli
