#include "DrillRunner.h"

#include "SignalCleanup.h"
#include "Translation.h"

namespace tonvera::cli {

int RunDrillCommand(const char *command, const std::vector<KnownOption> &options,
                    const std::function<std::string()> &help,
                    const std::function<void(const ParsedArgs &)> &drill,
                    std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunReporting(command, [&] {
        const ParsedArgs args(options, argv, file, command);
        if (const auto status = AnswerHelpOrVersion(args, command, help()))
            return *status;
        InstallInterruptCleanup(); // Ctrl-C: the sound stops, nothing is kept
        drill(args);
        return kExitOk;
    });
}

void RefuseFiles(const ParsedArgs &args)
{
    if (!args.Positional().empty())
        throw UsageError(Substituted(_("unexpected argument {1} (a drill reads no file)"),
                                     {Quoted(args.Positional().front())}));
}

void ShowThenKeep(const std::string &summary, History &history, const Lesson &lesson)
{
    if (const std::optional<std::string> failure = WriteOut("\n" + summary))
        throw std::runtime_error(Substituted(_("{1}; the drill was not kept"), {*failure}));
    history.Record(lesson);
}

} // namespace tonvera::cli
