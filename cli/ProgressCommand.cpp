// tonvera-cli progress: where the learner stands, from the history that
// check --record, train, send and the drills keep, shown as ProgressReport
// words it.

#include "BinaryOutput.h"
#include "Commands.h"
#include "Fallbacks.h"
#include "KochAdvice.h"
#include "LearnerHistory.h"
#include "LessonRecord.h"
#include "Options.h"
#include "OutputFile.h"
#include "ProgressStanding.h"
#include "SignalCleanup.h"
#include "Translation.h"

#include "Errors.h"
#include "History.h"
#include "ProgressReport.h"
#include "SignTotals.h"
#include "WriteAll.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "progress";

constexpr const char *kHelp = N_(R"(Usage: tonvera-cli progress [options]

Shows where the learner stands, from the history that train, drill and check
--record keep: the recent lessons (date, Koch level, speed, score and a bar
of it), the signs of those lessons by accuracy, weakest first (with the
median reaction time of the drills that sent them), the Koch level the next
course lesson takes and the advice (move on after a course lesson of at
least 50 signs sent at the course's speed, 20 WPM unless train --course-wpm
set another, scored at least 90 %, else stay). Only train's own lessons make the
course: a review (train with --koch, --chars or --kind) or a lesson of check
--record is shown, its level in brackets, but never moves the course. Nothing
is written to the history.

Options:
  --lessons N      how many recent lessons, 1 to 1000 (default 10)
  --json           print the same as one JSON object (UTF-8) with the fields
                   history, level, advice, lessons (newest first, each with
                   course: whether it is a course lesson) and signs (weakest
                   first, each with reaction_ms: the median of its drills'
                   median reaction times, or null)
  --plot FILE      also draw the score over time and each sign's error rate
                   into FILE, as SVG or PNG by its extension (.svg, .png)
  -h, --help       show this help
  --version        show the version

The history is $XDG_DATA_HOME/tonvera/history.sqlite3
(~/.local/share/tonvera/history.sqlite3 by default).

Example: tonvera-cli progress --plot progress.svg

Exit status: 0 shown, 1 the history could not be read or FILE written,
2 a malformed option.
)");

std::string AdviceFor(const ProgressStanding &standing, Reader reader)
{
    return AdviceText(Advice(standing.course, OrderOf(standing.course)), reader);
}

ChartFormat PlotFormat(const std::string &name)
{
    const std::string lower = Lowercase(name);
    if (lower.ends_with(".svg"))
        return ChartFormat::Svg;
    if (lower.ends_with(".png"))
        return ChartFormat::Png;
    throw UsageError(
        Substituted(_("--plot {1}: the name must end in .svg or .png"), {Quoted(name)}));
}

// Through a temporary file beside it, so a failure leaves an older picture.
void Plot(const ProgressStanding &standing, const std::string &name, ChartFormat format)
{
    const std::string bytes = ProgressChart(standing, format);
    RefuseTerminal(name);
    OutputFile output(name);
    if (!WriteAll(output.Descriptor(), bytes.data(), bytes.size()))
        throw FileError(N_("Cannot write file"), output.Shown(), std::strerror(errno));
    output.Commit();
}

} // namespace

std::span<const KnownOption> ProgressOptions()
{
    static constexpr KnownOption kOptions[] = {
        {"lessons", 0, true, "10"}, {"json", 0, false},    {"plot", 0, true, kNoFallback},
        {"help", 'h', false},       {"version", 0, false},
    };
    return kOptions;
}

int RunProgress(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(ProgressOptions(), argv, file, kCommand);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, _(kHelp)))
            return *status;
        if (!args.Positional().empty())
            throw UsageError(Substituted(_("unexpected argument {1} (progress reads no file)"),
                                         {Quoted(args.Positional().front())}));
        const int count = int(WholeNumber(args, "lessons", 1, 1000));
        const std::optional<std::string> plot = args.Value("plot");
        const ChartFormat format = plot ? PlotFormat(*plot) : ChartFormat::Svg;
        InstallInterruptCleanup(); // Ctrl-C: no half-written picture
        const ProgressStanding standing =
            ReadProgress(DefaultHistoryPath(), count, OnStandardError(kCommand));
        if (plot)
            Plot(standing, *plot, format);
        return PrintOut(kCommand,
                        args.Has("json")
                            ? ProgressJson(standing, AdviceFor(standing, Reader::Script))
                            : ProgressTable(standing, AdviceFor(standing, Reader::Person)))
                   ? kExitOk
                   : kExitFailure;
    });
}

} // namespace tonvera::cli
