// The keyboard as a key: its keys by the names X gives them, and presses
// handed on with their own times keyed at the same distances on the sample
// clock, however they were handed on.

#include "KeyboardKeys.h"
#include "KeyingLoop.h"
#include "QueuedKeys.h"

#include <gtest/gtest.h>

namespace tonvera::keyinput {
namespace {

using keyer::Contact;

TEST(KeyboardKeysTest, KeysAreNamedAsXNamesThem)
{
    struct Case {
        const char *names;
        std::optional<std::vector<Keysym>> keys;
    };
    const Case cases[] = {
        {"Control_L bracketleft", std::vector<Keysym>{0xffe3, 0x5b}},
        {"control_r,bracketright", std::vector<Keysym>{0xffe4, 0x5d}},
        {" space ", std::vector<Keysym>{0x20}},
        {"A z 7", std::vector<Keysym>{0x61, 0x7a, 0x37}},
        {"Ctrl", std::nullopt},
        {"space, Hyper", std::nullopt},
        {"", std::nullopt},
        {" , ", std::nullopt},
        {"é", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeysNamed(c.names), c.keys) << c.names;

    const KeyboardKeys keys;
    EXPECT_EQ(ContactOfKey(keys, 0xffe3), Contact::Dit);
    EXPECT_EQ(ContactOfKey(keys, 0x5d), Contact::Dah);
    EXPECT_EQ(ContactOfKey(keys, 0x20), Contact::Straight);
    EXPECT_EQ(ContactOfKey(keys, 0x61), std::nullopt);
}

TEST(KeyboardKeysTest, StampedPressesKeepTheirDistancesOnTheSampleClock)
{
    // An E and a T by hand, all handed on at once: 60 ms down, 180 ms up,
    // 180 ms down, at 8000 samples a second from the first press.
    QueuedKeys keys;
    keys.Push({Contact::Straight, true, 5000});
    keys.Push({Contact::Straight, false, 5060});
    keys.Push({Contact::Straight, true, 5240});
    keys.Push({Contact::Straight, false, 5420});
    keys.End();
    KeyingLoopSettings settings;
    settings.mode = keyer::KeyerMode::Straight;
    std::vector<keyer::KeyChange> keyed;
    KeyingLoop loop(keys, settings, nullptr,
                    [&](keyer::KeyChange change) { keyed.push_back(change); });
    loop.Run([](std::int64_t) { return true; });
    const std::vector<keyer::KeyChange> expected{
        {0, true}, {480, false}, {1920, true}, {3360, false}};
    EXPECT_EQ(keyed, expected);

    // A clock that goes back (an event made with no time of its own) starts
    // anew where the keying is, rather than far ahead of it.
    QueuedKeys back;
    back.Push({Contact::Straight, true, 5000});
    back.Push({Contact::Straight, false, 5060});
    back.Push({Contact::Straight, true, 100});
    back.Push({Contact::Straight, false, 160});
    back.End();
    keyed.clear();
    KeyingLoop again(back, settings, nullptr,
                     [&](keyer::KeyChange change) { keyed.push_back(change); });
    again.Run([](std::int64_t) { return true; });
    const std::vector<keyer::KeyChange> anew{{0, true}, {480, false}, {480, true}, {960, false}};
    EXPECT_EQ(keyed, anew);
}

} // namespace
} // namespace tonvera::keyinput
