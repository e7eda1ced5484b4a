#pragma once

// How a learner keyed a text known beforehand. A reader that knows only
// the keying cannot tell signs run together from one long sign, nor a
// short word gap from a sign gap; here the tones keyed are lined up with
// the text's elements (the fewest elements added, left out or changed), so
// each gap is the gap the text has there, and the speed, ratio, weight and
// spacing are measured on the signs keyed as sent. Each sign's own speed
// in the order keyed tells a speed that drifts from one that wobbles.

#include "ElementReader.h"
#include "MorseDecoder.h"
#include "TimingReport.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

struct SpeedSteadiness {
    std::size_t signs = 0; // signs measured; 0: too few to tell
    double first = 0;      // WPM at the first and the last sign, along the trend
    double last = 0;
    double mean = 0;
    double wobble = 0; // the signs' speeds' spread about the trend, of the mean
};

struct SentTimingResult {
    decode::TimingSummary timing;
    SpeedSteadiness speed;
};

class SentTiming {
public:
    // sent is Windows-1251; lengths are given in samples at sampleRate.
    SentTiming(std::string_view sent, const decode::DecoderSettings &settings, double sampleRate);

    void Tone(double length);
    void Gap(double length);

    SentTimingResult Result() const;

private:
    struct Element {
        char kind;             // '.' or '-'
        std::size_t sign;      // index into signs_
        decode::GapKind after; // the gap after it in the text
    };
    struct Sign {
        std::string shown;
        std::string pattern;
        std::size_t first; // its first element
    };

    std::string Kinds() const;
    std::vector<long> Aligned() const;

    decode::DecoderSettings settings_;
    double sampleRate_;
    std::vector<Element> elements_;
    std::vector<Sign> signs_;
    std::size_t mostTones_;
    std::vector<double> tones_, gaps_; // gaps_[i] follows tones_[i]
    double pendingGap_ = -1;
};

// The timing of a recording of sent: as measured against the text, or as
// the decoder read it (read) where nothing keyed lines up with the text.
SentTimingResult JudgedTiming(const SentTiming &sent, const decode::TimingSummary &read);

} // namespace tonvera
