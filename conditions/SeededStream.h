#pragma once

// One random stream per condition: each generator's stream is the
// Mersenne Twister (whose sequence the C++ standard fixes) seeded from the
// run's seed and the generator's own number, so the same seed gives the
// same sound, and one condition's draws never shift another's.

#include <cstdint>
#include <random>

namespace tonvera {

class SeededStream {
public:
    SeededStream(std::uint64_t seed, std::uint64_t stream)
        : engine_(seed ^ (0x9E3779B97F4A7C15ull * (stream + 1)))
    {
    }

    // Uniform in [0, 1).
    double Uniform() { return double(engine_() >> 11) * 0x1.0p-53; }
    double Uniform(double low, double high) { return low + (high - low) * Uniform(); }
    int Index(int n) { return int(Uniform() * n); }

private:
    std::mt19937_64 engine_;
};

} // namespace tonvera
