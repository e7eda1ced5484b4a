#pragma once

// QRM: other stations on the band, each calling CQ or answering at a pitch
// 50 to 600 Hz above or below the wanted tone, at its own speed (12 to 30
// WPM) and strength (a fifth of the wanted signal to as strong), with
// pauses of its own between its calls. Each is keyed by a keyer of its own.

#include "SeededStream.h"

#include "Keying.h"
#include "MorseKeyer.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tonvera {

class OtherStation : private SegmentSink {
public:
    OtherStation(const KeyingSettings &wanted, std::uint64_t seed, int number);

    double Next();

private:
    void Tone(const KeyedTone &tone) override { queue_.push_back({&tone, 0}); }
    void Pause(std::int64_t samples) override { queue_.push_back({nullptr, samples}); }
    void KeyMore();
    std::string NextCall();

    struct Segment {
        const KeyedTone *tone; // none: a pause
        std::int64_t pause;
    };

    SeededStream random_;
    std::unique_ptr<MorseKeyer> keyer_;
    double strength_;
    int sampleRate_;
    std::string text_;
    std::size_t next_ = 0;
    std::deque<Segment> queue_;
    std::size_t position_ = 0; // within the front segment
};

class OtherStations {
public:
    OtherStations(int count, const KeyingSettings &wanted, std::uint64_t seed);

    double Next()
    {
        double sum = 0;
        for (OtherStation &station : stations_)
            sum += station.Next();
        return sum;
    }

private:
    std::vector<OtherStation> stations_;
};

} // namespace tonvera
