#include "Options.h"

#include "Errors.h"
#include "HelpWidth.h"
#include "SignAlignment.h"
#include "Translation.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <unistd.h>

namespace tonvera::cli {

std::span<const KnownOption> EveryCommandOptions()
{
    static constexpr KnownOption options[] = {{"quiet", 'q', false}};
    return options;
}

namespace {

const KnownOption *FindLong(std::span<const KnownOption> known, std::string_view name)
{
    const auto found = std::find_if(known.begin(), known.end(),
                                    [&](const KnownOption &option) { return option.name == name; });
    return found == known.end() ? nullptr : &*found;
}

// The short forms the field's tools (ebook2cw, cw) give the options used
// most, for every command that takes the long one.
struct ShortForm {
    char shortName;
    std::string_view name;
};
constexpr ShortForm kShortForms[] = {
    {'w', "wpm"}, {'e', "farnsworth"}, {'f', "freq"}, {'V', "version"}};

const KnownOption *FindShort(std::span<const KnownOption> known, char name)
{
    const auto found = std::find_if(known.begin(), known.end(), [&](const KnownOption &option) {
        return option.shortName == name;
    });
    if (found != known.end())
        return &*found;
    for (const ShortForm &form : kShortForms)
        if (form.shortName == name)
            return FindLong(known, form.name);
    for (const KnownOption &option : EveryCommandOptions())
        if (option.shortName == name)
            return &option;
    return nullptr;
}

const KnownOption *FindAnyLong(std::span<const KnownOption> known, std::string_view name)
{
    if (const KnownOption *option = FindLong(known, name))
        return option;
    return FindLong(EveryCommandOptions(), name);
}

// The option name names on the command line: its own, or the one it is the
// start of (--wp for --wpm), as getopt_long takes them. Throws UsageError
// when it starts several.
const KnownOption *FindGiven(std::span<const KnownOption> known, std::string_view name)
{
    if (const KnownOption *option = FindAnyLong(known, name))
        return option;
    std::vector<const KnownOption *> started;
    for (const std::span<const KnownOption> options : {known, EveryCommandOptions()})
        for (const KnownOption &option : options)
            if (!name.empty() && option.name.starts_with(name) &&
                std::none_of(started.begin(), started.end(), [&](const KnownOption *other) {
                    return other->name == option.name;
                }))
                started.push_back(&option);
    if (started.size() > 1) {
        std::string names;
        for (const KnownOption *option : started)
            names.append(names.empty() ? "--" : ", --").append(option->name);
        throw UsageError(Substituted(_("option {1} is ambiguous: {2}"),
                                     {Quoted("--" + std::string(name)), names}));
    }
    return started.empty() ? nullptr : started.front();
}

// The run's choice, made once by main (see SetQuiet).
bool quiet = false;

// Options that rule one another out: a file's setting of the first (with
// that value, when one is named) gives way to the second on the command
// line (with that value, when one is named), as the command would refuse
// both.
struct Conflict {
    std::string_view setting, given, givenValue = {}, settingValue = {};
};
constexpr Conflict kConflicts[] = {
    {"wpm", "dot"},
    {"dot", "wpm"},
    {"wpm", "speed-up"},
    {"dot", "speed-up"},
    {"farnsworth", "speed-up"},
    {"speed-up", "wpm"},
    {"speed-up", "dot"},
    {"speed-up", "farnsworth"},
    {"farnsworth", "spacing", "classic"},
    {"spacing", "farnsworth", {}, "classic"},
    {"groups", "duration"},
    {"duration", "groups"},
    {"latin", "chars"},
    {"chars", "latin"},
    {"koch", "calls"}, // send's text
    {"calls", "koch"},
    {"key", "from"}, // send's keying: a key, or a recording made elsewhere
    {"echo", "from"},
    {"from", "key"},
};
// Whether the command (or drill) reads files named after its options; the
// program itself (no command) reads none.
bool ReadsFiles(std::string_view command)
{
    return !command.empty() && !command.starts_with("drill") && command != "groups" &&
           command != "train" && command != "progress";
}

// What a lesson is made of: one of these, where --qso is one of them.
constexpr std::string_view kContents[] = {"kind", "koch", "chars", "words", "calls", "qso"};
// The signs, where there is no --qso: one of these.
constexpr std::string_view kSigns[] = {"kind", "koch", "chars"};

} // namespace

std::string OnlyTaken(std::string_view help, std::span<const KnownOption> options)
{
    std::string kept;
    bool keeping = true;
    while (!help.empty()) {
        const std::size_t end = help.find('\n');
        const std::string_view line =
            help.substr(0, end == std::string_view::npos ? help.size() : end + 1);
        help.remove_prefix(line.size());
        if (line.starts_with("  -")) {
            // The options the entry names, before its description.
            const std::string_view names = line.substr(0, line.find("  ", 2));
            keeping = false;
            for (std::size_t at = names.find("--"); at != std::string_view::npos;
                 at = names.find("--", at + 2)) {
                const std::string_view name =
                    names.substr(at + 2, names.find_first_of(" ,=\n", at + 2) - at - 2);
                keeping = keeping || FindAnyLong(options, name);
            }
        } else if (!line.starts_with("   ")) {
            keeping = true;
        }
        if (keeping)
            kept += line;
    }
    return kept;
}

std::string Lowercase(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

ParsedArgs::ParsedArgs(std::span<const KnownOption> known, std::span<char *const> args,
                       const settings::SettingsFile &file, std::string_view command)
    : filePath_(file.path), readsFiles_(ReadsFiles(command))
{
    std::vector<KnownOption> settable(known.begin(), known.end());
    settable.insert(settable.end(), EveryCommandOptions().begin(), EveryCommandOptions().end());
    for (const settings::Setting &setting : settings::SettingsFor(file, command)) {
        const KnownOption *option = FindLong(settable, setting.key);
        if (!option)
            continue;
        const std::string name(option->name);
        if (settings::SettingIsOn(setting)) {
            Set(*option, option->takesValue ? setting.value : "");
            fileLines_.insert_or_assign(name, setting.line);
            fileOrder_.insert_or_assign(name, fileOrder_.size());
        } else {
            values_.erase(name);
            fileLines_.erase(name);
        }
    }
    ReadCommandLine(known, args);
    DropConflictingSettings(known);
}

void ParsedArgs::DropConflictingSettings(std::span<const KnownOption> known)
{
    // Given on the command line, or later in the file's order: a later
    // setting wins, as a later option does.
    const auto winsOver = [&](std::string_view given, std::string_view setting) {
        const auto order = [&](std::string_view name) { return fileOrder_.find(name)->second; };
        return Has(given) && (!fileLines_.count(given) || order(given) > order(setting));
    };
    std::vector<Conflict> conflicts(std::begin(kConflicts), std::end(kConflicts));
    const bool contents = FindLong(known, "qso") != nullptr;
    const std::span<const std::string_view> group =
        contents ? std::span<const std::string_view>(kContents) : kSigns;
    for (const std::string_view one : group)
        for (const std::string_view other : group)
            if (one != other)
                conflicts.push_back({one, other, {}});
    const auto valueIs = [&](std::string_view name, std::string_view wanted) {
        return wanted.empty() || Lowercase(values_.find(name)->second) == wanted;
    };
    for (const Conflict &conflict : conflicts) {
        const auto line = fileLines_.find(conflict.setting);
        if (line == fileLines_.end() || !winsOver(conflict.given, conflict.setting) ||
            !valueIs(conflict.given, conflict.givenValue) ||
            !valueIs(conflict.setting, conflict.settingValue))
            continue;
        const std::string name(conflict.setting);
        const KnownOption *option = FindAnyLong(known, name);
        const bool flag = option && !option->takesValue;
        dropped_.push_back({name, flag ? "yes" : values_[name], line->second,
                            std::string(conflict.given)});
        values_.erase(name);
        fileLines_.erase(line);
    }
}

ParsedArgs::ParsedArgs(std::span<const KnownOption> known, std::span<char *const> args)
{
    ReadCommandLine(known, args);
}

bool ParsedArgs::Knows(std::string_view name) const
{
    return FindAnyLong(known_, name) != nullptr;
}

std::string_view ParsedArgs::Fallback(std::string_view name) const
{
    const KnownOption *option = FindAnyLong(known_, name);
    return option ? option->fallback : std::string_view();
}

void ParsedArgs::ReadCommandLine(std::span<const KnownOption> known, std::span<char *const> args)
{
    known_.assign(known.begin(), known.end());
    bool readingOptions = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!readingOptions || arg == "-" || arg.empty() || arg[0] != '-') {
            positional_.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            readingOptions = false;
            continue;
        }
        const KnownOption *option = nullptr;
        std::optional<std::string> inlineValue;
        std::string_view unknown = arg;
        if (arg.starts_with("--")) {
            const std::string_view body = arg.substr(2);
            const std::size_t equals = body.find('=');
            option = FindGiven(known, body.substr(0, equals));
            if (option && equals != std::string_view::npos)
                inlineValue = std::string(body.substr(equals + 1));
        } else {
            // Flags may share one dash (-hq); an option with a value takes
            // the rest as it (-w22).
            std::size_t at = 1;
            for (option = FindShort(known, arg[at]);
                 option && !option->takesValue && at + 1 < arg.size();
                 option = FindShort(known, arg[++at]))
                Set(*option, "");
            // One letter of several is named alone; a byte of a wider
            // character would show as none.
            if (!option && arg.size() > 2 && static_cast<unsigned char>(arg[at]) < 0x80)
                unknown = arg.substr(at, 1);
            if (option && at + 1 < arg.size())
                inlineValue = std::string(arg.substr(at + 1));
        }
        if (!option)
            throw UsageError(
                unknown.size() == 1 ? Substituted(_("unknown option {1} in {2}"),
                                                  {Quoted("-" + std::string(unknown)), Quoted(arg)})
                : readsFiles_
                    ? Substituted(_("unknown option {1} (an input whose name starts with '-' goes "
                                    "after \"--\")"),
                                  {Quoted(arg)})
                    : Substituted(_("unknown option {1}"), {Quoted(arg)}));
        const std::string shown = "--" + std::string(option->name);
        std::string value;
        if (option->takesValue) {
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < args.size())
                value = args[++i];
            else
                throw UsageError(Substituted(_("{1} needs a value"), {shown}));
            if (value.empty())
                throw UsageError(Substituted(_("{1} {2}: an empty value"), {shown, Quoted(value)}));
        } else if (inlineValue) {
            throw UsageError(Substituted(_("{1} takes no value"), {shown}));
        }
        // An earlier value on the command line is overridden, but still
        // checked, as GNU tools do.
        const std::string name(option->name);
        if (const auto earlier = values_.find(name);
            earlier != values_.end() && !fileLines_.count(name) && option->takesValue)
            overridden_[name].push_back(earlier->second);
        Set(*option, value);
    }
}

void ParsedArgs::Set(const KnownOption &option, const std::string &value)
{
    // A later option wins, so a shell alias's defaults can be overridden.
    values_.insert_or_assign(std::string(option.name), value);
    fileLines_.erase(std::string(option.name));
}

bool Quiet()
{
    return quiet;
}

void SetQuiet(bool silenced)
{
    quiet = silenced;
}

void PrintWarning(std::string_view command, std::string_view message)
{
    if (!quiet)
        PrintError(command, message);
}

std::optional<int> ParsedArgs::FileLine(std::string_view name) const
{
    const auto found = fileLines_.find(name);
    if (found == fileLines_.end())
        return std::nullopt;
    return found->second;
}

std::string ParsedArgs::Place(std::string_view name) const
{
    const std::optional<int> line = FileLine(name);
    return line ? " (" + settings::SettingPlace(filePath_, *line) + ")" : std::string();
}

std::string ParsedArgs::PlaceOfRefusal(std::string_view message) const
{
    if (!message.starts_with("--"))
        return {};
    const std::string_view name = message.substr(2, message.find_first_of(" :") - 2);
    return Place(name);
}

std::optional<std::string> ParsedArgs::Value(std::string_view name) const
{
    const auto found = values_.find(name);
    if (found == values_.end())
        return std::nullopt;
    read_.emplace(name);
    return found->second;
}

std::vector<std::string> ParsedArgs::Overridden(std::string_view name) const
{
    const auto found = overridden_.find(name);
    return found == overridden_.end() ? std::vector<std::string>() : found->second;
}

namespace {

std::optional<long long> WholeNumberIn(const std::string &value, long long first, long long last)
{
    long long number = 0;
    const char *end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    if (error != std::errc() || stop != end || number < first || number > last)
        return std::nullopt;
    return number;
}

std::optional<int> ChoiceIn(const std::string &value, std::span<const Choice> allowed)
{
    const std::string lower = Lowercase(value);
    for (const Choice &choice : allowed)
        if (choice.spelling == lower)
            return choice.index;
    return std::nullopt;
}

} // namespace

long long WholeNumber(const ParsedArgs &args, std::string_view name, long long fallback,
                      long long first, long long last)
{
    const std::optional<std::string> value = args.Value(name);
    if (!value)
        return fallback;
    std::vector<std::string> values = args.Overridden(name);
    values.push_back(*value);
    std::optional<long long> number;
    for (const std::string &given : values)
        if (!(number = WholeNumberIn(given, first, last)))
            throw UsageError(
                Substituted(_("--{1} {2}: not a whole number from {3} to {4}"),
                            {name, Quoted(given), std::to_string(first), std::to_string(last)}) +
                (given == *value ? args.Place(name) : std::string()));
    return *number;
}

long long WholeNumber(const ParsedArgs &args, std::string_view name, long long first,
                      long long last, std::span<const KnownOption> defined)
{
    const KnownOption *definition = FindAnyLong(defined, name);
    const std::string_view fallback =
        args.Knows(name) || !definition ? args.Fallback(name) : definition->fallback;
    long long number = 0;
    if (std::from_chars(fallback.data(), fallback.data() + fallback.size(), number).ptr !=
            fallback.data() + fallback.size() ||
        fallback.empty())
        throw std::logic_error("--" + std::string(name) + " has no whole number to fall back on");
    return WholeNumber(args, name, number, first, last);
}

int ChoiceOption(const ParsedArgs &args, std::string_view name, std::span<const Choice> allowed,
                 std::string_view shown)
{
    const std::optional<int> fallback = ChoiceIn(std::string(args.Fallback(name)), allowed);
    if (!fallback)
        throw std::logic_error("--" + std::string(name) + " has no choice to fall back on");
    return ChoiceOption(args, name, *fallback, allowed, shown);
}

int ChoiceOption(const ParsedArgs &args, std::string_view name, int fallback,
                 std::span<const Choice> allowed, std::string_view shown)
{
    const std::optional<std::string> value = args.Value(name);
    if (!value)
        return fallback;
    std::vector<std::string> values = args.Overridden(name);
    values.push_back(*value);
    std::optional<int> index;
    for (const std::string &given : values)
        if (!(index = ChoiceIn(given, allowed)))
            throw UsageError(
                Substituted(_("--{1} {2}: not one of {3}"), {name, Quoted(given), shown}) +
                (given == *value ? args.Place(name) : std::string()));
    return *index;
}

void PrintError(std::string_view command, std::string_view message)
{
    std::string line = "tonvera-cli";
    if (!command.empty())
        line.append(" ").append(command);
    line.append(": ").append(Escaped(message, false)).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void PrintTryHelp(std::string_view command)
{
    // A hint for the person at the terminal; a log or a script keeps the
    // error's one line.
    if (!::isatty(STDERR_FILENO))
        return;
    std::string name = "tonvera-cli";
    if (!command.empty())
        name.append(" ").append(command);
    const std::string line = Substituted(_("Try '{1} --help'."), {name}) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::optional<std::string> WriteOut(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return std::nullopt;
    return Substituted(_("cannot write to standard output: {1}"), {std::strerror(errno)});
}

void WriteOutOrThrow(std::string_view text)
{
    if (const std::optional<std::string> failure = WriteOut(text))
        throw FileError(*failure);
}

bool PrintOut(std::string_view command, std::string_view text)
{
    const std::optional<std::string> failure = WriteOut(text);
    if (failure)
        PrintError(command, *failure);
    return !failure;
}

std::string VersionLine()
{
    return std::string("tonvera-cli ") + kVersion +
           "\nCopyright (C) 2026 The Tonvera developers\n" +
           _("License: MIT (Expat) <https://opensource.org/licenses/MIT>.\n"
             "This is free software: you are free to change and redistribute it.\n"
             "There is NO WARRANTY, to the extent permitted by law.\n");
}

// What every command takes besides its own options.
constexpr const char *kEveryCommandHelp = N_(R"(
Every command also takes:
  -q, --quiet          no progress bar and no warnings
  --no-config          leaves the settings file unread
  -V                   the same as --version
A long option may be shortened while it names only one (--wp 25).
)");

std::optional<int> AnswerHelpOrVersion(const ParsedArgs &args, std::string_view command,
                                       std::string_view help)
{
    if (!args.Has("help") && !args.Has("version"))
        return std::nullopt;
    const std::string answer =
        args.Has("help") ? WrappedHelp(std::string(help) + _(kEveryCommandHelp)) : VersionLine();
    return PrintOut(command, answer) ? kExitOk : kExitFailure;
}

// What the cores' file errors say they could not do, for the catalogue.
[[maybe_unused]] constexpr const char *kFileActions[] = {
    N_("Cannot create file"), N_("Cannot write file"), N_("Cannot close file")};

std::string ErrorMessage(const std::exception &error)
{
    const auto *fileError = dynamic_cast<const FileError *>(&error);
    if (fileError && fileError->Action())
        return std::string(_(fileError->Action())) + " " + fileError->Name() + ": " +
               fileError->Reason();
    if (const auto *tooLarge = dynamic_cast<const AlignmentTooLarge *>(&error);
        tooLarge && tooLarge->TooLong())
        return Substituted(_("{1} signs sent: more than the {2} that can be aligned at once; "
                             "check the texts in parts"),
                           {std::to_string(tooLarge->Sent()), std::to_string(tooLarge->Longest())});
    if (const auto *tooLarge = dynamic_cast<const AlignmentTooLarge *>(&error))
        // English says "signs" of one sign too, as it always has.
        return Substituted(P_("{1} signs sent and {2} copied: too different in length to align",
                              "{1} signs sent and {2} copied: too different in length to align",
                              tooLarge->Sent()),
                           {std::to_string(tooLarge->Sent()), std::to_string(tooLarge->Copied())});
    return error.what();
}

int RunReporting(std::string_view command, const std::function<int()> &body)
{
    try {
        return body();
    } catch (const UsageError &error) {
        PrintError(command, error.what());
        PrintTryHelp(command);
        return kExitUsage;
    } catch (const settings::SettingRefused &error) {
        PrintError(command, error.what());
        PrintTryHelp(command);
        return kExitUsage;
    } catch (const std::bad_alloc &) {
        PrintError(command, _("not enough memory"));
        return kExitFailure;
    } catch (const std::exception &error) {
        PrintError(command, ErrorMessage(error));
        return kExitFailure;
    } catch (...) {
        PrintError(command, _("an unexpected error"));
        return kExitFailure;
    }
}

} // namespace tonvera::cli
