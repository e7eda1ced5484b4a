#pragma once

// Finds the keyed tone between 300 and 3000 Hz and follows its drift: a
// bank of Goertzel filters, one every 10 Hz, over Hann-windowed blocks of a
// tenth of a second of the sound averaged down to about 8 kHz. The bank's
// power is smoothed over blocks; a peak well above its neighbourhood for
// three blocks running is taken as the tone (not one at the range's edge
// that a tone beyond it leaks into), then followed within a few bins and
// held while it is keyed, however strong another; only once it has fallen
// to the noise, for two seconds, is another peak taken. A tone given is
// followed within a few bins of where it was given, and never given up.
// The frequency is read between bins from the log-parabola through the
// peak. Once the tone is found, most blocks run only the bins about it,
// from the sound mixed down by the middle one's frequency and summed in
// short groups, as a few bins about the middle turn little within one.

#include <complex>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace tonvera::decode {

inline constexpr double kLowestToneHz = 300;
inline constexpr double kHighestToneHz = 3000;

class ToneFinder {
public:
    explicit ToneFinder(double sampleRate);

    // Reads the tone near hz, rather than one found.
    void Hold(double hz);
    void Push(std::span<const float> samples);
    // The tone followed, once one was found.
    std::optional<double> Tone() const { return tone_; }

private:
    void Take(float sample);
    void EndBlock();
    // The next block runs the bins about this one only.
    void RunAbout(std::size_t centre);
    // Finds or follows the tone, once a block's power is known; whole when
    // the whole bank ran.
    void Follow(bool whole);
    double InterpolatedHz(std::size_t bin) const;
    std::size_t PeakNear(std::size_t bin, std::size_t reach) const;
    bool StandsOut(std::size_t bin) const;
    // Above the noise: the bank's middle power.
    bool Keyed(std::size_t bin) const;

    std::size_t decimation_;
    double average_; // over the samples summed
    double binHz_;
    std::size_t firstBin_;      // the bank's lowest, in multiples of binHz_
    std::vector<float> window_; // Hann, one block
    // Goertzel state per bin, in single precision: twice the bins at a
    // time, and blocks short enough for its rounding to stay far below the
    // window's own leakage.
    std::vector<float> coefficient_, s1_, s2_;
    std::vector<double> power_; // smoothed over blocks
    double sum_ = 0;
    std::size_t summed_ = 0;
    std::size_t inBlock_ = 0;
    std::size_t from_ = 0, to_ = 0; // the bins run in this block
    // Whether they run mixed down about a middle bin, for which the window
    // times the mixing tone is kept, sample by sample of a block; the
    // block's group sums; each bin's turn from the middle's, group by group.
    bool mixed_ = false;
    std::optional<std::size_t> mixedAbout_;
    std::vector<float> mixRe_, mixIm_;
    std::complex<float> groupSum_{0, 0};
    std::vector<float> groupsRe_, groupsIm_;
    std::vector<float> turnsRe_, turnsIm_;
    std::size_t blocks_ = 0;
    std::size_t lastWhole_ = 0;        // the block the whole bank last ran in
    std::size_t standing_ = 0;         // blocks the strongest peak has stood out
    std::size_t challenged_ = 0;       // blocks another peak has been far stronger
    std::size_t bin_ = 0;              // the tone's, once found
    std::optional<std::size_t> given_; // the bin of a tone given
    double floor_ = 0;                 // the bank's middle power
    std::optional<double> tone_;
};

} // namespace tonvera::decode
