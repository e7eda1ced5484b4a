#pragma once

// Turns a straight key's or paddles' contacts into the key's changes,
// timed on a sample clock: every element starts and ends on the sample the
// speed puts it on, however late the contacts were read, as long as each
// is given with the sample it happened at.
//
// A paddle keyer starts an element when a paddle closes while it is idle,
// always keys the element and the gap after it whole, and at the gap's end
// picks the next element: the one remembered, else by the paddles closed
// then. Both closed: iambic alternates, ultimatic repeats the paddle
// closed last, single the paddle closed first. An element remembers the
// other paddle when, from its start to its gap's end, that paddle closes
// (iambic A, ultimatic) or is closed at all (iambic B, which so keys one
// more element after a squeeze let go); single remembers nothing. The bug
// makes dits of its dit paddle and leaves the dah paddle to key by hand.
// In every mode the straight contact keys by hand.

#include "KeyerMode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace tonvera::keyer {

enum class Contact { Dit, Dah, Straight };

inline constexpr double kSlowestWpm = 5;
inline constexpr double kFastestWpm = 60;

struct KeyerTiming {
    double wpm = 20;      // kSlowestWpm to kFastestWpm, PARIS timing
    double weight = 0.5;  // a dot's share of itself and its gap, 0.25 to 0.75
    double dashRatio = 3; // a dash in dots (at weight 0.5), 2 to 4.5
};

// A contact closing or opening, as an input reads it.
struct ContactChange {
    Contact contact;
    bool closed;
    // The event's own time in ms, for an input that stamps its events (a
    // window's key presses), on the input's clock.
    std::optional<std::int64_t> ms = {};
    bool operator==(const ContactChange &) const = default;
};

struct KeyChange {
    std::int64_t at; // sample
    bool down;
    bool operator==(const KeyChange &) const = default;
};

class Keyer {
public:
    using Output = std::function<void(KeyChange)>;

    // Throws std::out_of_range for a timing outside the ranges above.
    Keyer(KeyerMode mode, const KeyerTiming &timing, double sampleRate, Output output);

    // A contact closes or opens at sample at; samples never go back.
    void Set(Contact contact, bool closed, std::int64_t at);
    // Runs the keyer up to and including sample until.
    void Advance(std::int64_t until);

    bool Down() const { return down_; }
    // Keying an element or its gap, or held by hand.
    bool Busy() const { return phase_ != Phase::Idle || manual_; }

private:
    enum class Phase { Idle, Tone, Space };

    std::optional<Contact> Next() const;
    void Start(Contact element, std::int64_t at);
    void Remember(Contact paddle);
    void Show(std::int64_t at);
    bool Closed(Contact c) const { return closed_[std::size_t(c)]; }

    KeyerMode mode_;
    Output output_;
    std::array<std::int64_t, 2> tone_{};   // dit, dah: samples keyed down
    std::array<std::int64_t, 2> period_{}; // the tone and its gap
    std::array<bool, 3> closed_{};
    std::array<std::int64_t, 3> closedAt_{};
    Phase phase_ = Phase::Idle;
    Contact element_ = Contact::Dit;
    std::int64_t toneEnd_ = 0, periodEnd_ = 0;
    std::optional<Contact> memory_;
    bool manual_ = false; // the straight contact, or the bug's dah paddle
    bool down_ = false;
};

} // namespace tonvera::keyer
