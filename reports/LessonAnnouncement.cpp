#include "LessonAnnouncement.h"

#include "CopyReport.h"
#include "LocalNumbers.h"
#include "LocaleText.h"
#include "RampedKeyer.h"
#include "TrainTiming.h"
#include "Translation.h"

namespace tonvera {

namespace {

// "К М У", as the terminal shows them.
std::string SignList(std::string_view signs)
{
    std::string list;
    for (const char sign : signs)
        list.append(list.empty() ? "" : " ").append(Windows1251ToTerminal(std::string(1, sign)));
    return list;
}

// The speed of the signs and, when it is slower, that of whole words: "20
// WPM, 10 WPM overall", or on a rising speed "10-30 WPM, 5-15 WPM overall".
std::string Speeds(const KeyingSettings &settings)
{
    const SpeedRamp &ramp = settings.speedUp;
    std::string signs;
    std::string overall;
    if (!ramp.Active()) {
        signs = LocalSpeed(settings.CharacterWpm());
        overall = LocalSpeed(OverallWpm(settings));
    } else {
        const KeyingSettings from = AtOneSpeed(settings, ramp.fromWpm, settings.leadInMs);
        const KeyingSettings to = AtOneSpeed(settings, ramp.toWpm, settings.leadInMs);
        signs = LocalSpeedRange(ramp.fromWpm, ramp.toWpm);
        overall = LocalSpeedRange(OverallWpm(from), OverallWpm(to));
    }
    if (overall == signs)
        return signs;
    // TRANSLATORS: {1} is the speed of the signs and {2} that of whole words,
    // each such as "20 WPM".
    return Substituted(_("{1}, {2} overall"), {signs, overall});
}

// "3 contacts", "5.0 minutes of callsigns".
std::string ContentLesson(Content content, int groups, std::optional<double> duration)
{
    const auto count = static_cast<unsigned long>(groups);
    if (duration) {
        const std::string minutes = OneDecimal(*duration / 60);
        // TRANSLATORS: {1} is a number of minutes such as 0.5 or 12.0.
        return Substituted(content == Content::Words   ? _("{1} minutes of words")
                           : content == Content::Calls ? _("{1} minutes of callsigns")
                                                       : _("{1} minutes of contacts"),
                           {minutes});
    }
    return Substituted(content == Content::Words   ? P_("{1} word", "{1} words", count)
                       : content == Content::Calls ? P_("{1} callsign", "{1} callsigns", count)
                                                   : P_("{1} contact", "{1} contacts", count),
                       {std::to_string(groups)});
}

} // namespace

std::string LessonAnnouncement(const LessonPlan &plan, Content content, int groups, GroupSize size,
                               std::optional<double> duration, const KeyingSettings &settings)
{
    std::string each = std::to_string(size.shortest);
    if (size.longest > size.shortest)
        each.append("-").append(std::to_string(size.longest));
    std::string lesson;
    if (content != Content::Signs)
        lesson = ContentLesson(content, groups, duration);
    else if (duration)
        // TRANSLATORS: {1} is a number of minutes such as 0.5 or 12.0, {2} the
        // signs in each group, such as 5 or 3-7.
        lesson = Substituted(_("{1} minutes of {2}"), {LocalDecimal(*duration / 60), each});
    else
        lesson = Substituted(
            P_("{1} group of {2}", "{1} groups of {2}", static_cast<unsigned long>(groups)),
            {std::to_string(groups), each});
    const std::string speeds = Speeds(settings);
    std::string text = plan.koch ? Substituted(_("Lesson: Koch level {1}, {2} at {3}."),
                                               {std::to_string(*plan.koch), lesson, speeds})
                                 : Substituted(_("Lesson: {1} at {2}."), {lesson, speeds});
    text += "\n";
    if (content == Content::Signs) {
        const std::string newSigns = NewSigns(plan);
        text += (newSigns.empty() ? Substituted(_("Signs: {1}."), {SignList(plan.signs)})
                                  : Substituted(P_("Signs: {1}; new: {2}.", "Signs: {1}; new: {2}.",
                                                   static_cast<unsigned long>(newSigns.size())),
                                                {SignList(plan.signs), SignList(newSigns)})) +
                "\n";
    }
    return text;
}

std::string ListenLine(std::string_view newSigns, bool intro)
{
    return std::string(intro ? P_("Listen: the new sign alone three times, then the lesson...",
                                  "Listen: the new signs alone three times each, then the "
                                  "lesson...",
                                  static_cast<unsigned long>(newSigns.size()))
                             : _("Listen...")) +
           "\n";
}

} // namespace tonvera
