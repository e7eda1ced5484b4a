#include "DecodeReport.h"

#include "LocalNumbers.h"

#include "Translation.h"

#include "JsonString.h"
#include "LocaleText.h"
#include "TextEncoding.h"

#include <cstdio>

namespace tonvera {

namespace {

std::string Fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A gap none of which was heard (a text of one word has no word gap) is no
// gap of 0 dots.
std::string Spacing(double dots)
{
    return dots > 0 ? LocalDecimal(dots, 2) : "-";
}

std::string JsonText(const std::string &windows1251)
{
    return JsonString(Windows1251ToUtf8(windows1251));
}

} // namespace

std::string TimingText(const decode::TimingSummary &timing)
{
    if (timing.signs == 0)
        return _("Timing: no sign was read\n");
    std::string text = Substituted(
        _("Speed {1} WPM, dash-to-dot ratio {2} (standard 3), weight {3}% "
          "(standard 50%)\n"),
        {LocalDecimal(timing.wpm, 1), timing.ratio > 0 ? LocalDecimal(timing.ratio, 2) : "-",
         timing.weight > 0 ? LocalDecimal(100 * timing.weight, 0) : "-"});
    text += Substituted(
        _("Gaps in dots: between elements {1} (standard 1), between signs {2} "
          "(3), between words {3} (7)\n"),
        {Spacing(timing.elementSpacing), Spacing(timing.signSpacing), Spacing(timing.wordSpacing)});
    text += _("Per sign (WPM, times read):");
    for (const decode::TimingSign &sign : timing.bySign)
        text.append(" ")
            .append(Windows1251ToTerminal(sign.sign))
            .append(" ")
            .append(LocalDecimal(sign.wpm, 1))
            .append(" (")
            .append(std::to_string(sign.count))
            .append(")");
    text += "\n";
    text += _("Straying most (error per element, in dots):");
    for (const decode::TimingSign &sign : timing.straying)
        text.append(" ")
            .append(Windows1251ToTerminal(sign.sign))
            .append(" ")
            .append(LocalDecimal(sign.stray, 2));
    text += "\n";
    return text;
}

std::string DecodeJson(const std::string &text, std::optional<double> toneHz,
                       const decode::TimingSummary &timing)
{
    std::string json = "{\"text\":";
    json.append(JsonText(text))
        .append(",\"tone_hz\":")
        .append(toneHz ? Fixed(*toneHz, 1) : "null")
        .append(",\"signs\":")
        .append(std::to_string(timing.signs))
        .append(",\"wpm\":")
        .append(Fixed(timing.wpm, 2))
        .append(",\"ratio\":")
        .append(Fixed(timing.ratio, 3))
        .append(",\"weight\":")
        .append(Fixed(timing.weight, 3))
        .append(",\"spacing\":{\"element\":")
        .append(Fixed(timing.elementSpacing, 3))
        .append(",\"sign\":")
        .append(Fixed(timing.signSpacing, 3))
        .append(",\"word\":")
        .append(Fixed(timing.wordSpacing, 3))
        .append("},\"by_sign\":[");
    for (std::size_t i = 0; i < timing.bySign.size(); ++i) {
        const decode::TimingSign &sign = timing.bySign[i];
        json.append(i > 0 ? ",{\"sign\":" : "{\"sign\":")
            .append(JsonText(sign.sign))
            .append(",\"count\":")
            .append(std::to_string(sign.count))
            .append(",\"wpm\":")
            .append(Fixed(sign.wpm, 2))
            .append(",\"stray\":")
            .append(Fixed(sign.stray, 3))
            .append("}");
    }
    json += "],\"straying\":[";
    for (std::size_t i = 0; i < timing.straying.size(); ++i)
        json.append(i > 0 ? "," : "").append(JsonText(timing.straying[i].sign));
    json += "]}\n";
    return json;
}

} // namespace tonvera
