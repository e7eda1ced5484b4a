#include "SidetoneWave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tonvera {

namespace {

constexpr double kLevel = 0.5 * 32767;

} // namespace

SidetoneWave::SidetoneWave(int sampleRate, double toneHz, double edgeSeconds)
    : step_(2 * std::numbers::pi * toneHz / sampleRate),
      edgeStep_(1 / std::max(1.0, edgeSeconds * sampleRate))
{
}

std::int16_t SidetoneWave::Next()
{
    edge_ = std::clamp(edge_ + (down_ ? edgeStep_ : -edgeStep_), 0.0, 1.0);
    const double strength = 0.5 - 0.5 * std::cos(std::numbers::pi * edge_);
    const double sample = kLevel * strength * std::sin(phase_);
    phase_ = std::fmod(phase_ + step_, 2 * std::numbers::pi);
    return std::int16_t(std::lround(sample));
}

} // namespace tonvera
