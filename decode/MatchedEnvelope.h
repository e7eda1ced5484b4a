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
// ones.

#include <complex>
#include <cstddef>
#include <vector>

namespace tonvera::decode {

class MatchedEnvelope {
public:
    MatchedEnvelope(double sampleRate, std::size_t longestWindow);

    void SetFrequency(double hz);
    // The span of both sums together; recomputes them from the samples kept.
    void SetWindow(std::size_t samples);
    std::size_t Window() const { return first_.length + second_.length; }

    // The amplitude of the tone over the last Window() samples.
    double Next(float sample);

private:
    // A moving sum over the last length values, kept in a ring.
    struct MovingSum {
        std::vector<std::complex<double>> ring;
        std::size_t at = 0;
        std::size_t length = 1;
        std::complex<double> sum{0, 0};

        std::complex<double> Next(std::complex<double> value);
        void Resum();
    };

    double sampleRate_;
    std::complex<double> phasor_{1, 0};
    std::complex<double> step_{1, 0};
    MovingSum first_, second_;
};

} // namespace tonvera::decode
