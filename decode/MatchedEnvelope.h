#pragma once

// The tone's envelope through a filter matched to a keyed element: the
// sound is mixed down by the tone's frequency and summed over a moving
// window of about a dot, whose magnitude is the tone's amplitude. A window
// of length M passes some 1/M Hz, so the longer the dot the less noise
// gets through; an edge becomes a ramp of M samples, crossing half height
// M/2 after the keying did, at both ends of a tone alike, so lengths
// measured at half height are the keyed ones.

#include <complex>
#include <cstddef>
#include <vector>

namespace tonvera::decode {

class MatchedEnvelope {
public:
    MatchedEnvelope(double sampleRate, std::size_t longestWindow);

    void SetFrequency(double hz);
    // Recomputes the sum over the new window from the samples kept.
    void SetWindow(std::size_t samples);
    std::size_t Window() const { return window_; }

    // The amplitude of the tone over the last Window() samples.
    double Next(float sample);

private:
    void Resum();

    double sampleRate_;
    std::complex<double> phasor_{1, 0};
    std::complex<double> step_{1, 0};
    std::vector<std::complex<double>> mixed_; // a ring of the last samples
    std::size_t at_ = 0;
    std::size_t window_ = 1;
    std::complex<double> sum_{0, 0};
};

} // namespace tonvera::decode
