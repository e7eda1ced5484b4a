#pragma once

// The tone's envelope through a filter matched to a keyed element: the
// sound is mixed down by the tone's frequency and summed over a moving
// window of about a dot, whose magnitude is the tone's amplitude. A window
// of length M passes some 1/M Hz, so the longer the dot the less noise
// gets through. A second, shorter moving sum after the first rounds the
// filter's shoulders, so a station a little off the tone leaks through far
// less than through a single one. An edge becomes a ramp as long as both
// sums together, symmetric about its middle, so both ends of a tone cross
// any level equally late and lengths measured at half height are the keyed
// ones. The sound is summed a step of samples at a time, and both moving
// sums run over the steps' sums: a level every step, the first sum's the
// same as over single samples, at a small share of the cost.

#include <complex>
#include <cstddef>
#include <span>
#include <vector>

namespace tonvera::decode {

class MatchedEnvelope {
public:
    MatchedEnvelope(double sampleRate, std::size_t longestWindow);

    void SetFrequency(double hz);
    // The samples summed into each level; another starts afresh, with
    // nothing heard.
    void SetStep(std::size_t samples);
    std::size_t Step() const { return step_; }
    // The span of both sums together, the nearest whole steps allow;
    // recomputes them from the steps kept.
    void SetWindow(std::size_t samples);
    // The second sum adds the first's every step: a step short of both.
    std::size_t Window() const { return (first_.length + second_.length - 1) * step_ + 1; }

    // The amplitude of the tone over the last Window() samples, once the
    // next Step() samples are added.
    double Next(std::span<const float> step);

private:
    // A moving sum over the last length values, kept in a ring.
    struct MovingSum {
        std::vector<std::complex<double>> ring;
        std::size_t at = 0;
        std::size_t length = 1;
        std::complex<double> sum{0, 0};

        std::complex<double> Next(std::complex<double> value);
        void Resum();
        void Clear();
    };

    double sampleRate_;
    double hz_ = 0;
    std::size_t step_ = 1;
    // The mixing tone over one step, from its start, and how far it turns
    // over a whole step.
    std::vector<float> cos_, sin_;
    std::complex<double> phasor_{1, 0}; // at the next step's start
    std::complex<double> turn_{1, 0};
    MovingSum first_, second_;
    double scale_ = 1; // from both sums to the amplitude
};

} // namespace tonvera::decode
