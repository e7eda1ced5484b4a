#include "Profile.h"

#include "Commands.h"
#include "ConditionOptions.h"
#include "InputFile.h"
#include "RenderJob.h"
#include "TemporaryFile.h"
#include "Translation.h"

#include "Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tonvera::cli {

namespace {

constexpr std::string_view kCommandNames[] = {"render", "play",     "groups", "check",
                                              "train",  "progress", "decode", "send"};

std::vector<KnownOption> OwnOptionsOf(std::string_view command)
{
    if (command == "render")
        return RenderOptions();
    if (command == "play")
        return PlayOptions();
    if (command == "groups")
        return GroupsOptions();
    if (command == "train")
        return TrainOptions();
    if (command == "check")
        return {CheckOptions().begin(), CheckOptions().end()};
    if (command == "progress")
        return {ProgressOptions().begin(), ProgressOptions().end()};
    if (command == "decode")
        return {DecodeOptions().begin(), DecodeOptions().end()};
    if (command == "send")
        return {SendOptions().begin(), SendOptions().end()};
    return {};
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

const KnownOption *Find(const std::vector<KnownOption> &options, std::string_view key)
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const KnownOption &option) { return option.name == key; });
    return found == options.end() ? nullptr : &*found;
}

std::optional<bool> YesOrNo(std::string_view value)
{
    const std::string lower = Lowercase(value);
    for (const char *yes : {"yes", "true", "on", "1"})
        if (lower == yes)
            return true;
    for (const char *no : {"no", "false", "off", "0"})
        if (lower == no)
            return false;
    return std::nullopt;
}

// Why key = value cannot be a setting of section, or nothing.
std::optional<std::string> Refusal(std::string_view key, std::string_view value,
                                   std::string_view section)
{
    // The output and what only answers a question are one run's.
    if (key == "help" || key == "version" || key == "output")
        return Substituted(_("{1} is given on the command line only"), {Quoted(key)});
    const std::vector<KnownOption> options = OptionsOf(section);
    const KnownOption *option = Find(options, key);
    if (!option)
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
};

// One line of the file; throws UsageError naming path and line.
Parsed ParseLine(std::string_view line, std::string_view section, const std::string &path,
                 int number)
{
    const std::string_view text = Trimmed(line);
    if (text.empty() || text[0] == '#' || text[0] == ';')
        return {};
    const auto fail = [&](const std::string &why) {
        throw UsageError(SettingPlace(path, number) + ": " + why);
    };
    if (text.front() == '[') {
        const std::string_view name =
            Trimmed(text.substr(1, text.size() - 1 - (text.back() == ']')));
        if (text.back() != ']' || OptionsOf(name).empty() || name.empty())
            fail(Substituted(_("{1} is not a command's section such as [train]"), {Quoted(text)}));
        return {Parsed::Section, name, {}};
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        fail(Substituted(_("{1} is not a setting such as \"wpm = 22\""), {Quoted(text)}));
    std::string_view key = Trimmed(text.substr(0, equals));
    if (key.starts_with("--"))
        key.remove_prefix(2);
    const std::string_view value = Trimmed(text.substr(equals + 1));
    if (const std::optional<std::string> why = Refusal(key, value, section))
        fail(*why);
    return {Parsed::Assignment, key, value};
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

// The file's text without a byte-order mark, or nothing when there is no
// file. A folder on the way
// that this user may not search (another user's HOME, as under sudo -u) holds
// no settings of theirs; a file they cannot read is refused.
std::optional<std::string> ReadIfThere(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 &&
        (errno == ENOENT || errno == ENOTDIR || errno == EACCES))
        return std::nullopt;
    InputFile input(path, "config");
    std::string text = input.ReadAll();
    // An editor may begin a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

Profile &ProfileInUse()
{
    static Profile profile;
    return profile;
}

Profile &Loaded()
{
    static Profile profile;
    return profile;
}

std::map<std::string, int, std::less<>> &FileSettings()
{
    static std::map<std::string, int, std::less<>> lines;
    return lines;
}

// Makes the folders of path that are missing, as mkdir -p would.
void MakeFolders(const std::string &folder)
{
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            throw FileError(
                Substituted(_("Cannot create folder {1}: {2}"), {part, std::strerror(errno)}));
        if (slash == std::string::npos)
            return;
    }
}

} // namespace

std::string ProfilePath()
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

std::vector<KnownOption> OptionsOf(std::string_view command)
{
    std::vector<KnownOption> all;
    for (const std::string_view name : kCommandNames)
        if (command.empty() || command == name)
            for (const KnownOption &option : OwnOptionsOf(name))
                if (!Find(all, option.name))
                    all.push_back(option);
    if (!all.empty())
        all.insert(all.end(), EveryCommandOptions().begin(), EveryCommandOptions().end());
    return all;
}

Profile ReadProfile(const std::string &path)
{
    Profile profile{path, {}};
    const std::optional<std::string> text = ReadIfThere(path);
    if (!text)
        return profile;
    std::string section;
    int number = 0;
    for (const std::string_view line : Lines(*text)) {
        const Parsed parsed = ParseLine(line, section, path, ++number);
        if (parsed.kind == Parsed::Section)
            section = parsed.key;
        else if (parsed.kind == Parsed::Assignment)
            profile.settings.push_back(
                {std::string(parsed.key), std::string(parsed.value), section, number});
    }
    return profile;
}

const Profile &LoadedProfile()
{
    return Loaded();
}

void UseProfile(const Profile &profile, std::string_view command)
{
    if (&profile != &Loaded())
        Loaded() = profile;
    Profile &inUse = ProfileInUse();
    inUse = {profile.path, {}};
    // The settings for all come first in the file, so a command's own
    // section, applied after them, wins.
    for (const Setting &setting : profile.settings)
        if (setting.section.empty() || setting.section == command)
            inUse.settings.push_back(setting);
}

void ApplyProfile(std::span<const KnownOption> known,
                  const std::function<void(const KnownOption &, const Setting &)> &apply)
{
    for (const Setting &setting : ProfileInUse().settings) {
        const auto option =
            std::find_if(known.begin(), known.end(), [&](const KnownOption &candidate) {
                return candidate.name == setting.key;
            });
        if (option != known.end())
            apply(*option, setting);
    }
}

bool SettingIsOn(const Setting &setting)
{
    return YesOrNo(setting.value).value_or(true);
}

void NoteFileSettings(std::map<std::string, int, std::less<>> lines)
{
    FileSettings() = std::move(lines);
}

std::string WithSettingPlace(const std::string &message)
{
    for (const auto &[name, line] : FileSettings())
        if (message.starts_with("--" + name + " ") || message.starts_with("--" + name + ":"))
            return message + " (" + SettingPlace(ProfileInUse().path, line) + ")";
    return message;
}

void SetInProfile(const std::string &path, std::string key, const std::string &value)
{
    if (key.starts_with("--"))
        key.erase(0, 2);
    if (const std::optional<std::string> why = Refusal(key, value, ""))
        throw UsageError(*why);
    const std::string text = ReadIfThere(path).value_or("");
    std::vector<std::string_view> lines = Lines(text);
    const std::string assignment = key + " = " + value;
    // The line that sets key for all commands, else the last setting for all
    // (the new line goes after it), else the first section (before it).
    std::optional<std::size_t> same, lastGlobal, firstSection;
    std::string section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Parsed parsed = ParseLine(lines[i], section, path, int(i + 1));
        if (parsed.kind == Parsed::Section) {
            section = parsed.key;
            if (!firstSection)
                firstSection = i;
        } else if (parsed.kind == Parsed::Assignment && section.empty()) {
            lastGlobal = i;
            if (parsed.key == key)
                same = i;
        }
    }
    const std::size_t insertAt = same         ? *same
                                 : lastGlobal ? *lastGlobal + 1
                                              : firstSection.value_or(lines.size());
    std::string written;
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        if (i == insertAt)
            written.append(assignment).append("\n");
        if (i < lines.size() && !(same && i == *same))
            written.append(lines[i]).append("\n");
    }
    if (path.rfind('/') != std::string::npos && path.rfind('/') > 0)
        MakeFolders(path.substr(0, path.rfind('/')));
    TemporaryFile file(path, path);
    for (std::size_t done = 0; done < written.size();) {
        const ssize_t wrote =
            ::write(file.Descriptor(), written.data() + done, written.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            throw FileError(N_("Cannot write file"), path, std::strerror(errno));
        done += std::size_t(wrote);
    }
    struct stat info {};
    file.SetMode(::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0600);
    file.ReplaceTarget();
}

} // namespace tonvera::cli
