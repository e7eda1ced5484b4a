// Each mode against timelines worked out by hand. At 20 WPM and 1000
// samples a second a unit is 60 samples: a dot keys 60 and its period
// (tone and gap) is 120, a dash keys 180 in a period of 240; an element
// ends its period, then the next is chosen.

#include "Keyer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tonvera::keyer {
namespace {

struct Press {
    Contact contact;
    bool closed;
    std::int64_t at;
};

struct Tone {
    std::int64_t down, up;
    bool operator==(const Tone &) const = default;
};

void PrintTo(const Tone &tone, std::ostream *out)
{
    *out << tone.down << "-" << tone.up;
}

std::vector<Tone> Keyed(KeyerMode mode, const std::vector<Press> &presses, KeyerTiming timing = {})
{
    std::vector<KeyChange> changes;
    Keyer keyer(mode, timing, 1000, [&](KeyChange change) { changes.push_back(change); });
    for (const Press &press : presses)
        keyer.Set(press.contact, press.closed, press.at);
    keyer.Advance(100'000);
    EXPECT_FALSE(keyer.Busy());
    std::vector<Tone> tones;
    for (std::size_t i = 0; i + 1 < changes.size(); i += 2) {
        EXPECT_TRUE(changes[i].down);
        EXPECT_FALSE(changes[i + 1].down);
        tones.push_back({changes[i].at, changes[i + 1].at});
    }
    EXPECT_EQ(changes.size() % 2, 0u);
    return tones;
}

constexpr Contact kDit = Contact::Dit, kDah = Contact::Dah, kStraight = Contact::Straight;

struct Case {
    std::string name;
    KeyerMode mode;
    std::vector<Press> presses;
    std::vector<Tone> tones;
};

// Dah closed at 0, dit squeezed at 100 and let go at 500, dah let go at 700.
const std::vector<Press> kSqueezeFromDah{
    {kDah, true, 0}, {kDit, true, 100}, {kDit, false, 500}, {kDah, false, 700}};
// Both closed together at 0 and let go together at 400, in the second dit.
const std::vector<Press> kSqueezeBoth{
    {kDit, true, 0}, {kDah, true, 0}, {kDit, false, 400}, {kDah, false, 400}};
// The dit held to 250, the dah tapped (closed and let go) in the second dit.
const std::vector<Press> kTapDuringDits{
    {kDit, true, 0}, {kDah, true, 130}, {kDah, false, 150}, {kDit, false, 250}};
// A dit let go a moment after it started.
const std::vector<Press> kDitLetGo{{kDit, true, 10}, {kDit, false, 30}};

TEST(KeyerTest, EachModeKeysTheTimelinesWorkedOutByHand)
{
    const std::vector<Case> cases{
        {"straight key follows every contact",
         KeyerMode::Straight,
         {{kDit, true, 10}, {kDit, false, 100}, {kDah, true, 200}, {kDah, false, 250}},
         {{10, 100}, {200, 250}}},
        {"straight key: overlapping contacts make one tone",
         KeyerMode::Straight,
         {{kDit, true, 0}, {kDah, true, 50}, {kDit, false, 70}, {kDah, false, 90}},
         {{0, 90}}},
        {"bug: dits while held, each whole; the dah by hand",
         KeyerMode::Bug,
         {{kDit, true, 0}, {kDit, false, 250}, {kDah, true, 400}, {kDah, false, 580}},
         {{0, 60}, {120, 180}, {240, 300}, {400, 580}}},
        // Dah from 0; at 240 both closed: the first closed (dah) goes on;
        // at 480 only the dit; at 600 none.
        {"single: the paddle closed first holds a squeeze",
         KeyerMode::Single,
         {{kDah, true, 0}, {kDit, true, 100}, {kDah, false, 300}, {kDit, false, 500}},
         {{0, 180}, {240, 420}, {480, 540}}},
        {"single: a tap of the other paddle is not remembered",
         KeyerMode::Single,
         kTapDuringDits,
         {{0, 60}, {120, 180}, {240, 300}}},
        // The dit closing in the dah is remembered: a dit at 240; both
        // closed, the last closed (dit) repeats at 360 and 480; at 600 only
        // the dah, at 840 none.
        {"ultimatic: the paddle closed last holds a squeeze",
         KeyerMode::Ultimatic,
         kSqueezeFromDah,
         {{0, 180}, {240, 300}, {360, 420}, {480, 540}, {600, 780}}},
        {"ultimatic: a tap is remembered",
         KeyerMode::Ultimatic,
         kTapDuringDits,
         {{0, 60}, {120, 180}, {240, 420}}},
        // The dit closing in the dah: a dit at 240; both closed: a dah at
        // 360; the dit let go in it (no closing): the dah held goes on at
        // 600; at 840 none.
        {"iambic A: a squeeze alternates, the closing remembered",
         KeyerMode::IambicA,
         kSqueezeFromDah,
         {{0, 180}, {240, 300}, {360, 540}, {600, 780}}},
        // Dit, dah, dit; let go in the dit: no element more.
        {"iambic A: both let go together in a dit",
         KeyerMode::IambicA,
         kSqueezeBoth,
         {{0, 60}, {120, 300}, {360, 420}}},
        {"iambic A: dah memory from a tap",
         KeyerMode::IambicA,
         kTapDuringDits,
         {{0, 60}, {120, 180}, {240, 420}}},
        // As A, but the dit still closed in the dah at 360 is remembered:
        // a dit at 600, then the dah, still held, at 720.
        {"iambic B: a squeeze alternates, the state remembered",
         KeyerMode::IambicB,
         kSqueezeFromDah,
         {{0, 180}, {240, 300}, {360, 540}, {600, 660}, {720, 900}}},
        // Dit, dah, dit; the dah was closed in the last dit: one dah more.
        {"iambic B: both let go together, one element more",
         KeyerMode::IambicB,
         kSqueezeBoth,
         {{0, 60}, {120, 300}, {360, 420}, {480, 660}}},
        // The dit still held as the remembered dah starts is remembered
        // in turn: a dit more at 480.
        {"iambic B: dah memory from a tap",
         KeyerMode::IambicB,
         kTapDuringDits,
         {{0, 60}, {120, 180}, {240, 420}, {480, 540}}},
        {"iambic B: the straight contact keys by hand",
         KeyerMode::IambicB,
         {{kStraight, true, 5}, {kStraight, false, 77}},
         {{5, 77}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Keyed(c.mode, c.presses), c.tones) << c.name;
}

TEST(KeyerTest, APaddleLetGoMidElementKeysTheElementWhole)
{
    for (const KeyerMode mode : {KeyerMode::Bug, KeyerMode::Single, KeyerMode::Ultimatic,
                                 KeyerMode::IambicA, KeyerMode::IambicB})
        EXPECT_EQ(Keyed(mode, kDitLetGo), (std::vector<Tone>{{10, 70}})) << KeyerModeName(mode);
}

// At 10 WPM a unit is 120 samples; a weight of 60 % moves each tone's end
// by 0.2 units (24) into its gap; a ratio of 4 makes a dash 480 + 24 in a
// period of 5 units (600).
TEST(KeyerTest, SpeedWeightAndRatioShapeTheElements)
{
    const KeyerTiming timing{10, 0.6, 4};
    EXPECT_EQ(Keyed(KeyerMode::IambicB,
                    {{kDah, true, 0}, {kDah, false, 10}, {kDit, true, 600}, {kDit, false, 610}},
                    timing),
              (std::vector<Tone>{{0, 504}, {600, 744}}));
    // A dah closed in the dah's gap is remembered, and starts on its
    // period's end, not when it was read.
    EXPECT_EQ(Keyed(KeyerMode::IambicA,
                    {{kDah, true, 0}, {kDah, false, 10}, {kDit, true, 550}, {kDit, false, 560}},
                    timing),
              (std::vector<Tone>{{0, 504}, {600, 744}}));
}

TEST(KeyerTest, ContactsReadLateStillKeyOnTheSampleClock)
{
    // The dit held from 0; the keyer is stepped only now and then.
    std::vector<KeyChange> changes;
    Keyer keyer(KeyerMode::IambicA, {}, 1000, [&](KeyChange c) { changes.push_back(c); });
    keyer.Set(kDit, true, 0);
    keyer.Advance(333);
    keyer.Advance(334);
    keyer.Set(kDit, false, 350); // in the third dit's gap
    keyer.Advance(1000);
    EXPECT_EQ(changes,
              (std::vector<KeyChange>{
                  {0, true}, {60, false}, {120, true}, {180, false}, {240, true}, {300, false}}));
}

TEST(KeyerTest, NamesAndRanges)
{
    for (const KeyerMode mode : KeyerModes())
        EXPECT_EQ(KeyerModeNamed(KeyerModeName(mode)), mode);
    EXPECT_EQ(KeyerModeNamed("iambic-b"), KeyerMode::IambicB);
    EXPECT_FALSE(KeyerModeNamed("iambic"));
    const auto make = [](KeyerTiming timing) {
        Keyer keyer(KeyerMode::IambicB, timing, 8000, [](KeyChange) {});
    };
    EXPECT_NO_THROW(make({5, 0.5, 3}));
    EXPECT_NO_THROW(make({60, 0.75, 4.5}));
    EXPECT_THROW(make({4.9, 0.5, 3}), std::out_of_range);
    EXPECT_THROW(make({61, 0.5, 3}), std::out_of_range);
    EXPECT_THROW(make({20, 0.2, 3}), std::out_of_range);
    EXPECT_THROW(make({20, 0.5, 5}), std::out_of_range);
}

} // namespace
} // namespace tonvera::keyer
