#include "KochAdvice.h"

#include "CopyReport.h"
#include "LocaleText.h"
#include "TextEncoding.h"
#include "Translation.h"

#include "KochOrder.h"

namespace tonvera::cli {

namespace {

std::string Spaced(std::string_view signs)
{
    std::string text;
    for (const char sign : signs)
        text.append(text.empty() ? "" : " ").append(1, sign);
    return text;
}

} // namespace

std::string KochAdvice(std::optional<int> level, double accuracy, bool latin, Reader reader)
{
    const bool person = reader == Reader::Person;
    const auto said = [&](const char *english, std::initializer_list<std::string_view> values) {
        return Substituted(person ? _(english) : english, values);
    };
    // The Koch order is Windows-1251.
    const auto signs = [&](std::string_view order) {
        return person ? Windows1251ToTerminal(Spaced(order)) : Windows1251ToUtf8(Spaced(order));
    };
    const std::string_view order = KochOrder(latin);
    const int next = NextKochLevel(level, accuracy, latin);
    if (!level)
        return said(N_("start at Koch level {1} ({2})"),
                    {std::to_string(next), signs(order.substr(0, std::size_t(next)))});
    if (next > *level)
        return said(N_("move on to Koch level {1}, adding {2} ({3}% reached 90%)"),
                    {std::to_string(next), signs(order.substr(std::size_t(*level), 1)),
                     OneDecimal(accuracy)});
    if (accuracy >= kMoveOnAccuracy)
        return said(N_("every sign of the Koch order is learned; raise the speed"), {});
    return said(N_("stay at Koch level {1} until a lesson reaches 90% ({2}% now)"),
                {std::to_string(*level), OneDecimal(accuracy)});
}

} // namespace tonvera::cli
