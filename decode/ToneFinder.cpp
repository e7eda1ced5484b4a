#include "ToneFinder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tonvera::decode {

namespace {

// The lowest rate that holds the highest tone, as few samples as may be.
constexpr double kAnalysisRate = 8000;
constexpr double kBlockS = 0.1;
constexpr double kSmoothing = 0.15;  // share of each new block in the average
constexpr std::size_t kEdgeBins = 2; // beyond the range, for the interpolation
constexpr std::size_t kNeighbourhood = 30;
constexpr std::size_t kPeakWidth = 4;
constexpr double kStandOut = 8;    // peak power over its neighbourhood's mean
constexpr double kQuietest = 1e-8; // amplitude squared; below it is silence
constexpr std::size_t kBlocksToFind = 3;
constexpr std::size_t kFollowReach = 3;
constexpr double kChallenge = 4;
constexpr std::size_t kBlocksToChange = 20;
// Once a tone is found, the whole bank runs in one block of this many; the
// others run only the bins about the tone, which is all they follow. While
// the tone is keyed no other is taken, and the bank only tells the noise's
// level, which changes slowly: it runs far less often.
constexpr std::size_t kWholeBankEvery = 10;
constexpr std::size_t kWholeBankWhileKeyed = 100;
// Samples summed into a group, when only the bins about the tone run.
constexpr std::size_t kGroup = 16;
constexpr std::size_t kAboutReach = kFollowReach + 1; // those followed, and one each side

} // namespace

ToneFinder::ToneFinder(double sampleRate)
    : decimation_(std::max<std::size_t>(1, std::size_t(sampleRate / kAnalysisRate)))
{
    const double rate = sampleRate / double(decimation_);
    average_ = 1 / double(decimation_);
    const auto length = std::size_t(std::lround(rate * kBlockS));
    binHz_ = rate / double(length);
    firstBin_ = std::size_t(std::floor(kLowestToneHz / binHz_)) - kEdgeBins;
    // Below the analysis's Nyquist frequency: a sound sampled too slowly
    // for any tone of the range gets no bank and never shows a tone.
    const double highest = std::min(kHighestToneHz, 0.45 * rate);
    if (highest <= kLowestToneHz)
        return;
    const auto lastBin = std::size_t(std::ceil(highest / binHz_)) + kEdgeBins;
    window_.resize(length);
    for (std::size_t i = 0; i < length; ++i)
        window_[i] = float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(length)));
    const std::size_t bins = lastBin - firstBin_ + 1;
    coefficient_.resize(bins);
    for (std::size_t k = 0; k < bins; ++k)
        coefficient_[k] =
            float(2 * std::cos(2 * std::numbers::pi * double(firstBin_ + k) / double(length)));
    to_ = bins;
    s1_.assign(bins, 0);
    s2_.assign(bins, 0);
    power_.assign(bins, 0);
    const std::size_t groups = (length + kGroup - 1) / kGroup;
    groupsRe_.assign(groups, 0);
    groupsIm_.assign(groups, 0);
    for (std::size_t j = 0; j <= 2 * kAboutReach; ++j)
        for (std::size_t m = 0; m < groups; ++m) {
            const std::size_t size = std::min(kGroup, length - m * kGroup);
            const double middle = double(m * kGroup) + 0.5 * double(size - 1);
            const double offset = double(j) - double(kAboutReach);
            const double turn = -2 * std::numbers::pi * offset * middle / double(length);
            turnsRe_.push_back(float(std::cos(turn)));
            turnsIm_.push_back(float(std::sin(turn)));
        }
}

void ToneFinder::RunAbout(std::size_t centre)
{
    from_ = centre - std::min(centre, kAboutReach);
    to_ = std::min(power_.size(), centre + kAboutReach + 1);
    mixed_ = true;
    if (mixedAbout_ == centre)
        return;
    mixedAbout_ = centre;
    const std::size_t length = window_.size();
    mixRe_.resize(length);
    mixIm_.resize(length);
    const double bin = double(firstBin_ + centre);
    for (std::size_t n = 0; n < length; ++n) {
        const double phase = -2 * std::numbers::pi * bin * double(n) / double(length);
        mixRe_[n] = float(window_[n] * std::cos(phase));
        mixIm_[n] = float(window_[n] * std::sin(phase));
    }
}

void ToneFinder::Hold(double hz)
{
    tone_ = hz;
    if (power_.empty())
        return;
    const double bin = std::round(hz / binHz_) - double(firstBin_);
    given_ = std::size_t(std::clamp(bin, double(kEdgeBins), double(power_.size() - 1 - kEdgeBins)));
    bin_ = *given_;
    RunAbout(bin_);
}

void ToneFinder::Push(std::span<const float> samples)
{
    if (coefficient_.empty())
        return;
    std::size_t i = 0;
    while (i < samples.size()) {
        if (!mixed_) {
            Take(samples[i++]);
            continue;
        }
        // The bins about the tone: kept in locals through the block, as
        // little is done per sample.
        double sum = sum_;
        std::size_t summed = summed_, at = inBlock_;
        float groupRe = groupSum_.real(), groupIm = groupSum_.imag();
        const std::size_t length = window_.size();
        const float *mixRe = mixRe_.data(), *mixIm = mixIm_.data();
        while (i < samples.size() && at < length) {
            if (summed == 0 && at % kGroup == 0 && at + kGroup <= length &&
                samples.size() - i >= kGroup * decimation_) {
                // A whole group at once, as most are.
                float re = 0, im = 0;
                for (std::size_t k = 0; k < kGroup; ++k, i += decimation_) {
                    double total = 0;
                    for (std::size_t j = i; j < i + decimation_; ++j)
                        total += samples[j];
                    const auto x = float(total * average_);
                    re += x * mixRe[at + k];
                    im += x * mixIm[at + k];
                }
                groupsRe_[at / kGroup] = re;
                groupsIm_[at / kGroup] = im;
                at += kGroup;
                continue;
            }
            const std::size_t count = std::min(samples.size() - i, decimation_ - summed);
            for (std::size_t j = i; j < i + count; ++j)
                sum += samples[j];
            i += count;
            summed += count;
            if (summed < decimation_)
                break;
            const auto x = float(sum * average_);
            sum = 0;
            summed = 0;
            groupRe += x * mixRe[at];
            groupIm += x * mixIm[at];
            if (++at % kGroup == 0 || at == length) {
                groupsRe_[(at - 1) / kGroup] = groupRe;
                groupsIm_[(at - 1) / kGroup] = groupIm;
                groupRe = groupIm = 0;
            }
        }
        sum_ = sum;
        summed_ = summed;
        inBlock_ = at;
        groupSum_ = {groupRe, groupIm};
        if (inBlock_ == length)
            EndBlock();
    }
}

void ToneFinder::Take(float sample)
{
    sum_ += sample;
    if (++summed_ < decimation_)
        return;
    const auto x = float(sum_ * average_ * window_[inBlock_]);
    sum_ = 0;
    summed_ = 0;
    for (std::size_t k = from_; k < to_; ++k) {
        const float s0 = x + coefficient_[k] * s1_[k] - s2_[k];
        s2_[k] = s1_[k];
        s1_[k] = s0;
    }
    if (++inBlock_ == window_.size())
        EndBlock();
}

void ToneFinder::EndBlock()
{
    // Amplitude squared of a tone centred on the bin.
    const double scale = 4.0 / std::pow(double(window_.size()) / 2, 2);
    const double share = blocks_ == 0 ? 1 : kSmoothing;
    const bool whole = from_ == 0 && to_ == coefficient_.size();
    for (std::size_t k = from_; k < to_; ++k) {
        double power = 0;
        if (mixed_) {
            const std::size_t groups = groupsRe_.size();
            const std::size_t first = (k + kAboutReach - *mixedAbout_) * groups;
            const float *re = groupsRe_.data(), *im = groupsIm_.data();
            const float *turnRe = turnsRe_.data() + first, *turnIm = turnsIm_.data() + first;
            // Real and imaginary parts apart, in lanes the compiler can run
            // side by side.
            constexpr std::size_t kLanes = 4;
            float sumRe[kLanes]{}, sumIm[kLanes]{};
            std::size_t m = 0;
            for (; m + kLanes <= groups; m += kLanes)
                for (std::size_t lane = 0; lane < kLanes; ++lane) {
                    sumRe[lane] +=
                        re[m + lane] * turnRe[m + lane] - im[m + lane] * turnIm[m + lane];
                    sumIm[lane] +=
                        re[m + lane] * turnIm[m + lane] + im[m + lane] * turnRe[m + lane];
                }
            for (; m < groups; ++m) {
                sumRe[0] += re[m] * turnRe[m] - im[m] * turnIm[m];
                sumIm[0] += re[m] * turnIm[m] + im[m] * turnRe[m];
            }
            const std::complex<double> sum(
                double(sumRe[0] + sumRe[1]) + double(sumRe[2] + sumRe[3]),
                double(sumIm[0] + sumIm[1]) + double(sumIm[2] + sumIm[3]));
            power = std::norm(sum) * scale;
        } else {
            const double s1 = s1_[k], s2 = s2_[k];
            power = (s1 * s1 + s2 * s2 - coefficient_[k] * s1 * s2) * scale;
            s1_[k] = s2_[k] = 0;
        }
        power_[k] += share * (power - power_[k]);
    }
    inBlock_ = 0;
    ++blocks_;
    Follow(whole);
    // The next block's bins.
    from_ = 0;
    to_ = coefficient_.size();
    mixed_ = false;
    if (whole)
        lastWhole_ = blocks_;
    const std::size_t every = tone_ && Keyed(bin_) ? kWholeBankWhileKeyed : kWholeBankEvery;
    if (tone_ && blocks_ - lastWhole_ < every)
        RunAbout(given_.value_or(bin_));
}

void ToneFinder::Follow(bool whole)
{
    if (whole) {
        std::vector<double> sorted = power_;
        std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2),
                         sorted.end());
        floor_ = sorted[sorted.size() / 2];
    }
    if (given_) {
        const std::size_t peak = PeakNear(*given_, kFollowReach);
        if (Keyed(peak)) {
            bin_ = peak;
            tone_ = InterpolatedHz(bin_);
        }
        return;
    }
    if (tone_ && !whole) {
        bin_ = PeakNear(bin_, kFollowReach);
        tone_ = InterpolatedHz(bin_);
        return;
    }
    const auto first = power_.begin() + std::ptrdiff_t(kEdgeBins);
    const auto last = power_.end() - std::ptrdiff_t(kEdgeBins);
    const auto strongest = std::size_t(std::max_element(first, last) - power_.begin());
    if (!tone_) {
        // The strongest in the range but not a peak: a tone beyond its edge.
        const bool peak = power_[strongest] >= power_[strongest - 1] &&
                          power_[strongest] >= power_[strongest + 1];
        standing_ = peak && StandsOut(strongest) ? standing_ + 1 : 0;
        if (standing_ < kBlocksToFind)
            return;
        bin_ = strongest;
    } else {
        bin_ = PeakNear(bin_, kFollowReach);
        const bool farAway = strongest + kPeakWidth < bin_ || bin_ + kPeakWidth < strongest;
        challenged_ = !Keyed(bin_) && farAway && power_[strongest] > kChallenge * power_[bin_] &&
                              StandsOut(strongest)
                          ? challenged_ + kWholeBankEvery
                          : 0;
        if (challenged_ >= kBlocksToChange) {
            bin_ = strongest;
            challenged_ = 0;
        }
    }
    tone_ = InterpolatedHz(bin_);
}

std::size_t ToneFinder::PeakNear(std::size_t bin, std::size_t reach) const
{
    const std::size_t from = std::max(kEdgeBins, bin - std::min(bin, reach));
    const std::size_t to = std::min(power_.size() - 1 - kEdgeBins, bin + reach);
    std::size_t best = bin;
    for (std::size_t k = from; k <= to; ++k)
        if (power_[k] > power_[best])
            best = k;
    return best;
}

bool ToneFinder::StandsOut(std::size_t bin) const
{
    if (power_[bin] < kQuietest)
        return false;
    double sum = 0;
    std::size_t count = 0;
    const std::size_t from = bin - std::min(bin, kNeighbourhood);
    const std::size_t to = std::min(power_.size() - 1, bin + kNeighbourhood);
    for (std::size_t k = from; k <= to; ++k)
        if (k + kPeakWidth < bin || bin + kPeakWidth < k) {
            sum += power_[k];
            ++count;
        }
    return count > 0 && power_[bin] > kStandOut * sum / double(count);
}

bool ToneFinder::Keyed(std::size_t bin) const
{
    return power_[bin] > kQuietest && power_[bin] > kStandOut * floor_;
}

double ToneFinder::InterpolatedHz(std::size_t bin) const
{
    // A Hann window's peak is close to a Gaussian: a parabola through the
    // logarithms of three bins finds its centre to a small part of a bin.
    const double floor = 1e-30;
    const double a = std::log(power_[bin - 1] + floor);
    const double b = std::log(power_[bin] + floor);
    const double c = std::log(power_[bin + 1] + floor);
    const double curvature = a - 2 * b + c;
    const double offset = curvature < 0 ? 0.5 * (a - c) / curvature : 0;
    return (double(firstBin_ + bin) + std::clamp(offset, -0.5, 0.5)) * binHz_;
}

} // namespace tonvera::decode
