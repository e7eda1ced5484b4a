#include "KochAdvice.h"

#include "LocalNumbers.h"
#include "LocaleText.h"
#include "TextEncoding.h"
#include "Translation.h"

#include <cmath>

namespace tonvera {

namespace {

std::string Spaced(std::string_view signs)
{
    std::string text;
    for (const char sign : signs)
        text.append(text.empty() ? "" : " ").append(1, sign);
    return text;
}

} // namespace

std::string AdviceText(const CourseAdvice &advice, Reader reader)
{
    const bool person = reader == Reader::Person;
    const auto said = [&](const char *english, std::initializer_list<std::string_view> values) {
        return Substituted(person ? _(english) : english, values);
    };
    const auto number = [&](double value, int decimals) {
        return person ? LocalDecimal(value, decimals) : CDecimal(value, decimals);
    };
    // A script reads the speed as it always has: "20 WPM", "17.5 WPM".
    const auto speed = [&](double wpm) {
        if (person)
            return LocalSpeed(wpm);
        const double shown = std::round(wpm * 10) / 10;
        return CDecimal(shown, shown == std::round(shown) ? 0 : 1) + " WPM";
    };
    // The Koch order is Windows-1251.
    const std::string signs = person ? Windows1251ToTerminal(Spaced(advice.signs))
                                     : Windows1251ToUtf8(Spaced(advice.signs));
    const std::string level = std::to_string(advice.level);
    const std::string accuracy = number(advice.accuracy, 1);
    // The rule's own numbers, whatever they are.
    const std::string needed = number(kMoveOnAccuracy, 0);
    switch (advice.kind) {
    case CourseAdvice::Kind::Start:
        return said(N_("start at Koch level {1} ({2})"), {level, signs});
    case CourseAdvice::Kind::Chosen:
        return said(N_("go on at Koch level {1}, the level chosen ({2})"), {level, signs});
    case CourseAdvice::Kind::MoveOn:
        // TRANSLATORS: {3} is the last lesson's score, {4} the score a
        // lesson needs, both in percent.
        // xgettext:no-c-format
        return said(N_("move on to Koch level {1}, adding {2} ({3}% reached {4}%)"),
                    {level, signs, accuracy, needed});
    case CourseAdvice::Kind::TooShort:
        // TRANSLATORS: {2} and {3} are the signs and the score in percent a
        // lesson needs, {4} the number of signs the last lesson sent.
        // xgettext:no-c-format
        return said(
            N_("stay at Koch level {1}: only a lesson of at least {2} signs at {3}% "
               "moves the course on (signs sent: {4})"),
            {level, std::to_string(kMoveOnSigns), needed, std::to_string(advice.signsSent)});
    case CourseAdvice::Kind::TooSlow:
        // TRANSLATORS: {2} is the course's speed, {3} that of the last
        // lesson's signs.
        return said(N_("stay at Koch level {1}: only a lesson with its signs at {2} or "
                       "faster moves the course on (the last one: {3})"),
                    {level, speed(advice.courseWpm), speed(advice.wpm)});
    case CourseAdvice::Kind::Stay:
        // TRANSLATORS: {2} is the score a lesson needs, {3} the last
        // lesson's, both in percent.
        // xgettext:no-c-format
        return said(N_("stay at Koch level {1} until a lesson reaches {2}% ({3}% now)"),
                    {level, needed, accuracy});
    case CourseAdvice::Kind::Finished:
        break;
    }
    if (advice.punctuation)
        return said(N_("every sign of the Koch order is learned, and no new sign comes: raise "
                       "the speed (--wpm)"),
                    {});
    return said(N_("every letter and digit of the Koch order is learned, and no new sign "
                   "comes: go on with its punctuation and procedure signs (--signs itu or "
                   "--signs ru), or raise the speed (--wpm)"),
                {});
}

} // namespace tonvera
