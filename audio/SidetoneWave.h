#pragma once

// The key heard: a sine at the learner's pitch whose strength follows the
// key with raised-cosine edges, so it never clicks however short the
// element, and whose phase runs on across the gaps.

#include <cstdint>

namespace tonvera {

class SidetoneWave {
public:
    SidetoneWave(int sampleRate, double toneHz, double edgeSeconds = 0.005);

    void Key(bool down) { down_ = down; }
    std::int16_t Next();

private:
    double step_;     // of the phase, per sample
    double edgeStep_; // of the edge's progress, per sample
    double phase_ = 0;
    double edge_ = 0; // 0 silent, 1 full
    bool down_ = false;
};

} // namespace tonvera
