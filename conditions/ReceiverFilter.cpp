#include "ReceiverFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tonvera {

ReceiverFilter::ReceiverFilter(double centreHz, double bandwidthHz, int sampleRate)
    : sampleRate_(sampleRate)
{
    const double w0 = 2 * std::numbers::pi * centreHz / sampleRate;
    const double q = centreHz / bandwidthHz;
    const double alpha = std::sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2 * std::cos(w0) / a0;
    a2 = (1 - alpha) / a0;
}

std::complex<double> ReceiverFilter::Response(double hz) const
{
    const std::complex<double> z = std::polar(1.0, -2 * std::numbers::pi * hz / sampleRate_);
    return (b0 + b2 * z * z) / (1.0 + a1 * z + a2 * z * z);
}

// Unit white noise spreads its power evenly over 0 to sampleRate / 2; the
// filter passes |H(f)|^2 of each part. A band reaching past 0 Hz or half
// the rate holds only what lies within them: beyond, |H| mirrors the part
// inside and would count twice.
double ReceiverFilter::PowerShare(double lowHz, double highHz) const
{
    constexpr int kSteps = 4000;
    const double nyquist = sampleRate_ / 2.0;
    lowHz = std::max(0.0, lowHz);
    highHz = std::min(nyquist, highHz);
    const double step = (highHz - lowHz) / kSteps;
    double passed = 0;
    for (int i = 0; i < kSteps; ++i)
        passed += std::norm(Response(lowHz + (i + 0.5) * step)) * step;
    return passed / nyquist;
}

} // namespace tonvera
