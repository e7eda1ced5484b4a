#include "TimingReport.h"

#include <algorithm>
#include <cmath>

namespace tonvera::decode {

namespace {

constexpr std::size_t kStraying = 5;

struct Shape {
    double unit, ratio, shift; // seconds, dots, seconds
};

// A pattern's tones and gaps as a keyer with this shape would key them.
double Expected(char element, const Shape &shape)
{
    const double tone = element == '.' ? shape.unit : shape.ratio * shape.unit;
    return tone + shape.shift;
}

} // namespace

void TimingReport::Add(Mean &mean, double samples) const
{
    mean.sum += samples / sampleRate_;
    ++mean.count;
}

void TimingReport::Sign(std::string_view shown, std::string_view pattern,
                        std::span<const double> tones, std::span<const double> gaps)
{
    const std::size_t inner = std::min(gaps.size(), tones.size() > 0 ? tones.size() - 1 : 0);
    double length = 0;
    for (std::size_t i = 0; i < tones.size() && i < pattern.size(); ++i) {
        Add(pattern[i] == '.' ? dots_ : dashes_, tones[i]);
        length += tones[i] / sampleRate_;
    }
    for (std::size_t i = 0; i < inner; ++i) {
        Add(gaps_, gaps[i]);
        length += gaps[i] / sampleRate_;
    }
    PerSign &sign = bySign_[std::string(shown)];
    sign.pattern = pattern;
    sign.length.sum += length;
    ++sign.length.count;

    // The sign's own rhythm against the shape heard so far, at its own speed.
    const double dot = dots_.Value() > 0 ? dots_.Value() : dashes_.Value() / 3;
    const double gap = gaps_.Value() > 0 ? gaps_.Value() : dot;
    const double unit = 0.5 * (dot + gap);
    if (unit <= 0)
        return;
    const double ratio =
        dashes_.count > 0 && dots_.count > 0 ? 1 + (dashes_.Value() - dots_.Value()) / unit : 3;
    const Shape shape{unit, ratio, 0.5 * (dot - gap)};
    double expected = 0;
    for (std::size_t i = 0; i < tones.size() && i < pattern.size(); ++i)
        expected += Expected(pattern[i], shape);
    expected += double(inner) * (unit - shape.shift);
    const double scale = length / expected;
    double squares = 0;
    for (std::size_t i = 0; i < tones.size() && i < pattern.size(); ++i) {
        const double error = tones[i] / sampleRate_ - scale * Expected(pattern[i], shape);
        squares += error * error;
    }
    for (std::size_t i = 0; i < inner; ++i) {
        const double error = gaps[i] / sampleRate_ - scale * (unit - shape.shift);
        squares += error * error;
    }
    const double count = double(std::min(tones.size(), pattern.size()) + inner);
    sign.stray.sum += std::sqrt(squares / count) / (scale * unit);
    ++sign.stray.count;
}

TimingSummary TimingReport::Summary() const
{
    TimingSummary summary;
    const double dot = dots_.Value();
    const double gap = gaps_.Value();
    // Without dots (a text of dashes only) the dash stands in at 3 units.
    const double unit = dot > 0 && gap > 0 ? 0.5 * (dot + gap)
                        : dot > 0          ? dot
                                           : dashes_.Value() / 3;
    if (unit <= 0)
        return summary;
    summary.wpm = 1.2 / unit;
    summary.ratio = dots_.count > 0 && dashes_.count > 0 && gaps_.count > 0
                        ? 1 + (dashes_.Value() - dot) / unit
                        : 0;
    summary.weight = dot > 0 && gap > 0 ? dot / (dot + gap) : 0;
    summary.elementSpacing = gap / unit;
    summary.signSpacing = signGaps_.Value() / unit;
    summary.wordSpacing = wordGaps_.Value() / unit;
    const double ratio = summary.ratio > 0 ? summary.ratio : 3;
    const double shift = summary.weight > 0 ? 0.5 * (dot - gap) : 0;
    for (const auto &[shown, sign] : bySign_) {
        summary.signs += sign.length.count;
        double units = 0;
        for (const char element : sign.pattern)
            units += element == '.' ? 1 : ratio;
        units += double(sign.pattern.size()) - 1;
        const double signUnit = (sign.length.Value() - shift) / units;
        summary.bySign.push_back(
            {shown, sign.length.count, signUnit > 0 ? 1.2 / signUnit : 0, sign.stray.Value()});
    }
    summary.straying = summary.bySign;
    std::sort(summary.straying.begin(), summary.straying.end(),
              [](const TimingSign &a, const TimingSign &b) { return a.stray > b.stray; });
    summary.straying.resize(std::min(summary.straying.size(), kStraying));
    return summary;
}

} // namespace tonvera::decode
