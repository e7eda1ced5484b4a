// tonvera-cli drill: reflex training, one item and one answer at a time.

#include "Commands.h"
#include "Drills.h"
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

Run "tonvera-cli drill DRILL --help" for a drill's options.
)");

} // namespace

int RunDrill(std::span<char *const> args)
{
    const std::string_view drill = args.empty() ? "" : args.front();
    if (drill == "signs")
        return RunSignsDrill(args.subspan(1));
    if (drill == "calls")
        return RunCallsDrill(args.subspan(1));
    if (drill == "words")
        return RunWordsDrill(args.subspan(1));
    if (drill == "pileup")
        return RunPileupDrill(args.subspan(1));
    if (drill == "-h" || drill == "--help")
        return PrintOut(kCommand, _(kHelp)) ? kExitOk : kExitFailure;
    if (drill == "--version")
        return PrintOut(kCommand, VersionLine()) ? kExitOk : kExitFailure;
    if (drill.empty())
        PrintError(
            kCommand,
            _("a drill is missing: signs, calls, words or pileup (see tonvera-cli drill --help)"));
    else
        PrintError(kCommand, Substituted(_("unknown drill {1}: signs, calls, words or pileup (see "
                                           "tonvera-cli drill --help)"),
                                         {Quoted(drill)}));
    return kExitUsage;
}

} // namespace tonvera::cli
