#pragma once

// The receiver's passband: the band-pass of the Audio EQ Cookbook (a
// constant 0 dB peak) centred on the wanted tone, its -3 dB points the
// bandwidth apart (their product the centre's square). The band's noise is shaped by it, and other
// stations reach the learner through it.

#include <complex>

namespace tonvera {

class ReceiverFilter {
public:
    ReceiverFilter(double centreHz, double bandwidthHz, int sampleRate);

    // |H| at hz: 1 at the centre, 1/sqrt(2) at the -3 dB points.
    double Gain(double hz) const { return std::abs(Response(hz)); }
    // The share of white noise's power over 0 to half the rate that passes
    // between lowHz and highHz.
    double PowerShare(double lowHz, double highHz) const;

    double b0, b2, a1, a2; // b1 is 0; a0 is 1

private:
    std::complex<double> Response(double hz) const;

    int sampleRate_;
};

} // namespace tonvera
