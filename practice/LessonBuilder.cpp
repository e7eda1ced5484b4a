/*
 * Turns sign sets into closures that draw one bare group per call, and joins such groups into a
 * lesson; the separator is stripped in the closure and put back by BuildGroups, so each source is
 * handled alike.
 */
#include "LessonBuilder.h"

#include "AdaptiveDraw.h"

#include <utility>

namespace tonvera {

namespace {

int DrawSize(GroupSize size, const RandomIndex &drawIndex)
{
    if (size.longest <= size.shortest)
        return size.shortest;
    // The bound is exclusive, hence the + 1: for 3 to 6, drawIndex(4) gives 0 to 3.
    return size.shortest + drawIndex(size.longest - size.shortest + 1);
}

// A drawn group without its separator; from no signs, nothing.
std::string WithoutSeparator(std::string group)
{
    // An empty group must skip the resize, whose size would wrap below zero.
    if (group.ends_with(kGroupSeparator))
        group.resize(group.size() - kGroupSeparator.size());
    return group;
}

} // namespace

NextGroup RandomSignGroups(std::string signs, GroupSize size)
{
    // The closure owns its signs, so it may outlive this call.
    return [signs = std::move(signs), size](const RandomIndex &drawIndex) {
        const int length = DrawSize(size, drawIndex);
        return WithoutSeparator(BuildCodeGroupsFrom(signs, 1, length, drawIndex));
    };
}

NextGroup WeightedSignGroups(std::string signs, std::vector<int> weights, GroupSize size)
{
    return [signs = std::move(signs), weights = std::move(weights),
            size](const RandomIndex &drawIndex) {
        const int length = DrawSize(size, drawIndex);
        return WithoutSeparator(BuildWeightedGroups(signs, weights, 1, length, drawIndex));
    };
}

std::string BuildGroups(const NextGroup &next, int groups, const RandomIndex &drawIndex)
{
    std::string text;
    for (int group = 0; group < groups; ++group)
        text.append(next(drawIndex)).append(kGroupSeparator);
    return text;
}

} // namespace tonvera
