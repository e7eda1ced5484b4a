#pragma once

// The speed of a drill that follows the learner: up a step after a right
// answer, down a step after a wrong one, never past its bounds.

namespace tonvera {

inline constexpr int kSlowestDrillWpm = 5;
inline constexpr int kFastestDrillWpm = 60;

class SpeedLadder {
public:
    // startWpm is brought within the bounds; stepWpm is at least 1.
    SpeedLadder(int startWpm, int stepWpm);

    int Wpm() const { return wpm_; }
    int Fastest() const { return fastest_; } // the fastest speed reached
    void Right();
    void Wrong();

private:
    void Set(int wpm);

    int step_;
    int wpm_ = 0;
    int fastest_ = 0;
};

} // namespace tonvera
