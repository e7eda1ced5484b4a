#include "FieldSound.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <optional>
#include <random>

namespace tonvera::decode::field {

namespace {

const std::map<char, const char *> &Codes()
{
    static const std::map<char, const char *> codes = {
        {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},   {'E', "."},
        {'F', "..-."},  {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},
        {'K', "-.-"},   {'L', ".-.."},  {'M', "--"},    {'N', "-."},    {'O', "---"},
        {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},   {'S', "..."},   {'T', "-"},
        {'U', "..-"},   {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},  {'Y', "-.--"},
        {'Z', "--.."},  {'0', "-----"}, {'1', ".----"}, {'2', "..---"}, {'3', "...--"},
        {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."},
        {'9', "----."},
    };
    return codes;
}

constexpr double kRampS = 0.004; // raised-cosine edges

// Key-down intervals in seconds from the station's start.
std::vector<std::pair<double, double>> Keyed(const Station &station, std::mt19937_64 &random)
{
    const double unit = 1.2 / station.wpm;
    // A weight moves each tone's end into the gap after it.
    const double shift = (2 * station.weight - 1) * unit;
    // Farnsworth: the time a word of 50 units is slowed by, spread over
    // the 19 units of spacing between its signs and words.
    double extra = 0;
    if (station.overallWpm > 0 && station.overallWpm < station.wpm)
        extra = (60 * station.wpm - 37.2 * station.overallWpm) /
                (station.overallWpm * station.wpm) / 19;
    std::normal_distribution<double> spread(0, station.jitter);
    const auto jittered = [&](double length) {
        return station.jitter > 0 ? length * std::exp(spread(random)) : length;
    };
    std::vector<std::pair<double, double>> keyed;
    double t = station.startS;
    const std::string patterns = Patterns(station.text);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        const char c = patterns[i];
        if (c == ' ') {
            const bool word = i + 1 < patterns.size() && patterns[i + 1] == ' ';
            // After an element's gap, a sign's takes 2 units more, a word's 6.
            t += jittered(word ? 4 * unit + 4 * extra : 2 * unit + 3 * extra);
            continue;
        }
        const double tone = jittered((c == '.' ? unit : 3 * unit) + shift);
        keyed.emplace_back(t, t + tone);
        t += tone + jittered(unit - shift);
    }
    return keyed;
}

// A Rayleigh channel's gain: a sum of sinusoids at Doppler shifts spread
// over the circle, its mean power 1.
class Fading {
public:
    Fading(double hz, std::mt19937_64 &random)
    {
        std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
        for (int k = 0; k < kPaths; ++k)
            paths_.push_back({hz * std::cos(angle(random)), angle(random)});
    }
    double Gain(double t) const
    {
        std::complex<double> sum = 0;
        for (const auto &[hz, phase] : paths_)
            sum += std::polar(1.0, 2 * std::numbers::pi * hz * t + phase);
        return std::abs(sum) / std::sqrt(double(kPaths));
    }

private:
    static constexpr int kPaths = 16;
    std::vector<std::pair<double, double>> paths_;
};

} // namespace

std::string Patterns(const std::string &text)
{
    std::string patterns;
    bool wordBreak = false;
    for (const char c : text) {
        if (c == ' ') {
            wordBreak = !patterns.empty();
            continue;
        }
        const auto code = Codes().find(char(std::toupper(static_cast<unsigned char>(c))));
        if (code == Codes().end())
            continue;
        if (!patterns.empty())
            patterns += wordBreak ? "  " : " ";
        wordBreak = false;
        patterns += code->second;
    }
    return patterns;
}

std::vector<std::int16_t> Sound(std::span<const Station> stations, const Channel &channel)
{
    std::mt19937_64 random(channel.seed);
    std::vector<std::vector<std::pair<double, double>>> keyed;
    double end = 0;
    for (const Station &station : stations) {
        keyed.push_back(Keyed(station, random));
        if (!keyed.back().empty())
            end = std::max(end, keyed.back().back().second);
    }
    const auto count = std::size_t((end + channel.tailS) * channel.rate);
    std::vector<double> sound(count, 0);
    // Noise power in 500 Hz is the first station's tone power over the SNR;
    // the first station's amplitude leaves room for the stations and the
    // noise's peaks within full scale.
    double levels = 0;
    for (const Station &station : stations)
        levels += station.level;
    const double sigmaPerAmplitude =
        std::sqrt(0.5 / std::pow(10, channel.snrDb / 10) * (channel.rate / 2) / 500);
    const double amplitude = std::min(8000.0, 30000 / (levels + 4.5 * sigmaPerAmplitude));
    for (std::size_t s = 0; s < stations.size(); ++s) {
        const Station &station = stations[s];
        std::optional<Fading> fading;
        if (station.fadeHz > 0)
            fading.emplace(station.fadeHz, random);
        const double phase0 = std::uniform_real_distribution<double>(0, 6.28)(random);
        for (const auto &[on, off] : keyed[s]) {
            const auto from = std::size_t(on * channel.rate);
            const auto to =
                std::min(count, std::size_t(off * channel.rate + kRampS * channel.rate));
            for (std::size_t i = from; i < to; ++i) {
                const double t = double(i) / channel.rate;
                const double rise = std::clamp((t - on) / kRampS, 0.0, 1.0);
                const double fall = std::clamp(1 - (t - off) / kRampS, 0.0, 1.0);
                double gain = std::sin(0.5 * std::numbers::pi * std::min(rise, fall));
                gain *= gain;
                if (fading)
                    gain *= fading->Gain(t);
                sound[i] += amplitude * station.level * gain *
                            std::sin(2 * std::numbers::pi * station.hz * t + phase0);
            }
        }
    }
    const double sigma = amplitude * sigmaPerAmplitude;
    std::normal_distribution<double> noise(0, sigma);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] =
            std::int16_t(std::clamp(std::lround(sound[i] + noise(random)), -32767L, 32767L));
    return samples;
}

} // namespace tonvera::decode::field
