// tonvera-cli history recover: a damaged history rebuilt from every lesson
// SQLite can still read, the damaged file kept beside it.

#include "Commands.h"
#include "Options.h"
#include "RemovedOnSignal.h"
#include "SignalCleanup.h"
#include "Translation.h"

#include "History.h"
#include "HistoryRecovery.h"

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "history";

constexpr const char *kHelp = N_(R"(Usage: tonvera-cli history recover

Rebuilds a damaged history from every lesson that can still be read, and
says how many were saved. The damaged file is kept beside it as
history.sqlite3.damaged (with its -wal), exactly as it was; a history that
is not damaged is left alone. Nothing is replaced unless at least one lesson
was read and the new history is whole on the disk.

Options:
  -h, --help       show this help
  --version        show the version

The history is $XDG_DATA_HOME/tonvera/history.sqlite3
(~/.local/share/tonvera/history.sqlite3 by default).

Exit status: 0 recovered, or nothing to recover; 1 the history could not be
read or rebuilt (it is then as it was); 2 a malformed option.
)");

constexpr KnownOption kOptions[] = {{"help", 'h', false}, {"version", 0, false}};

} // namespace

int RunHistory(std::span<char *const> argv, const settings::SettingsFile &)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(kOptions, argv);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, _(kHelp)))
            return *status;
        if (args.Positional().empty())
            throw UsageError(_("what to do is missing: recover"));
        if (args.Positional().front() != "recover")
            throw UsageError(Substituted(_("unknown history command {1}: recover"),
                                         {Quoted(args.Positional().front())}));
        if (args.Positional().size() > 1)
            throw UsageError(Substituted(_("unexpected argument {1} (recover reads no file)"),
                                         {Quoted(args.Positional()[1])}));
        const std::filesystem::path path = DefaultHistoryPath();
        InstallInterruptCleanup(); // Ctrl-C: no half-built history left beside it
        const std::optional<RecoveredHistory> recovered =
            RecoverHistory(path, [mark = -1](const char *temporary) mutable {
                const SignalsHeld held;
                if (temporary)
                    mark = RemoveOnSignal(temporary);
                else
                    KeepOnSignal(mark);
            });
        if (!recovered)
            return PrintOut(kCommand, Substituted(_("the history {1} is not damaged: nothing to "
                                                    "recover"),
                                                  {path.string()}) +
                                          "\n")
                       ? kExitOk
                       : kExitFailure;
        const std::string saved = Substituted(
            P_("{1} lesson saved in the history {2}; the damaged file is kept as {3}",
               "{1} lessons saved in the history {2}; the damaged file is kept as {3}",
               (unsigned long)recovered->lessons),
            {std::to_string(recovered->lessons), path.string(), recovered->kept.string()});
        return PrintOut(kCommand, saved + "\n") ? kExitOk : kExitFailure;
    });
}

} // namespace tonvera::cli
