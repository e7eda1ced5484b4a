#include "KochAdvice.h"

#include "LocalNumbers.h"
#include "LocaleText.h"
#include "TextEncoding.h"
#include "Translation.h"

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
    // The Koch order is Windows-1251.
    const std::string signs = person ? Windows1251ToTerminal(Spaced(advice.signs))
                                     : Windows1251ToUtf8(Spaced(advice.signs));
    const std::string level = std::to_string(advice.level);
    const std::string accuracy =
        person ? LocalDecimal(advice.accuracy) : CDecimal(advice.accuracy);
    switch (advice.kind) {
    case CourseAdvice::Kind::Start:
        return said(N_("start at Koch level {1} ({2})"), {level, signs});
    case CourseAdvice::Kind::MoveOn:
        return said(N_("move on to Koch level {1}, adding {2} ({3}% reached 90%)"),
                    {level, signs, accuracy});
    case CourseAdvice::Kind::TooShort:
        // TRANSLATORS: {2} is the number of signs the last lesson sent.
        // xgettext:no-c-format
        return said(N_("stay at Koch level {1}: only a lesson of at least 50 signs at 90% "
                       "moves the course on (signs sent: {2})"),
                    {level, std::to_string(advice.signsSent)});
    case CourseAdvice::Kind::Stay:
        return said(N_("stay at Koch level {1} until a lesson reaches 90% ({2}% now)"),
                    {level, accuracy});
    case CourseAdvice::Kind::Finished:
        break;
    }
    return said(N_("every sign of the Koch order is learned; raise the speed"), {});
}

} // namespace tonvera
