// tonvera-cli drill: reflex training, one item and one answer at a time.

#include "CommandTable.h"
#include "Commands.h"
#include "HelpWidth.h"
#include "Options.h"
#include "Translation.h"

#include <string_view>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "drill";

constexpr const char *kHelp = N_(R"(Usage: tonvera-cli drill DRILL [options]

Reflex training in the terminal: one item at a time through the system's
sound, one answer at a time, each answer's reaction time measured.

Drills:
  signs     instant recognition: one sign, one key, a new sign once the set
            is mastered
  calls     callsign speed training: the speed rises with each right call
            and falls with each wrong one
  words     words of your signs at a speed that follows you, as calls
  pileup    several stations calling at once: pick one call out of the pile
  contest   a contest run: call CQ, work the callers, log their exchanges,
            the log checked and scored

Run "tonvera-cli drill DRILL --help" for a drill's options.
)");

} // namespace

int RunDrill(std::span<char *const> args, const settings::SettingsFile &file)
{
    const std::string_view name = args.empty() ? "" : args.front();
    if (const Command *drill = Find(Drills(), name))
        return drill->run(args.subspan(1), file);
    if (name == "-h" || name == "--help")
        return PrintOut(kCommand, WrappedHelp(_(kHelp))) ? kExitOk : kExitFailure;
    if (name == "--version" || name == "-V")
        return PrintOut(kCommand, VersionLine()) ? kExitOk : kExitFailure;
    PrintError(kCommand, name.empty() ? Substituted(_("a drill is missing: {1} (see tonvera-cli "
                                                      "drill --help)"),
                                                    {NameList(Drills())})
                                      : Substituted(_("unknown drill {1}: {2} (see tonvera-cli "
                                                      "drill --help)"),
                                                    {Quoted(name), NameList(Drills())}));
    return kExitUsage;
}

} // namespace tonvera::cli
