// tonvera-cli: Tonvera's practice texts and Morse WAV files from the command
// line, for lessons made in batches. Arguments reach the file system as the
// bytes they are; nothing goes through a locale conversion.

#include "Commands.h"
#include "History.h"
#include "Options.h"
#include "Profile.h"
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
--no-config (the settings file left unread); -w, -e and -f are short for
--wpm, --farnsworth and --freq, and flags may share a dash (-hq).

Run "tonvera-cli COMMAND --help" for a command's options,
"tonvera-cli --version" for the version.
)");

constexpr std::string_view kNoConfig = "--no-config";

// The settings file's settings for command, unless --no-config is among its
// options (taken out here, so that every command takes it). A status to
// exit with when the file is refused or cannot be read.
std::optional<int> LoadSettings(std::string_view command, std::vector<char *> &args)
{
    const auto end = std::find(args.begin(), args.end(), std::string_view("--"));
    const auto noConfig = std::remove(args.begin(), end, kNoConfig);
    const bool read = noConfig == end;
    args.erase(noConfig, end);
    const int status = RunReporting(command, [&] {
        UseProfile(read ? ReadProfile(ProfilePath()) : Profile{ProfilePath(), {}}, command);
        return kExitOk;
    });
    return status == kExitOk ? std::nullopt : std::optional(status);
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
    const std::string_view command = argc >= 2 ? argv[1] : "";
    std::vector<char *> given(argv + std::min(argc, 2), argv + argc);
    if (!command.empty() && !command.starts_with("-"))
        if (const std::optional<int> refused = LoadSettings(command, given))
            return *refused;
    const std::span<char *const> args(given);
    SetHistoryNotices([command](const std::string &notice) { PrintWarning(command, notice); });
    if (command == "render")
        return RunRender(args);
    if (command == "groups")
        return RunGroups(args);
    if (command == "check")
        return RunCheck(args);
    if (command == "play")
        return RunPlay(args);
    if (command == "train")
        return RunTrain(args);
    if (command == "progress")
        return RunProgress(args);
    if (command == "config")
        return RunConfig(args);
    if (command == "decode")
        return RunDecode(args);
    if (command == "send")
        return RunSend(args);
    if (command == "drill")
        return RunDrill(args);
    if (command == "history")
        return RunHistory(args);
    if (command == "-h" || command == "--help")
        return PrintOut({}, _(kUsage)) ? kExitOk : kExitFailure;
    if (command == "--version")
        return PrintOut({}, VersionLine()) ? kExitOk : kExitFailure;
    if (command.empty())
        PrintError({}, _("a command is missing: render, play, groups, check, train, progress, "
                         "drill, decode, send or config (see tonvera-cli --help)"));
    else
        PrintError({}, Substituted(_("unknown command {1}: render, play, groups, check, train, "
                                     "progress, drill, decode, send or config (see tonvera-cli "
                                     "--help)"),
                                   {Quoted(command)}));
    PrintTryHelp({});
    return kExitUsage;
}
