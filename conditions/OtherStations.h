#pragma once

// QRM: other stations on the band, each calling CQ or answering at a pitch
// up to 600 Hz above or below the wanted tone (zero beat too), at its own
// speed (12 to 30 WPM) and strength (a fifth of the wanted signal to as
// strong, as heard through the receiver's passband), with pauses of its own
// between its calls. Each is keyed by a keyer of its own.

#include "SeededStream.h"

#include "Keying.h"
#include "MorseKeyer.h"
#include "ReceiverFilter.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tonvera {

class OtherStation : private SegmentSink {
public:
    OtherStation(const KeyingSettings &wanted, const ReceiverFilter &receiver, std::uint64_t seed,
                 int number);

    double Next();
    // Its peak against the wanted tone's, as heard.
    double Strength() const { return strength_; }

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
    // bandwidthHz is the receiver's passband around the wanted tone.
    OtherStations(int count, const KeyingSettings &wanted, double bandwidthHz, std::uint64_t seed);

    // The root of their power were they all keyed down at once, in samples
    // of a tone whose peak is toneAmplitude.
    double KeyDownRms(double toneAmplitude) const;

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
