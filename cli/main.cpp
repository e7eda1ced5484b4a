// tonvera-cli: Tonvera's practice texts and Morse WAV files from the command
// line, for lessons made in batches. Arguments reach the file system as the
// bytes they are; nothing goes through a locale conversion.

#include "CommandTable.h"
#include "HelpWidth.h"
#include "History.h"
#include "Options.h"
#include "SettingCheck.h"
#include "SettingsStore.h"
#include "Translation.h"

#include <algorithm>
#include <csignal>
#include <string_view>
#include <vector>

namespace tonvera::cli {
namespace {

constexpr const char *kUsage = N_(R"(Usage: tonvera-cli COMMAND [options]

Commands:
  render    key a text as Morse code into a sound file
  play      key a text as Morse code through the system's sound
  groups    write a practice text of random code groups
  check     compare what a learner copied with what was sent
  train     one practice session: a lesson played, copied, checked and kept
  progress  where the learner stands: recent lessons, weakest signs, level
  drill     reflex drills: signs, callsigns, words, a pile-up
  decode    read Morse code from a sound file
  send      key a text yourself and hear how it came out
  config    the settings a command runs with; config set KEY VALUE
            remembers one in ~/.config/tonvera/tonvera-cli.conf
  history   history recover: a damaged history rebuilt from the lessons
            that can still be read

Every command takes -q or --quiet (no progress bar, no warnings) and
--no-config (the settings file left unread); -w, -e, -f and -V are short for
--wpm, --farnsworth, --freq and --version, a long option may be shortened
while it names only one (--wp 25), and flags may share a dash (-hq).

Run "tonvera-cli COMMAND --help" for a command's options,
"tonvera-cli --version" for the version.
)");

constexpr std::string_view kNoConfig = "--no-config";

// What tonvera-cli takes before a command: its help and version, and what
// every command takes (-q, --no-config), handed on to the command.
constexpr KnownOption kLeadingOptions[] = {{"help", 'h', false}, {"version", 0, false}};

// The command's options read once before it runs, to choose whether the
// run is quiet and to check the values a later one overrode; a status to
// exit with when one is refused. A command refused for its options says so
// itself.
std::optional<int> ReadBeforehand(const Command &command, std::span<char *const> args,
                                  const settings::SettingsFile &file)
{
    const Command *chosen = &command;
    if (command.name == "drill") {
        chosen = args.empty() ? nullptr : Find(Drills(), args.front());
        args = args.empty() ? args : args.subspan(1);
    }
    SetQuiet(false);
    if (!chosen || !chosen->options)
        return std::nullopt;
    std::optional<ParsedArgs> parsed;
    try {
        parsed.emplace(chosen->options(), args, file, chosen->section);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    SetQuiet(parsed->Has("quiet"));
    const int status = RunReporting(chosen->section, [&] {
        CheckOverriddenValues(*parsed, chosen->options(), chosen->section);
        return kExitOk;
    });
    return status == kExitOk ? std::nullopt : std::optional(status);
}

bool IsOption(std::string_view arg)
{
    return arg.size() > 1 && arg[0] == '-';
}

int Run(std::vector<char *> given)
{
    // --no-config may stand anywhere among the options, before the command
    // too; every command takes it.
    const auto end = std::find(given.begin(), given.end(), std::string_view("--"));
    const auto noConfig = std::remove(given.begin(), end, kNoConfig);
    const bool readFile = noConfig == end;
    given.erase(noConfig, end);

    const auto named =
        std::find_if_not(given.begin(), given.end(), [](const char *arg) { return IsOption(arg); });
    const std::vector<char *> leading(given.begin(), named);
    if (!leading.empty() && std::string_view(leading[0]) != "--") {
        std::optional<int> answered;
        const int status = RunReporting({}, [&] {
            const ParsedArgs args(kLeadingOptions, leading, settings::SettingsFile{}, "");
            if (args.Has("help"))
                answered = PrintOut({}, WrappedHelp(_(kUsage))) ? kExitOk : kExitFailure;
            else if (args.Has("version"))
                answered = PrintOut({}, VersionLine()) ? kExitOk : kExitFailure;
            return kExitOk;
        });
        if (status != kExitOk)
            return status;
        if (answered)
            return *answered;
    }
    const std::string_view name = named == given.end() ? "" : *named;
    const Command *command = Find(Commands(), name);
    if (!command) {
        PrintError({}, name.empty() ? Substituted(_("a command is missing: {1} (see tonvera-cli "
                                                    "--help)"),
                                                  {NameList(Commands())})
                                    : Substituted(_("unknown command {1}: {2} (see tonvera-cli "
                                                    "--help)"),
                                                  {Quoted(name), NameList(Commands())}));
        PrintTryHelp({});
        return kExitUsage;
    }
    // The options before the command are its own: after its name and a
    // drill's, before a "--" that ends its options.
    std::vector<char *> args(std::next(named), given.end());
    args.insert(std::find(args.begin(), args.end(), std::string_view("--")), leading.begin(),
                leading.end());
    settings::SettingsFile file{settings::SettingsPath(), {}};
    if (readFile) {
        const int status = RunReporting(name, [&] {
            file = settings::ReadSettingsFile(file.path, SettingsCommands());
            return kExitOk;
        });
        if (status != kExitOk)
            return status;
    }
    if (const std::optional<int> refused = ReadBeforehand(*command, args, file))
        return *refused;
    SetHistoryNotices([name](const std::string &notice) { PrintWarning(name, notice); });
    return command->run(args, file);
}

} // namespace
} // namespace tonvera::cli

int main(int argc, char *argv[])
{
    using namespace tonvera;
    using namespace tonvera::cli;
    UseUserLanguage();
    // A file-size limit then fails the write itself ("File too large"),
    // which every command reports, instead of ending it without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    return Run(std::vector<char *>(argv + std::min(argc, 1), argv + argc));
}
