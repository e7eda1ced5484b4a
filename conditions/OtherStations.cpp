/*
 * Plays each station from a queue of segments that is refilled only when it runs dry. On an empty
 * queue KeyMore keys one more character or picks a new text, and the station's own keyer calls
 * back with tones and pauses to queue. The queue holds pointers to the keyer's tones, not copies.
 */
#include "OtherStations.h"

#include <algorithm>
#include <cmath>

namespace tonvera {

namespace {

// Station i draws from stream 100 + i, so raising the count leaves the earlier stations' draws as
// they were.
constexpr std::uint64_t kFirstStationStream = 100;
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kPrefixes[] = {"R", "UA", "RA", "RK", "DL", "OK", "SP", "OH",
                                          "G", "F",  "I",  "YO", "HA", "UR", "EW", "JA"};

} // namespace

OtherStation::OtherStation(const KeyingSettings &wanted, const ReceiverFilter &receiver,
                           std::uint64_t seed, int number)
    : random_(seed, kFirstStationStream + std::uint64_t(number)), sampleRate_(wanted.sampleRate)
{
    KeyingSettings own;
    own.sampleRate = wanted.sampleRate;
    const int offset = random_.Index(601);
    const int pitch = wanted.toneFrequency + (random_.Index(2) == 0 ? -offset : offset);
    own.toneFrequency = std::clamp(pitch, 100, wanted.sampleRate / 2 - 100);
    // Whole milliseconds: 1200 / 12 = 100 down to 1200 / 30 = 40, with 1200 / 29 cut to 41.
    own.dotLength = 1200 / (12 + random_.Index(19)); // 12 to 30 WPM
    own.rampMs = 4;                                  // a clean transmitter, no clicks
    keyer_ = std::make_unique<MorseKeyer>(own);
    // As strong on the air as a fifth of the wanted signal to as strong,
    // and heard through the receiver's passband.
    strength_ = random_.Uniform(0.2, 1.0) * receiver.Gain(own.toneFrequency);
    // Stations do not all start at once.
    queue_.push_back({nullptr, std::int64_t(random_.Uniform(0, 3) * sampleRate_)});
}

std::string OtherStation::NextCall()
{
    std::string call(kPrefixes[random_.Index(int(std::size(kPrefixes)))]);
    call += char('0' + random_.Index(10));
    for (int i = 0, letters = 2 + random_.Index(2); i < letters; ++i)
        call += kLetters[std::size_t(random_.Index(26))];
    return call;
}

void OtherStation::KeyMore()
{
    // text_ starts empty, so the first call comes through here too and picks a text.
    if (next_ == text_.size()) {
        const std::string call = NextCall();
        text_ = random_.Index(2) == 0 ? "CQ CQ DE " + call + " " + call + " K "
                                      : NextCall() + " DE " + call + " 5NN TU ";
        next_ = 0;
        // Ends the old text before the pause between calls is queued; the new one is keyed from
        // the next KeyMore on.
        keyer_->Finish(*this);
        queue_.push_back({nullptr, std::int64_t(random_.Uniform(0.5, 3) * sampleRate_)});
        return;
    }
    keyer_->Key(text_[next_++], *this);
}

double OtherStation::Next()
{
    // Repeats until something is queued, as front() needs a segment.
    while (queue_.empty())
        KeyMore();
    Segment &front = queue_.front();
    double sample = 0;
    std::int64_t length = front.pause;
    if (front.tone) {
        sample = front.tone->samples[position_] * strength_;
        length = std::int64_t(front.tone->samples.size());
    }
    // A pause of 0 still takes one sample, as the position is raised before the test.
    if (std::int64_t(++position_) >= length) {
        queue_.pop_front();
        position_ = 0;
    }
    return sample;
}

OtherStations::OtherStations(int count, const KeyingSettings &wanted, double bandwidthHz,
                             std::uint64_t seed)
{
    const ReceiverFilter receiver(wanted.toneFrequency, bandwidthHz, wanted.sampleRate);
    stations_.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        stations_.emplace_back(wanted, receiver, seed, i);
}

double OtherStations::KeyDownRms(double toneAmplitude) const
{
    // Strengths 0.6 and 0.8 with a peak of 1000 give (0.36 + 0.64) * 1000000 / 2 = 500000, a root
    // of about 707.
    double power = 0;
    for (const OtherStation &station : stations_)
        power += station.Strength() * station.Strength() * toneAmplitude * toneAmplitude / 2;
    return std::sqrt(power);
}

} // namespace tonvera
