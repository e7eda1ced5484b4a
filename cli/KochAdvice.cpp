#include "KochAdvice.h"

#include "CopyReport.h"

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

std::string KochAdvice(std::optional<int> level, double accuracy, bool latin)
{
    const std::string_view order = KochOrder(latin);
    const int next = NextKochLevel(level, accuracy, latin);
    if (!level)
        return "start at Koch level " + std::to_string(next) + " (" +
               Spaced(order.substr(0, std::size_t(next))) + ")";
    if (next > *level)
        return "move on to Koch level " + std::to_string(next) + ", adding " +
               Spaced(order.substr(std::size_t(*level), 1)) + " (" + OneDecimal(accuracy) +
               "% reached 90%)";
    if (accuracy >= kMoveOnAccuracy)
        return "every sign of the Koch order is learned; raise the speed";
    return "stay at Koch level " + std::to_string(*level) + " until a lesson reaches 90% (" +
           OneDecimal(accuracy) + "% now)";
}

} // namespace tonvera::cli
