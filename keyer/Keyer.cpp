#include "Keyer.h"

#include <cmath>
#include <stdexcept>

namespace tonvera::keyer {

namespace {

Contact Other(Contact paddle)
{
    return paddle == Contact::Dit ? Contact::Dah : Contact::Dit;
}

bool Iambic(KeyerMode mode)
{
    return mode == KeyerMode::IambicA || mode == KeyerMode::IambicB;
}

} // namespace

// With a unit u of PARIS timing, a weight w moves each tone's end by
// (2w - 1) u into its gap; the element and its gap together stay 1 + ratio
// or 2 units, so the speed is the same whatever the weight.
Keyer::Keyer(KeyerMode mode, const KeyerTiming &timing, double sampleRate, Output output)
    : mode_(mode), output_(std::move(output))
{
    if (!(timing.wpm >= kSlowestWpm && timing.wpm <= kFastestWpm))
        throw std::out_of_range("keyer speed out of range");
    if (!(timing.weight >= 0.25 && timing.weight <= 0.75))
        throw std::out_of_range("keyer weight out of range");
    if (!(timing.dashRatio >= 2 && timing.dashRatio <= 4.5))
        throw std::out_of_range("keyer dash ratio out of range");
    const double unit = 1.2 / timing.wpm * sampleRate;
    const double shift = (2 * timing.weight - 1) * unit;
    tone_ = {std::llround(unit + shift), std::llround(timing.dashRatio * unit + shift)};
    period_ = {std::llround(2 * unit), std::llround((timing.dashRatio + 1) * unit)};
}

void Keyer::Set(Contact contact, bool closed, std::int64_t at)
{
    Advance(at);
    const auto c = std::size_t(contact);
    if (closed_[c] == closed)
        return;
    closed_[c] = closed;
    if (closed)
        closedAt_[c] = at;
    const bool byHand = contact == Contact::Straight || mode_ == KeyerMode::Straight ||
                        (mode_ == KeyerMode::Bug && contact == Contact::Dah);
    if (byHand) {
        const bool dahByHand = mode_ == KeyerMode::Straight || mode_ == KeyerMode::Bug;
        manual_ = Closed(Contact::Straight) ||
                  (mode_ == KeyerMode::Straight && Closed(Contact::Dit)) ||
                  (dahByHand && Closed(Contact::Dah));
        Show(at);
        return;
    }
    if (!closed)
        return;
    if (phase_ == Phase::Idle)
        Start(*Next(), at);
    else if (contact != element_)
        Remember(contact);
}

void Keyer::Remember(Contact paddle)
{
    if (Iambic(mode_) || mode_ == KeyerMode::Ultimatic)
        memory_ = paddle;
}

std::optional<Contact> Keyer::Next() const
{
    if (memory_)
        return memory_;
    const bool dit = Closed(Contact::Dit);
    const bool dah = Closed(Contact::Dah) && mode_ != KeyerMode::Bug;
    if (dit && dah) {
        const bool ditFirst = closedAt_[0] <= closedAt_[1];
        switch (mode_) {
        case KeyerMode::IambicA:
        case KeyerMode::IambicB:
            // Closed together from idle: the dit leads.
            if (phase_ == Phase::Idle)
                return ditFirst ? Contact::Dit : Contact::Dah;
            return Other(element_);
        case KeyerMode::Ultimatic:
            return closedAt_[1] > closedAt_[0] ? Contact::Dah : Contact::Dit;
        default:
            return ditFirst ? Contact::Dit : Contact::Dah;
        }
    }
    if (dit)
        return Contact::Dit;
    if (dah)
        return Contact::Dah;
    return std::nullopt;
}

void Keyer::Start(Contact element, std::int64_t at)
{
    element_ = element;
    memory_.reset();
    const auto e = std::size_t(element);
    phase_ = Phase::Tone;
    toneEnd_ = at + tone_[e];
    periodEnd_ = at + period_[e];
    if (mode_ == KeyerMode::IambicB && Closed(Other(element)))
        memory_ = Other(element);
    Show(at);
}

void Keyer::Advance(std::int64_t until)
{
    for (;;) {
        if (phase_ == Phase::Tone && toneEnd_ <= until) {
            phase_ = Phase::Space;
            Show(toneEnd_);
        } else if (phase_ == Phase::Space && periodEnd_ <= until) {
            const std::optional<Contact> next = Next();
            phase_ = Phase::Idle;
            if (next)
                Start(*next, periodEnd_);
        } else {
            return;
        }
    }
}

void Keyer::Show(std::int64_t at)
{
    const bool down = manual_ || phase_ == Phase::Tone;
    if (down == down_)
        return;
    down_ = down;
    output_({at, down});
}

} // namespace tonvera::keyer
