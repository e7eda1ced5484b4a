// tonvera-cli render with band conditions: the noise measured in the file
// with a plain FFT has the asked-for SNR in its passband, the same seed
// gives the same bytes, and nothing clips.

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace tonvera::test {
namespace {

std::vector<double> Samples(const std::string &wav)
{
    std::vector<double> samples;
    for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
        samples.push_back(double(std::int16_t(std::uint16_t(std::uint8_t(wav[i])) |
                                              std::uint16_t(std::uint8_t(wav[i + 1]) << 8))));
    return samples;
}

// Radix-2, in place: the textbook iteration, apart from the program's code.
void Fft(std::vector<std::complex<double>> &x)
{
    const std::size_t n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi / double(length));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < length / 2; ++k, w *= turn) {
                const std::complex<double> a = x[start + k], b = x[start + k + length / 2] * w;
                x[start + k] = a + b;
                x[start + k + length / 2] = a - b;
            }
        }
    }
}

class CliConditionsTest : public testing::Test {
protected:
    std::string Render(std::vector<std::string> options, const std::string &name)
    {
        std::vector<std::string> args = {"render",   "--wpm", "20", "--spacing",
                                         "standard", "-o",    name};
        args.insert(args.end(), options.begin(), options.end());
        const CliResult run = RunCli(dir_.path(), {.args = args, .input = kText});
        EXPECT_EQ(run.status, 0) << run.err;
        return ReadFile(dir_ / name);
    }

    // Long enough for 2^18 samples at 44100 Hz, 2^16 at 11025 Hz.
    const std::string kText = "TTTTT EEEEE TTTTT MMMMM OOOOO TTTTT EEEEE TTTTT MMMMM OOOOO";
    TempDir dir_;
};

struct SnrCase {
    const char *fault;
    double snrDb;
    int bandwidthHz;
    int toneHz = 800;
    int rate = 44100;
};

TEST_F(CliConditionsTest, NoiseInThePassbandHasTheAskedForSnr)
{
    const SnrCase cases[] = {
        {"noise scaled to the whole band, not the passband", 10, 500},
        {"a weak noise wrong", 20, 500},
        {"a strong noise wrong", 0, 500},
        {"the bandwidth ignored", 10, 200},
        {"a wide passband wrong", 10, 2000},
        {"a passband reaching below 0 Hz counted twice", 0, 3000, 300, 11025},
        {"the quieter mix of a strong noise moving the SNR", -15, 500},
    };
    for (const SnrCase &row : cases) {
        SCOPED_TRACE(row.fault);
        const std::vector<std::string> sound = {"--freq", std::to_string(row.toneHz), "--rate",
                                                std::to_string(row.rate)};
        // The noise is the file less the clean sound at the mix's gain,
        // found as the share of the clean sound the file holds (the noise
        // does not follow it); the tone's power is that of the clean
        // key-down samples at that gain.
        const std::vector<double> clean = Samples(Render(sound, "clean.wav"));
        std::vector<std::string> options = sound;
        options.insert(options.end(), {"--snr", std::to_string(row.snrDb), "--bandwidth",
                                       std::to_string(row.bandwidthHz), "--seed", "5"});
        const std::vector<double> noisy = Samples(Render(options, "noisy.wav"));
        ASSERT_EQ(noisy.size(), clean.size());
        double held = 0, cleanPower = 0;
        for (std::size_t i = 0; i < clean.size(); ++i) {
            held += noisy[i] * clean[i];
            cleanPower += clean[i] * clean[i];
        }
        const double gain = held / cleanPower;
        double keyDown = 0;
        std::size_t keyDownSamples = 0;
        for (std::size_t i = 0; i < clean.size(); ++i)
            if (clean[i] != 0 ||
                (i > 0 && clean[i - 1] != 0 && i + 1 < clean.size() && clean[i + 1] != 0)) {
                keyDown += gain * gain * clean[i] * clean[i];
                ++keyDownSamples;
            }
        const double tonePower = keyDown / double(keyDownSamples);
        std::size_t n = std::size_t(1) << 14;
        while (2 * n <= noisy.size())
            n *= 2;
        std::vector<std::complex<double>> noise(n);
        for (std::size_t i = 0; i < n; ++i)
            noise[i] = noisy[i] - gain * clean[i];
        Fft(noise);
        double inBand = 0;
        for (std::size_t k = 1; k < n / 2; ++k) {
            const double hz = double(k) * row.rate / double(n);
            if (std::fabs(hz - row.toneHz) <= row.bandwidthHz / 2.0)
                inBand += 2 * std::norm(noise[k]) / (double(n) * double(n));
        }
        EXPECT_NEAR(10 * std::log10(tonePower / inBand), row.snrDb, 1.0);
    }
}

TEST_F(CliConditionsTest, TheSameSeedGivesTheSameBytes)
{
    const std::vector<std::string> all = {"--snr", "5", "--qsb", "60,4", "--qrm", "2", "--qrn"};
    std::vector<std::string> first = all, other = all;
    first.insert(first.end(), {"--seed", "11"});
    other.insert(other.end(), {"--seed", "12"});
    EXPECT_EQ(Render(first, "a.wav"), Render(first, "b.wav"));
    EXPECT_NE(Render(first, "a.wav"), Render(other, "c.wav"));
}

TEST_F(CliConditionsTest, EveryBandStaysComfortableAndNeverClips)
{
    // As a receiver's AGC holds a band: whatever the noise, with the most
    // stations and crashes, the mix rarely passes half of full scale (where
    // it would be bent) and never reaches full scale. Without it, -10 dB
    // put half the samples past half of full scale.
    for (const int snr : {-20, -10, 0, 10, 30, 60}) {
        SCOPED_TRACE(snr);
        const std::vector<double> samples = Samples(Render(
            {"--snr", std::to_string(snr), "--qrm", "5", "--qrn", "--seed", "3", "--freq", "600"},
            "loud.wav"));
        std::size_t pastHalf = 0, full = 0;
        for (const double sample : samples) {
            pastHalf += std::fabs(sample) > 16384;
            full += std::fabs(sample) >= 32767;
        }
        EXPECT_LT(double(pastHalf), 0.001 * double(samples.size()));
        EXPECT_EQ(full, 0u);
    }
}

TEST_F(CliConditionsTest, HandKeyingKeepsTheHeaderExact)
{
    // A fist changes the lengths; the header, written first, must declare
    // exactly the samples that follow.
    for (const std::vector<std::string> &options : std::vector<std::vector<std::string>>{
             {"--fist", "25", "--seed", "4"},
             {"--weight", "70", "--fist", "10", "--snr", "15", "--seed", "4"},
         }) {
        const std::string wav = Render(options, "hand.wav");
        ASSERT_GT(wav.size(), 44u);
        const std::uint32_t declared =
            std::uint32_t(std::uint8_t(wav[40])) | std::uint32_t(std::uint8_t(wav[41])) << 8 |
            std::uint32_t(std::uint8_t(wav[42])) << 16 | std::uint32_t(std::uint8_t(wav[43])) << 24;
        EXPECT_EQ(declared, wav.size() - 44) << options[0];
    }
}

TEST_F(CliConditionsTest, FlacHoldsTheSameConditionedSamples)
{
    const std::vector<std::string> options = {"--snr",     "8",   "--qrn",  "--fist", "10",
                                              "--lead-in", "300", "--seed", "9"};
    const std::vector<double> wav = Samples(Render(options, "band.wav"));
    Render(options, "band.flac");
    SF_INFO info{};
    SNDFILE *flac = sf_open((dir_ / "band.flac").c_str(), SFM_READ, &info);
    ASSERT_NE(flac, nullptr);
    std::vector<short> samples(std::size_t(info.frames));
    EXPECT_EQ(sf_read_short(flac, samples.data(), info.frames), info.frames);
    sf_close(flac);
    ASSERT_EQ(samples.size(), wav.size()); // the lead-in once, not twice
    for (std::size_t i = 0; i < wav.size(); ++i)
        ASSERT_EQ(double(samples[i]), wav[i]) << i;
}

TEST_F(CliConditionsTest, RefusesMalformedConditionsInOneLine)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--snr", "loud"}, "--snr 'loud': not a number of dB from -20 to 60"},
        {{"--bandwidth", "300"},
         "--bandwidth is the receiver's passband for --snr's noise and --qrm's stations; give one "
         "of them too"},
        {{"--qsb", "150"},
         "--qsb '150': not DEPTH[,PERIOD]: a depth of 1 to 100 percent, a period of 1 to 600 "
         "seconds"},
        {{"--qrm", "9"}, "--qrm '9': not a whole number from 1 to 5"},
        {{"--fist", "40"}, "--fist '40': not a whole number from 1 to 30"},
        {{"--weight", "90"}, "--weight '90': not a whole number from 25 to 75"},
    };
    for (const auto &[options, message] : cases) {
        std::vector<std::string> args = {"render", "-o", "x.wav"};
        args.insert(args.end(), options.begin(), options.end());
        const CliResult run = RunCli(dir_.path(), {.args = args, .input = "E"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tonvera-cli render: " + message + "\n");
    }
}

} // namespace
} // namespace tonvera::test
