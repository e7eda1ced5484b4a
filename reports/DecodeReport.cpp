#include "DecodeReport.h"

#include "LocalNumbers.h"

#include "Translation.h"

#include "JsonWriter.h"
#include "LocaleText.h"
#include "TextEncoding.h"

namespace tonvera {

namespace {

// The least error per element the report shows, in dots, with two decimals.
constexpr double kShownStray = 0.005;

// A gap none of which was heard (a text of one word has no word gap) is no
// gap of 0 dots.
std::string Spacing(double dots)
{
    return dots > 0 ? LocalDecimal(dots, 2) : LocalNone();
}

} // namespace

std::string TimingText(const decode::TimingSummary &timing)
{
    if (timing.signs == 0)
        return _("Timing: no sign was read\n");
    std::string text = Substituted(
        _("Speed {1}, dash-to-dot ratio {2} (standard 3), weight {3}% "
          "(standard 50%)\n"),
        {LocalSpeed(timing.wpm), timing.ratio > 0 ? LocalDecimal(timing.ratio, 2) : LocalNone(),
         timing.weight > 0 ? LocalDecimal(100 * timing.weight, 0) : LocalNone()});
    text += Substituted(
        _("Gaps in dots: between elements {1} (standard 1), between signs {2} "
          "(3), between words {3} (7)\n"),
        {Spacing(timing.elementSpacing), Spacing(timing.signSpacing), Spacing(timing.wordSpacing)});
    text += _("Per sign (WPM, times read):");
    for (const decode::TimingSign &sign : timing.bySign)
        text.append(" ")
            .append(Windows1251ToTerminal(sign.sign))
            .append(" ")
            .append(LocalSpeedNumber(sign.wpm))
            .append(" (")
            .append(std::to_string(sign.count))
            .append(")");
    text += "\n";
    // A sign whose error shows as 0.00 does not stray.
    std::string straying;
    for (const decode::TimingSign &sign : timing.straying)
        if (sign.stray >= kShownStray)
            straying.append(" ")
                .append(Windows1251ToTerminal(sign.sign))
                .append(" ")
                .append(LocalDecimal(sign.stray, 2));
    if (straying.empty())
        return text + _("The rhythm is even: no sign strays from it.\n");
    return text + _("Straying most (error per element, in dots):") + straying + "\n";
}

std::string DecodeJson(const std::string &text, std::optional<double> toneHz,
                       const decode::TimingSummary &timing)
{
    JsonWriter json;
    json.Object().Key("text").String(Windows1251ToUtf8(text)).Key("tone_hz");
    (toneHz ? json.Fixed(*toneHz, 1) : json.Null())
        .Key("signs")
        .Integer(timing.signs)
        .Key("wpm")
        .Fixed(timing.wpm, 2)
        .Key("ratio")
        .Fixed(timing.ratio, 3)
        .Key("weight")
        .Fixed(timing.weight, 3)
        .Key("spacing")
        .Object()
        .Key("element")
        .Fixed(timing.elementSpacing, 3)
        .Key("sign")
        .Fixed(timing.signSpacing, 3)
        .Key("word")
        .Fixed(timing.wordSpacing, 3)
        .End()
        .Key("by_sign")
        .Array();
    for (const decode::TimingSign &sign : timing.bySign)
        json.Object()
            .Key("sign")
            .String(Windows1251ToUtf8(sign.sign))
            .Key("count")
            .Integer(sign.count)
            .Key("wpm")
            .Fixed(sign.wpm, 2)
            .Key("stray")
            .Fixed(sign.stray, 3)
            .End();
    json.End().Key("straying").Array();
    for (const decode::TimingSign &sign : timing.straying)
        json.String(Windows1251ToUtf8(sign.sign));
    return json.End().End().Text() + "\n";
}

} // namespace tonvera
