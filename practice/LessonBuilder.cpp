#include "LessonBuilder.h"

#include "AdaptiveDraw.h"
#include "MorseKeyer.h"

#include <cmath>
#include <utility>

namespace tonvera {

namespace {

constexpr std::string_view kGroupSeparator = "  ";

int DrawSize(GroupSize size, const RandomIndex &drawIndex)
{
    if (size.longest <= size.shortest)
        return size.shortest;
    return size.shortest + drawIndex(size.longest - size.shortest + 1);
}

// The samples a group and its separator add to a lesson. Keyed after the
// groups before it, a group followed by a word break costs what it costs in
// the row: every gap before its first sign was paid by the group before it.
// (A group tried and cut short is measured after the whole one was tried;
// in the exact timing its length may then differ by a rounded sample.)
class GroupLength : private SegmentSink {
public:
    explicit GroupLength(const KeyingSettings &settings) : keyer_(settings) {}

    std::int64_t LeadIn()
    {
        samples_ = 0;
        keyer_.Start(*this);
        return samples_;
    }

    std::int64_t Of(std::string_view group)
    {
        samples_ = 0;
        for (const char c : group)
            keyer_.Key(c, *this);
        for (const char c : kGroupSeparator)
            keyer_.Key(c, *this);
        keyer_.Finish(*this);
        return samples_;
    }

private:
    void Tone(const KeyedTone &tone) override { samples_ += std::int64_t(tone.samples.size()); }
    void Pause(std::int64_t samples) override { samples_ += samples; }

    MorseKeyer keyer_;
    std::int64_t samples_ = 0;
};

} // namespace

NextGroup RandomSignGroups(std::string signs, GroupSize size)
{
    return [signs = std::move(signs), size](const RandomIndex &drawIndex) {
        const int length = DrawSize(size, drawIndex);
        std::string group = BuildCodeGroupsFrom(signs, 1, length, drawIndex);
        group.resize(group.size() - kGroupSeparator.size());
        return group;
    };
}

NextGroup WeightedSignGroups(std::string signs, std::vector<int> weights, GroupSize size)
{
    return [signs = std::move(signs), weights = std::move(weights),
            size](const RandomIndex &drawIndex) {
        const int length = DrawSize(size, drawIndex);
        std::string group = BuildWeightedGroups(signs, weights, 1, length, drawIndex);
        group.resize(group.size() - kGroupSeparator.size());
        return group;
    };
}

std::string BuildGroups(const NextGroup &next, int groups, const RandomIndex &drawIndex)
{
    std::string text;
    for (int group = 0; group < groups; ++group)
        text.append(next(drawIndex)).append(kGroupSeparator);
    return text;
}

std::string BuildTimedGroups(const NextGroup &next, double seconds, const KeyingSettings &settings,
                             const RandomIndex &drawIndex)
{
    GroupLength length(settings);
    const auto budget = std::int64_t(std::floor(seconds * settings.sampleRate));
    std::int64_t used = length.LeadIn();
    std::string text;
    for (;;) {
        std::string group = next(drawIndex);
        if (group.empty())
            return text; // a source with nothing to key would never fill the time
        std::int64_t cost = length.Of(group);
        if (used + cost <= budget) {
            text.append(group).append(kGroupSeparator);
            used += cost;
            continue;
        }
        while (!group.empty() && used + cost > budget) {
            group.pop_back();
            while (!group.empty() && group.back() == ' ')
                group.pop_back(); // a contact cut between its words
            cost = group.empty() ? 0 : length.Of(group);
        }
        if (!group.empty())
            text.append(group).append(kGroupSeparator);
        return text;
    }
}

} // namespace tonvera
