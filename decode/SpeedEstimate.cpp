#include "SpeedEstimate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tonvera::decode {

namespace {

// Gaps of one kind this many element gaps long are Farnsworth timing's
// between signs: a standard word gap is 6 or 7.
constexpr double kFarnsworthGaps = 10;

struct Split {
    double shortMedian;
    double longMedian;
    bool twoGroups;
};

// A dash is 3 dots; a hand's spread keeps it above 1.8.
// Sorted lengths split in two at the point of least spread within
// (Otsu's method on their logarithms).
Split SplitInTwo(std::vector<double> lengths, double apart)
{
    std::sort(lengths.begin(), lengths.end());
    const std::size_t n = lengths.size();
    std::vector<double> logs(n);
    std::transform(lengths.begin(), lengths.end(), logs.begin(),
                   [](double length) { return std::log(length); });
    double total = 0;
    for (const double value : logs)
        total += value;
    double best = -1;
    std::size_t cut = 0;
    double below = 0;
    for (std::size_t i = 1; i < n; ++i) {
        below += logs[i - 1];
        const double a = double(i), b = double(n - i);
        const double difference = below / a - (total - below) / b;
        const double between = a * b * difference * difference;
        if (between > best) {
            best = between;
            cut = i;
        }
    }
    if (cut == 0)
        return {lengths[n / 2], lengths[n / 2], false};
    const double shortMedian = lengths[cut / 2];
    const double longMedian = lengths[cut + (n - cut) / 2];
    return {shortMedian, longMedian, longMedian > apart * shortMedian};
}

} // namespace

std::optional<double> EstimateDot(std::span<const KeyRun> runs, std::size_t minimumMarks)
{
    std::vector<double> marks, spaces;
    // The first and last runs may be cut off by the stretch's ends.
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        (runs[i].mark ? marks : spaces).push_back(runs[i].length);
    if (marks.size() < std::max<std::size_t>(minimumMarks, 1))
        return std::nullopt;
    const Split tones = SplitInTwo(marks, 1.8);
    if (tones.twoGroups)
        return tones.shortMedian;
    if (spaces.empty())
        return tones.shortMedian;
    const Split gaps = SplitInTwo(spaces, 1.8);
    // All tones one kind: dots when about as long as the shortest gaps.
    return tones.shortMedian < 2 * gaps.shortMedian ? tones.shortMedian : gaps.shortMedian;
}

bool DotsAndDashes(std::span<const KeyRun> runs)
{
    std::vector<double> marks;
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        if (runs[i].mark)
            marks.push_back(runs[i].length);
    return marks.size() >= 2 && SplitInTwo(marks, 1.8).twoGroups;
}

double TimingMisfit(std::span<const KeyRun> runs, double dot, double gap)
{
    const double unit = 0.5 * (dot + gap);
    const auto off = [](double length, double from) { return std::abs(std::log(length / from)); };
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        const double length = runs[i].length;
        if (runs[i].mark)
            sum += std::min(off(length, dot), off(length, dot + 2 * unit));
        else if (length < gap + 6 * unit)
            sum += std::min(
                {off(length, gap), off(length, gap + 2 * unit), off(length, gap + 6 * unit)});
        ++count;
    }
    return count > 0 ? sum / double(count) : 1e9;
}

double SignMisfit(std::span<const double> tones, std::span<const double> gaps, double dot,
                  double dash, double gap)
{
    double sum = 0;
    for (const double tone : tones)
        sum += std::min(std::abs(std::log(tone / dot)), std::abs(std::log(tone / dash)));
    for (const double inner : gaps)
        sum += std::abs(std::log(inner / gap));
    const std::size_t count = tones.size() + gaps.size();
    return count > 0 ? sum / double(count) : 0;
}

double EstimateElementGap(std::span<const KeyRun> runs, double dot)
{
    std::vector<double> gaps;
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        if (!runs[i].mark && runs[i].length > 0.4 * dot && runs[i].length < 2.2 * dot)
            gaps.push_back(runs[i].length);
    if (gaps.empty())
        return dot;
    std::nth_element(gaps.begin(), gaps.begin() + std::ptrdiff_t(gaps.size() / 2), gaps.end());
    return gaps[gaps.size() / 2];
}

std::optional<LongGaps> EstimateLongGaps(std::span<const KeyRun> runs, double elementGap)
{
    std::vector<double> gaps;
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        if (!runs[i].mark && runs[i].length > 2 * elementGap)
            gaps.push_back(runs[i].length);
    return SplitLongGaps(std::move(gaps), elementGap);
}

std::optional<LongGaps> SplitLongGaps(std::vector<double> gaps, double elementGap)
{
    if (gaps.empty())
        return std::nullopt;
    // A word gap is 7 units to a sign gap's 3, and Farnsworth timing
    // stretches both alike.
    const Split split = SplitInTwo(std::move(gaps), 1.6);
    if (split.twoGroups)
        return LongGaps{split.shortMedian, split.longMedian};
    if (split.shortMedian > kFarnsworthGaps * elementGap)
        return LongGaps{split.shortMedian, 7.0 / 3 * split.shortMedian};
    return std::nullopt;
}

} // namespace tonvera::decode
