#include "KeyingSlicer.h"

#include <algorithm>

namespace tonvera::decode {

namespace {

constexpr double kLearning = 0.4; // share of a run's level in the one followed
// A level in a gap this far above the gaps' and no weaker than this share
// of the tone's is the tone faded below the threshold (not noise, nor a
// station beside it leaking through); the tone's level falls to it over
// this many of the shortest runs.
constexpr double kFadedOverFloor = 3;
constexpr double kFadedOfTone = 0.2;
constexpr double kFadeRuns = 5;

} // namespace

KeyingSlicer::KeyingSlicer(double signal, double floor, double shortest, double window)
    : signal_(signal), floor_(floor), shortest_(shortest), window_(window)
{
}

std::optional<KeyRun> KeyingSlicer::Next(double envelope, double t)
{
    const double previousT = previousT_.value_or(t - 1);
    const double step = t - previousT;
    history_.push_back({t, envelope});
    while (history_.size() > 2 && t - history_.front().t > 3 * window_ + shortest_ + 1)
        history_.pop_front();
    if (riseDue_ && t >= *riseDue_) {
        rise_ = history_;
        riseDue_.reset();
    }
    std::optional<KeyRun> ended;
    ended.swap(pending_);
    const double middle = 0.5 * (signal_ + floor_);
    const double margin = kHysteresis * (signal_ - floor_);
    const double level = mark_ ? middle - margin : middle + margin;
    const bool across = mark_ ? envelope < level : envelope > level;
    if (!across) {
        crossing_.reset();
    } else {
        if (!crossing_) {
            const double rise = envelope - previous_;
            const double part = rise != 0 ? std::clamp((level - previous_) / rise, 0.0, 1.0) : 1.0;
            crossing_ = previousT + part * step;
        }
        if (t - *crossing_ >= shortest_) {
            const double runLevel = levelCount_ > 0 ? levelSum_ / double(levelCount_) : levelMax_;
            if (mark_) {
                // The tone's edges where it crossed half its own level.
                const double half = floor_ + 0.5 * (runLevel - floor_);
                if (riseDue_) { // ended before its rise was taken
                    rise_ = history_;
                    riseDue_.reset();
                }
                const double start = LastCrossing(rise_, half, true).value_or(start_);
                double end = LastCrossing(history_, half, false).value_or(*crossing_);
                end = std::max(end, start + 1);
                ended = KeyRun{false, gapStart_, std::max(1.0, start - gapStart_)};
                pending_ = KeyRun{true, start, end - start};
                gapStart_ = end;
            } else {
                riseDue_ = t + window_ + 1;
            }
            Learn(runLevel, mark_);
            mark_ = !mark_;
            start_ = *crossing_;
            crossing_.reset();
            levelSum_ = 0;
            levelCount_ = 0;
            levelMax_ = 0;
        }
    }
    // A run's level is read where the window lies wholly inside it: from a
    // window after its keyed start (which the crossing follows by
    // kEdgeDelay windows) to its keyed end, which is only known a delay
    // later, so the envelope is read that delay late.
    recent_.push_back({t, envelope});
    const double delay = kEdgeDelay * window_;
    while (recent_.size() > 1 && t - recent_.front().t > delay)
        recent_.pop_front();
    const Point read = recent_.front();
    if (!crossing_ && t - read.t > delay - step && read.t >= start_ + (1 - kEdgeDelay) * window_) {
        levelSum_ += read.envelope;
        ++levelCount_;
    }
    levelMax_ = mark_ ? std::max(levelMax_, envelope) : levelMax_;
    // Past the edge's ramp, a level that holds up in a gap is a faded tone.
    if (!mark_ && !crossing_ && t - start_ > window_ && envelope > kFadedOverFloor * floor_ &&
        envelope > kFadedOfTone * signal_)
        signal_ = std::max(envelope, signal_ * std::max(0.0, 1 - step / (kFadeRuns * shortest_)));
    previous_ = envelope;
    previousT_ = t;
    return ended;
}

std::optional<double> KeyingSlicer::LastCrossing(const std::deque<Point> &points, double level,
                                                 bool rising)
{
    for (std::size_t i = points.size(); i-- > 1;) {
        const Point before = points[i - 1], after = points[i];
        if (rising ? (before.envelope < level && after.envelope >= level)
                   : (before.envelope >= level && after.envelope < level))
            return before.t + (level - before.envelope) / (after.envelope - before.envelope) *
                                  (after.t - before.t);
    }
    return std::nullopt;
}

void KeyingSlicer::Learn(double level, bool mark)
{
    if (mark)
        signal_ += kLearning * (level - signal_);
    else if (levelCount_ > 0)
        floor_ += kLearning * (level - floor_);
    // The tone's level is kept clear of the gaps', so the threshold
    // between them stays meaningful.
    signal_ = std::max(signal_, 2 * floor_ + 1e-6);
}

} // namespace tonvera::decode
