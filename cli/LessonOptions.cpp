#include "LessonOptions.h"

#include "InputFile.h"
#include "Translation.h"

#include "Course.h"

#include <charconv>
#include <cmath>

namespace tonvera::cli {

const char *const kLessonLengthHelp =
    N_(R"(  --groups G       number of groups, 1 to 10000 (default 2)
  --size S         signs in each group, 1 to 10 (default 5), or a range such
                   as 3-7: each group's length drawn from it
  --duration T     instead of --groups: as many groups as last T at the
                   speed the sound options give (90s, 5m, 1h; up to 10h),
                   to the second: the group that would pass T is cut
                   short, later draws add signs that still fit, and in the
                   classic spacing trailing blanks fill the rest. It never
                   passes T; it falls short by less than a blank (six dots:
                   under a second from 8 WPM up) in the classic spacing,
                   and in the standard one by less than a sign with its
                   gaps that five more draws could not fit (about a second
                   at 15 WPM; more at slower or Farnsworth speeds, where
                   one sign and its gaps last longer). Render or play it
                   with the same sound options
)");

namespace {

std::optional<int> Whole(std::string_view text)
{
    int number = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || stop != text.data() + text.size())
        return std::nullopt;
    return number;
}

} // namespace

double CourseWpmOption(const ParsedArgs &args)
{
    return double(WholeNumber(args, "course-wpm", std::lround(kCourseWpm), 5, 60));
}

int GroupsOption(const ParsedArgs &args, Content content)
{
    // A contact is a lesson's worth on its own.
    if (content == Content::Qso && !args.Has("groups"))
        return 1;
    return int(WholeNumber(args, "groups", 1, kMaxGroups));
}

GroupSize SizeOption(const ParsedArgs &args)
{
    const std::optional<std::string> value = args.Value("size");
    if (!value)
        return {};
    const std::size_t dash = value->find('-');
    const std::optional<int> shortest = Whole(std::string_view(*value).substr(0, dash));
    const std::optional<int> longest =
        dash == std::string::npos ? shortest : Whole(std::string_view(*value).substr(dash + 1));
    if (!shortest || !longest || *shortest < 1 || *longest > 10 || *shortest > *longest)
        throw UsageError(
            Substituted(
                _("--size {1}: not a whole number from 1 to 10, or a range of them such as 3-7"),
                {Quoted(*value)}) +
            args.Place("size"));
    return {*shortest, *longest};
}

std::optional<double> DurationOption(const ParsedArgs &args)
{
    const std::string_view fallback = args.Fallback("duration");
    const bool fallsBack = !fallback.empty() && fallback.front() != '(';
    const std::optional<std::string> value =
        args.Has("duration") || !fallsBack ? args.Value("duration") : std::string(fallback);
    if (!value)
        return std::nullopt;
    if (args.Has("duration") && args.Has("groups"))
        throw UsageError(
            _("--groups and --duration both set the lesson's length; give one of them"));
    const char unit = value->back();
    const int scale = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : 0;
    const std::optional<int> count = Whole(std::string_view(*value).substr(0, value->size() - 1));
    if (scale == 0 || !count || *count < 1 || double(*count) * scale > kMaxDurationSeconds)
        throw UsageError(
            Substituted(_("--duration {1}: not a length such as 90s, 5m or 1h, from 1s to 10h"),
                        {Quoted(*value)}) +
            args.Place("duration"));
    return double(*count) * scale;
}

std::string BuildLesson(const NextGroup &next, int groups, std::optional<double> duration,
                        const KeyingSettings &settings, const RandomIndex &drawIndex)
{
    return duration ? BuildTimedGroups(next, *duration, settings, drawIndex)
                    : BuildGroups(next, groups, drawIndex);
}

Content ContentOption(const ParsedArgs &args)
{
    const int ways = int(args.Has("kind") || args.Has("koch") || args.Has("chars")) +
                     int(args.Has("words")) + int(args.Has("calls")) + int(args.Has("qso"));
    if (ways > 1)
        throw UsageError(_("--kind, --koch, --chars, --words, --calls and --qso each choose what "
                           "is drawn; give one of them"));
    return args.Has("words")   ? Content::Words
           : args.Has("calls") ? Content::Calls
           : args.Has("qso")   ? Content::Qso
                               : Content::Signs;
}

NextGroup ContentGroups(const ContentJob &job, const char *command)
{
    return ContentGroups(job, command,
                         [command](const std::string &message) { PrintWarning(command, message); });
}

NextGroup ContentGroups(const ContentJob &job, const char *command, const Warn &warn)
{
    const std::string words =
        job.content == Content::Words ? InputFile(job.wordsFile, command).ReadAll() : "";
    return tonvera::ContentGroups(job, words, warn);
}

} // namespace tonvera::cli
