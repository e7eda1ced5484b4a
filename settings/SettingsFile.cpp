#include "SettingsFile.h"

#include "QuotedValue.h"
#include "Translation.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>

namespace tonvera::settings {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<bool> YesOrNo(std::string_view value)
{
    const std::string given(value);
    for (const char *yes : {"yes", "true", "on", "1"})
        if (::strcasecmp(given.c_str(), yes) == 0)
            return true;
    for (const char *no : {"no", "false", "off", "0"})
        if (::strcasecmp(given.c_str(), no) == 0)
            return false;
    return std::nullopt;
}

// Why key = value cannot be a setting of section, or nothing.
std::optional<std::string> Refusal(std::string_view key, std::string_view value,
                                   std::string_view section, const CommandTable &commands)
{
    // The output and what only answers a question are one run's; a seed
    // kept would give every lesson the same text, for ever.
    if (key == "help" || key == "version" || key == "output" || key == "seed")
        return Substituted(_("{1} is given on the command line only"), {Quoted(key)});
    const std::vector<Option> options = OptionsOf(commands, section);
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&](const Option &known) { return known.name == key; });
    if (option == options.end())
        return section.empty() ? Substituted(_("{1} is no option of any command"), {Quoted(key)})
                               : Substituted(_("{1} is no option of {2}"), {Quoted(key), section});
    if (value.empty())
        return Substituted(_("{1}: an empty value"), {Quoted(key)});
    if (!option->takesValue && !YesOrNo(value))
        return Substituted(_("{1} {2}: not yes or no"), {Quoted(key), Quoted(value)});
    return std::nullopt;
}

struct Parsed {
    enum Kind { Blank, Section, Assignment } kind = Blank;
    std::string_view key, value;
    std::string_view comment; // from its "#" or ";", with the blanks before it
};

// The line without a comment that follows a blank: "wpm = 22  # fast".
std::pair<std::string_view, std::string_view> WithoutComment(std::string_view line)
{
    for (std::size_t at = 1; at < line.size(); ++at)
        if ((line[at] == '#' || line[at] == ';') && (line[at - 1] == ' ' || line[at - 1] == '\t')) {
            const std::size_t start = line.find_last_not_of(" \t", at - 1) + 1;
            return {line.substr(0, start), line.substr(start)};
        }
    return {line, {}};
}

// One line of the file; throws SettingRefused naming path and line.
Parsed ParseLine(std::string_view line, std::string_view section, const std::string &path,
                 int number, const CommandTable &commands)
{
    const std::string_view whole = Trimmed(line);
    if (whole.empty() || whole[0] == '#' || whole[0] == ';')
        return {};
    const auto [body, comment] = WithoutComment(whole);
    const std::string_view text = Trimmed(body);
    const auto fail = [&](const std::string &why) {
        throw SettingRefused(SettingPlace(path, number) + ": " + why);
    };
    if (text.front() == '[') {
        const std::string_view name =
            Trimmed(text.substr(1, text.size() - 1 - (text.back() == ']')));
        if (text.back() != ']' || name.empty() || !IsSection(commands, name))
            fail(Substituted(_("{1} is not a command's section such as [train] or [drill calls]"),
                             {Quoted(text)}));
        return {Parsed::Section, name, {}, comment};
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        fail(Substituted(_("{1} is not a setting such as \"wpm = 22\""), {Quoted(text)}));
    std::string_view key = Trimmed(text.substr(0, equals));
    if (key.starts_with("--"))
        key.remove_prefix(2);
    const std::string_view value = Trimmed(text.substr(equals + 1));
    if (const std::optional<std::string> why = Refusal(key, value, section, commands))
        fail(*why);
    return {Parsed::Assignment, key, value, comment};
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    // An editor may begin a UTF-8 file with one.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

} // namespace

std::string SettingsPath()
{
    const char *config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && config[0] == '/') {
        folder = config;
    } else {
        const char *home = std::getenv("HOME");
        if (!home || !*home)
            return {};
        folder = std::string(home) + "/.config";
    }
    return folder + "/tonvera/tonvera-cli.conf";
}

std::string SettingPlace(const std::string &path, int line)
{
    return Substituted(_("{1}, line {2}"), {path, std::to_string(line)});
}

SettingsFile ParseSettings(std::string_view text, const std::string &path,
                           const CommandTable &commands)
{
    SettingsFile file{path, {}};
    std::string section;
    int number = 0;
    for (const std::string_view line : Lines(WithoutByteOrderMark(text))) {
        const Parsed parsed = ParseLine(line, section, path, ++number, commands);
        if (parsed.kind == Parsed::Section)
            section = parsed.key;
        else if (parsed.kind == Parsed::Assignment)
            file.settings.push_back(
                {std::string(parsed.key), std::string(parsed.value), section, number});
    }
    return file;
}

std::vector<Setting> SettingsFor(const SettingsFile &file, std::string_view command)
{
    std::vector<Setting> taken;
    for (const std::string_view section : SectionsOf(command))
        for (const Setting &setting : file.settings)
            if (setting.section == section)
                taken.push_back(setting);
    return taken;
}

bool SettingIsOn(const Setting &setting)
{
    return YesOrNo(setting.value).value_or(true);
}

std::string WithSetting(std::string_view text, const std::string &path, std::string key,
                        const std::string &value, const CommandTable &commands,
                        const std::string &wanted)
{
    if (key.starts_with("--"))
        key.erase(0, 2);
    if (const std::optional<std::string> why = Refusal(key, value, wanted, commands))
        throw SettingRefused(*why);
    text = WithoutByteOrderMark(text);
    const std::vector<std::string_view> lines = Lines(text);
    // The line that sets key in the section, else the last setting there
    // (the new line goes after it), else at the top the first section
    // (before it), in a section its first line (after it).
    std::optional<std::size_t> same, lastThere, firstSection, header;
    std::string_view sameComment;
    std::string section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Parsed parsed = ParseLine(lines[i], section, path, int(i + 1), commands);
        if (parsed.kind == Parsed::Section) {
            section = parsed.key;
            if (!firstSection)
                firstSection = i;
            if (section == wanted && !header)
                header = i;
        } else if (parsed.kind == Parsed::Assignment && section == wanted) {
            lastThere = i;
            if (parsed.key == key) {
                same = i;
                sameComment = parsed.comment;
            }
        }
    }
    std::string assignment = key + " = " + value + std::string(sameComment);
    if (!wanted.empty() && !header && !lastThere)
        assignment = (lines.empty() ? "[" : "\n[") + wanted + "]\n" + assignment;
    const std::size_t insertAt = same              ? *same
                                 : lastThere       ? *lastThere + 1
                                 : !wanted.empty() ? (header ? *header + 1 : lines.size())
                                                   : firstSection.value_or(lines.size());
    std::string written;
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        if (i == insertAt)
            written.append(assignment).append("\n");
        if (i < lines.size() && !(same && i == *same))
            written.append(lines[i]).append("\n");
    }
    return written;
}

} // namespace tonvera::settings
