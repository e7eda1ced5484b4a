#include "CommandOptions.h"

#include <algorithm>

namespace tonvera::settings {

namespace {

// "drill" for "drill calls": the command a drill belongs to.
std::string_view CommandOf(std::string_view section)
{
    return section.substr(0, section.find(' '));
}

bool Covers(std::string_view wanted, std::string_view section)
{
    return wanted.empty() || wanted == section ||
           (wanted.find(' ') == std::string_view::npos && CommandOf(section) == wanted);
}

} // namespace

std::vector<Option> OptionsOf(const CommandTable &commands, std::string_view section)
{
    std::vector<Option> all;
    for (const CommandOptions &command : commands)
        if (Covers(section, command.section))
            for (const Option &option : command.options)
                if (std::none_of(all.begin(), all.end(),
                                 [&](const Option &known) { return known.name == option.name; }))
                    all.push_back(option);
    return all;
}

bool IsSection(const CommandTable &commands, std::string_view section)
{
    return std::any_of(commands.begin(), commands.end(), [&](const CommandOptions &command) {
        return Covers(section, command.section);
    });
}

std::vector<std::string_view> SectionsOf(std::string_view command)
{
    std::vector<std::string_view> sections{""};
    if (command.find(' ') != std::string_view::npos)
        sections.push_back(CommandOf(command));
    sections.push_back(command);
    return sections;
}

} // namespace tonvera::settings
