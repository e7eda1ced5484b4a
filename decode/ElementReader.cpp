#include "ElementReader.h"

#include "SpeedEstimate.h"

#include <algorithm>
#include <cmath>

namespace tonvera::decode {

namespace {

constexpr double kLearning = 0.12;
// More elements than this cannot be a sign: noise taken for keying; the
// sign is given as unknown rather than grown without bound.
constexpr std::size_t kLongestSign = 12;
// Tones heard before the speed is judged.
constexpr std::size_t kTonesToJudge = 16;
// Tones in a row of one kind that no text keys as signs of one element or
// of more than any sign has: a dot or a dash misread.
constexpr std::size_t kOneKindAtMost = 16;
// The most elements of one kind in a sign (5 and 0).
constexpr std::size_t kLongestOneKindSign = 5;
// The dash-to-dot ratio (in units, whatever the weight) senders keep.
constexpr double kLeastRatio = 2;
constexpr double kMostRatio = 4.5;
constexpr std::size_t kLongGapsHeld = 32;

double Middle(double a, double b)
{
    return std::sqrt(a * b);
}

} // namespace

// The standard shape around the first guesses: with a unit u of half a dot
// and its gap, a dash is 2u longer than a dot and the gaps between signs
// and words 2u and 6u longer than the one between elements.
ElementReader::ElementReader(double dot, double gap, ElementSink &sink)
    : sink_(sink), dot_(dot), dash_(dot + (dot + gap)), gap_(gap), signGap_(gap + (dot + gap)),
      wordGap_(gap + 3 * (dot + gap))
{
}

void ElementReader::SetLongGaps(double sign, double word)
{
    signGap_ = sign;
    wordGap_ = word;
}

void ElementReader::SetSignGapShare(double share)
{
    signShare_ = share;
    signFromGaps_ = {};
}

double ElementReader::SignGapFrom()
{
    // Asked every few samples of a gap; the estimates change once a run.
    if (gap_ != signFromGaps_[0] || signGap_ != signFromGaps_[1]) {
        signFromGaps_ = {gap_, signGap_};
        signFrom_ = gap_ * std::pow(signGap_ / gap_, signShare_);
    }
    return signFrom_;
}

void ElementReader::SetUnitRange(double shortest, double longest)
{
    shortestUnit_ = shortest;
    longestUnit_ = longest;
    KeepUnitInRange();
}

void ElementReader::KeepUnitInRange()
{
    const double unit = Unit();
    const double scale = std::clamp(unit, shortestUnit_, longestUnit_) / unit;
    for (double *estimate : {&dot_, &dash_, &gap_, &signGap_, &wordGap_})
        *estimate *= scale;
}

void ElementReader::Learn(double &estimate, double length)
{
    estimate += kLearning * (length - estimate);
    KeepUnitInRange();
}

void ElementReader::LearnLongGap(double length)
{
    longGaps_.push_back(length);
    if (longGaps_.size() > kLongGapsHeld)
        longGaps_.pop_front();
    if (const auto split = SplitLongGaps({longGaps_.begin(), longGaps_.end()}, gap_)) {
        signGap_ = split->sign;
        wordGap_ = split->word;
    }
}

bool ElementReader::SpeedContradicted()
{
    if (tonesHeard_ < kTonesToJudge)
        return false;
    tonesHeard_ = 0;
    const double ratio = 1 + (dash_ - dot_) / Unit();
    return ratio < kLeastRatio || ratio > kMostRatio ||
           (sameKind_ >= kOneKindAtMost && !sameKindSign_);
}

void ElementReader::Tone(double length)
{
    if (pendingGap_ >= 0) {
        const double gap = pendingGap_;
        pendingGap_ = -1;
        switch (gapKind_) {
        case GapKind::Element:
            gaps_.push_back(gap);
            Learn(gap_, gap);
            break;
        case GapKind::Sign:
            Learn(signGap_, gap);
            LearnLongGap(gap);
            sink_.Gap(GapKind::Sign, gap);
            break;
        case GapKind::Word:
            // A pause far longer than a word gap says nothing of the spacing.
            if (gap < 3 * wordGap_) {
                Learn(wordGap_, gap);
                LearnLongGap(gap);
            }
            sink_.Gap(GapKind::Word, gap);
            break;
        }
    }
    gapKind_ = GapKind::Element;
    heardTone_ = true;
    const bool dot = length < Middle(dot_, dash_);
    if (dot != lastDot_)
        sameKindSign_ = false;
    sameKind_ = dot == lastDot_ ? sameKind_ + 1 : 1;
    lastDot_ = dot;
    ++tonesHeard_;
    Learn(dot ? dot_ : dash_, length);
    // Keep the estimates in order, whatever noise was taken for them.
    dash_ = std::max(dash_, 1.5 * dot_);
    if (pattern_.size() == kLongestSign)
        GiveSign();
    pattern_ += dot ? '.' : '-';
    tones_.push_back(length);
}

void ElementReader::Gap(double length)
{
    if (!heardTone_)
        return;
    GapSoFar(length);
    pendingGap_ = length;
}

void ElementReader::GapSoFar(double length)
{

    if (!heardTone_)
        return;
    signGap_ = std::max(signGap_, 1.8 * gap_);
    wordGap_ = std::max(wordGap_, 1.6 * signGap_);
    if (gapKind_ == GapKind::Element && length > SignGapFrom()) {
        gapKind_ = GapKind::Sign;
        GiveSign();
    }
    if (gapKind_ == GapKind::Sign && length > Middle(signGap_, wordGap_)) {
        gapKind_ = GapKind::Word;
        sink_.WordBreak();
    }
}

void ElementReader::Flush()
{
    if (!pattern_.empty())
        GiveSign();
}

void ElementReader::GiveSign()
{
    const char kind = lastDot_ ? '.' : '-';
    if (pattern_.size() >= 2 && pattern_.size() <= kLongestOneKindSign &&
        pattern_.find_first_not_of(kind) == std::string::npos)
        sameKindSign_ = true;
    sink_.Sign(pattern_, tones_, gaps_);
    pattern_.clear();
    tones_.clear();
    gaps_.clear();
}

} // namespace tonvera::decode
