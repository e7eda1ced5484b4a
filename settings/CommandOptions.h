#pragma once

// What the settings file needs to know of the programs that read it: every
// command and drill by the name of its section ("train", "drill calls") and
// the long options it takes. The program gives it from the table it
// dispatches on, so the file knows exactly the commands there are.

#include <string_view>
#include <vector>

namespace tonvera::settings {

struct Option {
    std::string_view name; // the long name, without "--"
    char shortName = 0;    // 0: none
    bool takesValue = true;
    // What the command takes when the option is absent: a value as it would
    // be given ("500"), read from here by the command; or, in parentheses,
    // what its absence means ("(none)", to translate). Empty for a flag,
    // whose absence is "no", and for a value the command works out from
    // its other options.
    std::string_view fallback = {};
};

struct CommandOptions {
    std::string_view section; // "train", or "drill calls" for one drill
    std::vector<Option> options;
};

using CommandTable = std::vector<CommandOptions>;

// The options a setting in section may name: those of the command or drill
// it is, of every drill for "drill", of every command for the empty section
// (the top of the file). Nothing for a section that is none of those.
std::vector<Option> OptionsOf(const CommandTable &commands, std::string_view section);

// Whether section is the top of the file or one the table knows.
bool IsSection(const CommandTable &commands, std::string_view section);

// The sections whose settings a command or drill takes, from the most
// general to its own: "", "drill", "drill calls".
std::vector<std::string_view> SectionsOf(std::string_view command);

} // namespace tonvera::settings
