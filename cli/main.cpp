// tonvera-cli: Tonvera's practice texts and Morse WAV files from the command
// line, for lessons made in batches. Arguments reach the file system as the
// bytes they are; nothing goes through a locale conversion.

#include "Commands.h"
#include "Options.h"
#include "Translation.h"

#include <csignal>
#include <string_view>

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
  drill     reflex training: one sign at a time, each reaction timed

Run "tonvera-cli COMMAND --help" for a command's options,
"tonvera-cli --version" for the version.
)");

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
    const std::span<char *const> args(argv + std::min(argc, 2), argv + argc);
    const std::string_view command = argc >= 2 ? argv[1] : "";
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
    if (command == "drill")
        return RunDrill(args);
    if (command == "-h" || command == "--help")
        return PrintOut({}, _(kUsage)) ? kExitOk : kExitFailure;
    if (command == "--version")
        return PrintOut({}, VersionLine()) ? kExitOk : kExitFailure;
    if (command.empty())
        PrintError({}, _("a command is missing: render, play, groups, check, train or progress "
                         "(see tonvera-cli --help)"));
    else
        PrintError({}, Substituted(_("unknown command {1}: render, play, groups, check, train or "
                                     "progress (see tonvera-cli --help)"),
                                   {Quoted(command)}));
    return kExitUsage;
}
