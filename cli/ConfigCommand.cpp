// tonvera-cli config: the settings a command runs with and where each comes
// from, and config set to remember one in the settings file.

#include "CommandTable.h"
#include "Commands.h"
#include "Fallbacks.h"
#include "LearnerHistory.h"
#include "Options.h"
#include "SettingCheck.h"
#include "SettingsStore.h"
#include "Translation.h"

#include <algorithm>
#include <map>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "config";

constexpr const char *kHelp = N_(R"(Usage: tonvera-cli config [COMMAND [DRILL] [options]]
       tonvera-cli config set KEY VALUE

Shows the settings COMMAND (default: train; "drill calls" for a drill) runs
with, given its options: each value and where it comes from, the settings
file and its line, the command line, or the command's default, and each
setting of the file that an option given rules out, which is left out.

config set KEY VALUE remembers an option in the settings file for every
command that takes it: "tonvera-cli config set wpm 22" makes --wpm 22 the
default; a flag takes yes or no ("config set qrn yes"). The value is checked
as the commands would check it, and one they would all refuse is not
written. The file is replaced whole (through a symlink, the file it names),
its other lines and comments kept; one config set waits for another, so
settings written at once are all kept. A read-only file is left alone.

The settings file is $XDG_CONFIG_HOME/tonvera/tonvera-cli.conf
(~/.config/tonvera/tonvera-cli.conf by default): lines of "key = value"
naming any long option without its dashes, for every command that takes it,
or after a line "[train]" (any command's name) for that command alone,
"[drill]" for every drill, "[drill calls]" for one. "#" and ";" start a
comment, at the start of a line or after a blank. An option on the command
line wins over the file, [train] over the top of the file; --no-config,
given to any command, leaves the file unread. A line that is not a setting,
a section or a comment, a seed (it would make every lesson the same) and a
file over 1 MiB are refused with the file's name and the line's number, and
nothing is done.

  # ~/.config/tonvera/tonvera-cli.conf
  wpm = 22                # fast enough
  farnsworth = 12
  freq = 600
  signs = itu
  [render]
  format = flac
  [drill calls]
  start-wpm = 25

Options:
  -h, --help       show this help
  --version        show the version

Exit status: 0 shown or written, 1 the settings file could not be read or
written, 2 a malformed option or setting (nothing is then written).
)");

// What the command takes for an option absent: what its parsers worked out,
// else the option's fallback; "no" for a flag.
std::string Unset(const KnownOption &option,
                  const std::map<std::string, std::string, std::less<>> &worked,
                  const ParsedArgs &args)
{
    if (const auto value = worked.find(option.name); value != worked.end())
        return value->second;
    if (!option.takesValue)
        return "no";
    if (!option.fallback.empty())
        return _(std::string(option.fallback).c_str());
    // The speed the other options set.
    const bool speed = option.name == "wpm" || option.name == "dot" || option.name == "farnsworth";
    const char *setter = !speed                                        ? nullptr
                         : args.Has("speed-up")                        ? "speed-up"
                         : option.name == "dot" && worked.count("wpm") ? "wpm"
                         : option.name == "wpm" && worked.count("dot") ? "dot"
                                                                       : nullptr;
    return setter ? Substituted(_("(by --{1})"), {setter}) : std::string(_(kNoFallback));
}

// "  wpm = 22        the command line" for each option the command takes.
std::string Settings(std::string_view section, const std::vector<KnownOption> &options,
                     const ParsedArgs &args)
{
    std::string text =
        Substituted(_("Settings of {1} (settings file: {2}):"), {section, args.FilePath()}) + "\n";
    const auto defaults = SoundValues(section, args);
    const auto refused = RefusedValues(section, args);
    for (const KnownOption &option : options) {
        if (option.name == "help" || option.name == "version")
            continue;
        std::string shown = std::string(option.name) + " = ";
        if (args.Has(option.name))
            shown += option.takesValue ? *args.Value(option.name) : std::string("yes");
        else
            shown += Unset(option, defaults, args);
        // Padded by characters, so a translated value keeps the column.
        const auto columns = std::size_t(std::count_if(shown.begin(), shown.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
        shown.append(std::max<std::size_t>(2, 26 - std::min<std::size_t>(columns, 26)), ' ');
        const std::optional<int> line = args.FileLine(option.name);
        std::string source = line ? settings::SettingPlace(args.FilePath(), *line)
                             : args.Has(option.name) ? std::string(_("the command line"))
                                                     : std::string(_("default"));
        for (const ParsedArgs::Dropped &dropped : args.DroppedSettings())
            if (dropped.name == option.name)
                source.append(" ").append(Substituted(
                    _("({1} = {2} of {3} gives way to --{4})"),
                    {dropped.name, dropped.value,
                     settings::SettingPlace(args.FilePath(), dropped.line), dropped.given}));
        if (const auto why = refused.find(option.name); why != refused.end())
            source.append(" ").append(Substituted(_("(refused: {1})"), {why->second}));
        text.append("  ").append(shown).append(source).append("\n");
    }
    return text;
}

// The commands config shows the settings of.
std::string SettledCommands()
{
    std::vector<Command> named;
    for (const Command &command : Commands())
        if (command.options || command.name == "drill")
            named.push_back(command);
    return NameList(named);
}

// The section of the command (and drill) argv names, and how many of
// argv's words name it.
std::pair<std::string, std::size_t> NamedSection(std::span<char *const> argv)
{
    const std::string_view first = argv.empty() ? "" : argv[0];
    if (first.empty() || first[0] == '-')
        return {"train", 0};
    if (first != "drill")
        return {std::string(first), 1};
    const std::string_view drill = argv.size() > 1 ? argv[1] : "";
    if (!Find(Drills(), drill))
        throw UsageError(Substituted(_("config drill takes a drill: {1}"), {NameList(Drills())}));
    return {"drill " + std::string(drill), 2};
}

int Run(std::span<char *const> argv, const settings::SettingsFile &file)
{
    const settings::CommandTable commands = SettingsCommands();
    const std::string_view first = argv.empty() ? "" : argv[0];
    if (first == "set") {
        if (argv.size() != 3)
            throw UsageError(_("config set takes a KEY and a VALUE, such as: config set wpm 22"));
        if (file.path.empty())
            throw std::runtime_error(
                _("no settings file: neither XDG_CONFIG_HOME nor HOME is set"));
        // Where the course stands is the learner's history, not a setting.
        if (std::string_view(argv[1]) == "level")
            ChooseLevel(argv[2]);
        else
            settings::SetInSettingsFile(
                file.path, argv[1], argv[2], commands,
                [&](const settings::SettingsFile &) { CheckSetting(argv[1], argv[2]); });
        return kExitOk;
    }
    const auto [section, words] = NamedSection(argv);
    const std::vector<KnownOption> options = settings::OptionsOf(commands, section);
    if (options.empty())
        throw UsageError(
            Substituted(_("unknown command {1}: {2}"), {Quoted(section), SettledCommands()}));
    const ParsedArgs args(options, argv.subspan(words), file, section);
    if (const auto status = AnswerHelpOrVersion(args, kCommand, _(kHelp)))
        return *status;
    return PrintOut(kCommand, Settings(section, options, args)) ? kExitOk : kExitFailure;
}

} // namespace

int RunConfig(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunReporting(kCommand, [&] { return Run(argv, file); });
}

} // namespace tonvera::cli
