#pragma once

// A lesson is a row of groups, each followed by two blanks: random code
// groups, words, callsigns. A group source draws one group at a time; the
// lesson takes a number of them, or as many as fit in a length of sound at
// the speed it will be keyed at.

#include "CodeGroups.h"
#include "Keying.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tonvera {

// What follows every group: two blanks.
inline constexpr std::string_view kGroupSeparator = "  ";

// One group's signs, without its separator: text of its own, or a view of
// text its source keeps as long as the source lives (a word of a list, which
// may be far longer than a lesson and is not copied for each draw).
class DrawnGroup {
public:
    DrawnGroup(std::string text) : own_(std::move(text)) {}
    static DrawnGroup Kept(std::string_view text) { return DrawnGroup(text); }

    std::string_view Text() const { return kept_ ? *kept_ : std::string_view(own_); }
    operator std::string_view() const { return Text(); }

private:
    explicit DrawnGroup(std::string_view kept) : kept_(kept) {}

    std::string own_;
    std::optional<std::string_view> kept_;
};

using NextGroup = std::function<DrawnGroup(const RandomIndex &drawIndex)>;

// Signs in each group: one length, or a range drawn for each group.
struct GroupSize {
    int shortest = 5;
    int longest = 5;
};

// Groups of signs drawn evenly from signs. A group's length is drawn before
// its signs, and only when the size is a range, so a fixed size draws
// exactly as BuildCodeGroupsFrom does.
NextGroup RandomSignGroups(std::string signs, GroupSize size);

// The same, each sign drawn with its weight (see BuildWeightedGroups).
NextGroup WeightedSignGroups(std::string signs, std::vector<int> weights, GroupSize size);

// groups groups from next, each followed by two blanks.
std::string BuildGroups(const NextGroup &next, int groups, const RandomIndex &drawIndex);

// Groups from next while the text, keyed with settings (on a rising speed
// too), lasts at
// most seconds. A group that would pass it is cut to the signs that still
// fit (each group is keyed once, and no further than the time left), and
// groups are drawn and cut so until kTimedLessonTries in a row add
// nothing; where the spacing keys each blank as a pause (the classic one),
// blanks after the last group make up what is left, less than one blank.
// Each piece's sound is counted once, by keying it with the run's own keyer
// (on a rising speed, the keyer of its word's speed).
inline constexpr int kTimedLessonTries = 5;
std::string BuildTimedGroups(const NextGroup &next, double seconds, const KeyingSettings &settings,
                             const RandomIndex &drawIndex);

// The groups (words of a list) that fit whole, each with its separator, in
// a lesson of seconds keyed with settings; the others are left out. A group
// far longer costs only the time of the lesson to measure.
std::vector<std::string> GroupsThatFit(std::vector<std::string> groups, double seconds,
                                       const KeyingSettings &settings);

} // namespace tonvera
