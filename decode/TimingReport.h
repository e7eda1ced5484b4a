#pragma once

// How a sender keys, from the lengths of the tones and gaps read: the speed
// in WPM, the dash-to-dot ratio, the weight and the spacing, overall and
// per sign, and the signs whose rhythm strays most. With a time unit u of
// half a dot and its gap, a weight w moves each tone's end by (2w - 1) u
// into the gap after it, so: dot + gap = 2u, w = dot / (dot + gap), and the
// ratio is 1 + (dash - dot) / u whatever the weight. Gaps are given in
// units as heard, standard 1, 3 and 7. Memory stays bounded: sums overall
// and per distinct sign.

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera::decode {

struct TimingSign {
    std::string sign; // Windows-1251
    std::size_t count = 0;
    double wpm = 0;
    double stray = 0; // root mean square of its lengths' errors, in units
};

struct TimingSummary {
    std::size_t signs = 0;
    double wpm = 0;
    double ratio = 0;          // 0: no dot and dash to compare
    double weight = 0;         // 0 to 1; 0: no dot and gap to compare
    double elementSpacing = 0; // in units; 0 when none was heard
    double signSpacing = 0;
    double wordSpacing = 0;
    std::vector<TimingSign> bySign;   // in the order of the signs' codes
    std::vector<TimingSign> straying; // the most straying first, at most 5
};

class TimingReport {
public:
    explicit TimingReport(double sampleRate) : sampleRate_(sampleRate) {}

    void Sign(std::string_view shown, std::string_view pattern, std::span<const double> tones,
              std::span<const double> gaps);
    void SignGap(double length) { Add(signGaps_, length); }
    void WordGap(double length) { Add(wordGaps_, length); }

    TimingSummary Summary() const;

private:
    struct Mean {
        double sum = 0;
        std::size_t count = 0;
        double Value() const { return count > 0 ? sum / double(count) : 0; }
    };
    struct PerSign {
        std::string pattern;
        Mean length; // first tone's start to last tone's end, seconds
        Mean stray;
    };
    void Add(Mean &mean, double samples) const;

    double sampleRate_;
    Mean dots_, dashes_, gaps_, signGaps_, wordGaps_;
    std::map<std::string, PerSign, std::less<>> bySign_;
};

} // namespace tonvera::decode
