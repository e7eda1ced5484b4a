#include "SpeedLadder.h"

#include <algorithm>

namespace tonvera {

SpeedLadder::SpeedLadder(int startWpm, int stepWpm) : step_(std::max(1, stepWpm))
{
    Set(startWpm);
}

void SpeedLadder::Set(int wpm)
{
    wpm_ = std::clamp(wpm, kSlowestDrillWpm, kFastestDrillWpm);
    fastest_ = std::max(fastest_, wpm_);
}

void SpeedLadder::Right()
{
    Set(wpm_ + step_);
}

void SpeedLadder::Wrong()
{
    Set(wpm_ - step_);
}

} // namespace tonvera
