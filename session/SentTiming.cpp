#include "SentTiming.h"

#include "SignTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tonvera {

namespace {

using decode::GapKind;

// Keying far longer than the text says nothing more of how it was sent,
// and memory stays bounded by the text (the alignment's by its square).
constexpr std::size_t kSpareTones = 64;
constexpr std::size_t kFewestSigns = 4;
// Tones of one kind in a sign are at most this far apart.
constexpr double kSameKind = 1.8;

// Whether a sign's tones were keyed as its pattern has them, by the sign's
// own lengths, so at whatever speed it was keyed: each dash longer than
// each dot, and tones of one kind alike.
bool KeyedAsSent(std::string_view pattern, std::span<const double> tones)
{
    double longestDot = 0, shortestDash = 1e300, longest = 0, shortest = 1e300;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        if (pattern[k] == '.')
            longestDot = std::max(longestDot, tones[k]);
        else
            shortestDash = std::min(shortestDash, tones[k]);
        longest = std::max(longest, tones[k]);
        shortest = std::min(shortest, tones[k]);
    }
    const bool mixed = longestDot > 0 && shortestDash < 1e300;
    return mixed ? longestDot < shortestDash : longest < kSameKind * shortest;
}

// The reader's own signs: their patterns, in order, tell each tone a dot
// or a dash at the speed the reader follows.
class PatternLog : public decode::ElementSink {
public:
    void Sign(std::string_view pattern, std::span<const double>, std::span<const double>) override
    {
        kinds.append(pattern);
    }
    void WordBreak() override {}
    void Gap(GapKind, double) override {}
    std::string kinds;
};

} // namespace

SentTiming::SentTiming(std::string_view sent, const decode::DecoderSettings &settings,
                       double sampleRate)
    : settings_(settings), sampleRate_(sampleRate)
{
    bool wordGap = false;
    const auto addSign = [&](std::string shown, std::string pattern) {
        if (pattern.empty())
            return;
        if (!elements_.empty())
            elements_.back().after = wordGap ? GapKind::Word : GapKind::Sign;
        wordGap = false;
        signs_.push_back({std::move(shown), pattern, elements_.size()});
        for (const char kind : pattern)
            elements_.push_back({kind, signs_.size() - 1, GapKind::Element});
    };
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const char c = sent[i];
        if (c == ' ' || c == '\n' || c == '\t') {
            wordGap = true;
        } else if (c == kProsignOpen) {
            std::string shown(1, c), pattern;
            std::size_t j = i + 1;
            for (; j < sent.size() && sent[j] != kProsignClose && j - i <= kMaxProsignLetters; ++j)
                pattern.append(FindPattern(sent[j], settings_.table));
            shown.append(sent.substr(i + 1, j - i - 1)).push_back(kProsignClose);
            addSign(shown, pattern);
            i = j;
        } else {
            addSign(std::string(1, c), std::string(FindPattern(c, settings_.table)));
        }
    }
    mostTones_ = elements_.size() + kSpareTones;
}

void SentTiming::Tone(double length)
{
    if (tones_.size() == mostTones_)
        return;
    if (pendingGap_ >= 0 && !tones_.empty())
        gaps_.push_back(pendingGap_);
    pendingGap_ = -1;
    tones_.push_back(length);
}

void SentTiming::Gap(double length)
{
    pendingGap_ = length;
}

std::string SentTiming::Kinds() const
{
    std::vector<double> lengths = tones_;
    lengths.insert(lengths.end(), gaps_.begin(), gaps_.end());
    // A dot and the gap between elements are the commonest short runs.
    const auto quarter = lengths.begin() + std::ptrdiff_t(lengths.size() / 4);
    std::nth_element(lengths.begin(), quarter, lengths.end());
    PatternLog log;
    decode::ElementReader reader(*quarter, *quarter, log);
    for (std::size_t i = 0; i < tones_.size(); ++i) {
        reader.Tone(tones_[i]);
        if (i < gaps_.size())
            reader.Gap(gaps_[i]);
    }
    reader.Flush();
    return log.kinds;
}

// The element each tone keyed stands for, or -1: one for one when as many
// were keyed as sent, else the alignment of least cost with the tones'
// kinds as the reader took them: a tone of the other kind costs 2, a run of
// tones added or of elements left out 2 and 1 a tone or element, so one
// sign left out (or keying stopped short) costs less than tones strewn
// over the text.
std::vector<long> SentTiming::Aligned() const
{
    const std::size_t n = tones_.size(), m = elements_.size();
    std::vector<long> element(n, -1);
    if (n == m) {
        for (std::size_t i = 0; i < n; ++i)
            element[i] = long(i);
        return element;
    }
    const std::string kinds = Kinds();
    // Costs stay far below kNever: at most 3 a tone and an element.
    constexpr int kOther = 2, kOpen = 2, kExtend = 1;
    constexpr std::uint16_t kNever = 60000;
    // Ending with the tone and the element matched, an element left out,
    // a tone added.
    enum State { Matched, Left, Added };
    using Costs = std::array<std::uint16_t, 3>;
    std::vector<Costs> cost((n + 1) * (m + 1), {kNever, kNever, kNever});
    const auto at = [&](std::size_t i, std::size_t j) -> Costs & { return cost[i * (m + 1) + j]; };
    const auto other = [&](std::size_t i, std::size_t j) {
        return kinds[i - 1] == elements_[j - 1].kind ? 0 : kOther;
    };
    // The cost of reaching state from before: a run of tones added or of
    // elements left out is opened from another state, extended in its own.
    const auto from = [](const Costs &before, State state, State to) {
        return int(before[state]) + (to != Matched && state != to ? kOpen : 0);
    };
    const auto cheapest = [&](const Costs &before, State to, int step) {
        return std::uint16_t(
            std::min({from(before, Matched, to), from(before, Left, to), from(before, Added, to)}) +
            step);
    };
    at(0, 0)[Matched] = 0;
    for (std::size_t i = 0; i <= n; ++i)
        for (std::size_t j = 0; j <= m; ++j) {
            Costs &here = at(i, j);
            if (i > 0 && j > 0)
                here[Matched] = cheapest(at(i - 1, j - 1), Matched, other(i, j));
            if (j > 0)
                here[Left] = cheapest(at(i, j - 1), Left, kExtend);
            if (i > 0)
                here[Added] = cheapest(at(i - 1, j), Added, kExtend);
        }
    const Costs &end = at(n, m);
    auto state = State(std::min_element(end.begin(), end.end()) - end.begin());
    for (std::size_t i = n, j = m; i > 0 || j > 0;) {
        const int here = at(i, j)[state];
        const State to = state;
        int step = kExtend;
        if (to == Matched) {
            element[i - 1] = long(j - 1);
            step = other(i, j);
        }
        if (to != Left)
            --i;
        if (to != Added)
            --j;
        const Costs &before = at(i, j);
        for (const State was : {to, Matched, Left, Added})
            if (from(before, was, to) + step == here) {
                state = was;
                break;
            }
    }
    return element;
}

SentTimingResult SentTiming::Result() const
{
    SentTimingResult result;
    if (tones_.empty() || elements_.empty())
        return result;
    const std::vector<long> element = Aligned();

    decode::TimingReport report(sampleRate_);
    struct Measured {
        std::string_view pattern;
        double start, length; // seconds from the first tone
    };
    std::vector<Measured> measured;
    std::vector<double> starts(tones_.size());
    for (std::size_t i = 1; i < tones_.size(); ++i)
        starts[i] = starts[i - 1] + (tones_[i - 1] + gaps_[i - 1]) / sampleRate_;

    // A sign counts when its elements were keyed one after another with
    // nothing between, and as sent.
    std::vector<long> toneOf(elements_.size(), -1);
    for (std::size_t i = 0; i < element.size(); ++i)
        if (element[i] >= 0)
            toneOf[std::size_t(element[i])] = long(i);
    for (const Sign &sign : signs_) {
        const long first = toneOf[sign.first];
        bool whole = first >= 0;
        for (std::size_t k = 1; whole && k < sign.pattern.size(); ++k)
            whole = toneOf[sign.first + k] == first + long(k);
        if (!whole)
            continue;
        const auto i = std::size_t(first), count = sign.pattern.size();
        const std::span<const double> tones(tones_.data() + i, count);
        if (!KeyedAsSent(sign.pattern, tones))
            continue;
        const std::span<const double> gaps(gaps_.data() + i, count - 1);
        report.Sign(sign.shown, sign.pattern, tones, gaps);
        double length = 0;
        for (const double t : tones)
            length += t;
        for (const double g : gaps)
            length += g;
        measured.push_back({sign.pattern, starts[i], length / sampleRate_});
    }
    // A gap is the text's gap where the tones on both sides stand for the
    // text's elements on both sides of it.
    for (std::size_t i = 0; i + 1 < element.size(); ++i) {
        if (element[i] < 0 || element[i + 1] != element[i] + 1)
            continue;
        const GapKind kind = elements_[std::size_t(element[i])].after;
        if (kind == GapKind::Sign)
            report.SignGap(gaps_[i]);
        else if (kind == GapKind::Word)
            report.WordGap(gaps_[i]);
    }
    result.timing = report.Summary();
    if (result.timing.signs == 0 || measured.size() < kFewestSigns)
        return result;

    // Each sign's speed with the ratio and weight measured, as in the
    // report's per-sign speeds; then the straight line through them in time.
    const double unit = 1.2 / result.timing.wpm;
    const double ratio = result.timing.ratio > 0 ? result.timing.ratio : 3;
    const double shift = result.timing.weight > 0 ? (2 * result.timing.weight - 1) * unit : 0;
    std::vector<double> speeds;
    double meanTime = 0, meanSpeed = 0;
    for (const Measured &sign : measured) {
        double units = double(sign.pattern.size()) - 1;
        for (const char kind : sign.pattern)
            units += kind == '.' ? 1 : ratio;
        speeds.push_back(1.2 * units / std::max(sign.length - shift, 1e-6));
        meanTime += sign.start;
        meanSpeed += speeds.back();
    }
    const double count = double(measured.size());
    meanTime /= count;
    meanSpeed /= count;
    double covariance = 0, variance = 0;
    for (std::size_t k = 0; k < measured.size(); ++k) {
        covariance += (measured[k].start - meanTime) * (speeds[k] - meanSpeed);
        variance += (measured[k].start - meanTime) * (measured[k].start - meanTime);
    }
    const double slope = variance > 0 ? covariance / variance : 0;
    double squares = 0;
    for (std::size_t k = 0; k < measured.size(); ++k) {
        const double off = speeds[k] - (meanSpeed + slope * (measured[k].start - meanTime));
        squares += off * off;
    }
    SpeedSteadiness &speed = result.speed;
    speed.signs = measured.size();
    speed.mean = meanSpeed;
    speed.first = meanSpeed + slope * (measured.front().start - meanTime);
    speed.last = meanSpeed + slope * (measured.back().start - meanTime);
    speed.wobble = std::sqrt(squares / count) / meanSpeed;
    return result;
}

SentTimingResult JudgedTiming(const SentTiming &sent, const decode::TimingSummary &read)
{
    SentTimingResult judged = sent.Result();
    if (judged.timing.signs == 0)
        judged.timing = read;
    return judged;
}

} // namespace tonvera
