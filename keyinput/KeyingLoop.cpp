#include "KeyingLoop.h"

#include "SidetoneWave.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <thread>

namespace tonvera::keyinput {

namespace {

constexpr double kBlockSeconds = 0.004;
// A pause this long with nothing to key sets the stamped changes' clock
// anew, so two clocks drifting apart never add up to a lag.
constexpr std::int64_t kPauseMs = 1000;

} // namespace

KeyingLoop::KeyingLoop(KeySource &source, const KeyingLoopSettings &settings, AudioOutput *sound,
                       Keyed keyed)
    : source_(source), sampleRate_(settings.sampleRate), sound_(sound), keyed_(std::move(keyed)),
      wave_(settings.sampleRate, settings.toneHz),
      keyer_(settings.mode, settings.timing, settings.sampleRate,
             [this](keyer::KeyChange change) { pending_.push_back(change); })
{
}

std::int64_t KeyingLoop::SampleOf(std::int64_t ms)
{
    // Anew at the first change, after a pause, and when the events' clock
    // goes back (an event made up with no time of its own).
    const bool idle = timed_.empty() && !keyer_.Busy();
    if (!originMs_ || ms < lastMs_ || (idle && ms - lastMs_ >= kPauseMs)) {
        originMs_ = ms;
        originSample_ = timed_.empty() ? at_ : std::max(at_, timed_.back().at);
    }
    lastMs_ = ms;
    std::int64_t at = originSample_ + (ms - *originMs_) * sampleRate_ / 1000;
    if (at < at_) { // handed on late: keyed now, and the rest as far after it
        originSample_ += at_ - at;
        at = at_;
    }
    if (!timed_.empty())
        at = std::max(at, timed_.back().at);
    return at;
}

void KeyingLoop::SetTimed(std::int64_t blockEnd)
{
    std::size_t done = 0;
    for (; done < timed_.size() && timed_[done].at <= blockEnd; ++done) {
        keyer_.Set(timed_[done].change.contact, timed_[done].change.closed, timed_[done].at);
        lastSet_ = timed_[done].at;
    }
    timed_.erase(timed_.begin(), timed_.begin() + std::ptrdiff_t(done));
}

void KeyingLoop::Run(const CarryOn &carryOn)
{
    const auto start = std::chrono::steady_clock::now();
    const auto block = std::int64_t(kBlockSeconds * sampleRate_);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(block));
    bool reading = true, opened = false;
    while (reading || !timed_.empty() || keyer_.Busy()) {
        if (reading) {
            contacts_.clear();
            reading = source_.Read(contacts_) && carryOn(at_);
            for (const keyer::ContactChange &change : contacts_)
                if (change.ms)
                    timed_.push_back({change, SampleOf(*change.ms)});
                else
                    keyer_.Set(change.contact, change.closed, at_);
        }
        SetTimed(at_ + block - 1);
        if (!reading && timed_.empty() && !opened) { // a key left closed opens as the keying ends
            for (const keyer::Contact contact :
                 {keyer::Contact::Dit, keyer::Contact::Dah, keyer::Contact::Straight})
                keyer_.Set(contact, false, std::max(at_, lastSet_));
            opened = true;
        }
        keyer_.Advance(at_ + block - 1);
        std::size_t next = 0;
        for (std::int64_t n = 0; n < block; ++n) {
            for (; next < pending_.size() && pending_[next].at <= at_ + n; ++next) {
                wave_.Key(pending_[next].down);
                keyed_(pending_[next]);
            }
            samples[std::size_t(n)] = wave_.Next();
        }
        pending_.clear();
        at_ += block;
        if (sound_)
            sound_->Write(samples.data(), samples.size());
        else
            std::this_thread::sleep_until(start +
                                          std::chrono::microseconds(at_ * 1'000'000 / sampleRate_));
    }
}

} // namespace tonvera::keyinput
