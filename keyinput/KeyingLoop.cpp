#include "KeyingLoop.h"

#include "SidetoneWave.h"

#include <chrono>
#include <thread>

namespace tonvera::keyinput {

namespace {

constexpr double kBlockSeconds = 0.004;

} // namespace

KeyingLoop::KeyingLoop(KeySource &source, const KeyingLoopSettings &settings, AudioOutput *sound,
                       Keyed keyed)
    : source_(source), sampleRate_(settings.sampleRate), sound_(sound), keyed_(std::move(keyed)),
      wave_(settings.sampleRate, settings.toneHz),
      keyer_(settings.mode, settings.timing, settings.sampleRate,
             [this](keyer::KeyChange change) { pending_.push_back(change); })
{
}

void KeyingLoop::Run(const CarryOn &carryOn)
{
    const auto start = std::chrono::steady_clock::now();
    const auto block = std::int64_t(kBlockSeconds * sampleRate_);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(block));
    bool reading = true;
    while (reading || keyer_.Busy()) {
        if (reading) {
            contacts_.clear();
            reading = source_.Read(contacts_) && carryOn(at_);
            for (const keyer::ContactChange &change : contacts_)
                keyer_.Set(change.contact, change.closed, at_);
            if (!reading) // a key left closed opens as the keying ends
                for (const keyer::Contact contact :
                     {keyer::Contact::Dit, keyer::Contact::Dah, keyer::Contact::Straight})
                    keyer_.Set(contact, false, at_);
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
