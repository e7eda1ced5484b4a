#include "KeyingSlicer.h"

#include <algorithm>

namespace tonvera::decode {

namespace {

constexpr double kLearning = 0.4; // share of a run's level in the one followed

} // namespace

KeyingSlicer::KeyingSlicer(double signal, double floor, double shortest, double window)
    : signal_(signal), floor_(floor), shortest_(shortest), window_(window)
{
}

std::optional<KeyRun> KeyingSlicer::Next(double envelope, std::int64_t n)
{
    const double t = double(n);
    const double middle = 0.5 * (signal_ + floor_);
    const double margin = kHysteresis * (signal_ - floor_);
    const double level = mark_ ? middle - margin : middle + margin;
    const bool across = mark_ ? envelope < level : envelope > level;
    std::optional<KeyRun> ended;
    if (!across) {
        crossing_.reset();
    } else {
        if (!crossing_) {
            const double step = envelope - previous_;
            const double part = step != 0 ? std::clamp((level - previous_) / step, 0.0, 1.0) : 1.0;
            crossing_ = t - 1 + part;
        }
        if (t - *crossing_ >= shortest_) {
            ended = KeyRun{mark_, start_, *crossing_ - start_};
            Learn(levelCount_ > 0 ? levelSum_ / double(levelCount_) : levelMax_, mark_);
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
    recent_.push_back(envelope);
    const auto delay = std::size_t(kEdgeDelay * window_) + 1;
    while (recent_.size() > delay)
        recent_.pop_front();
    const double read = t - double(recent_.size() - 1);
    if (!crossing_ && recent_.size() == delay && read >= start_ + (1 - kEdgeDelay) * window_) {
        levelSum_ += recent_.front();
        ++levelCount_;
    }
    levelMax_ = mark_ ? std::max(levelMax_, envelope) : levelMax_;
    previous_ = envelope;
    return ended;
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
