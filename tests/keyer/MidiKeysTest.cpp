// A key adapter's MIDI bytes as contacts, and its port found by name.

#include "MidiKeys.h"

#include "../TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tonvera::keyinput {
namespace {

using keyer::Contact;
using keyer::ContactChange;

std::vector<ContactChange> Parsed(const std::vector<std::uint8_t> &bytes)
{
    MidiKeyParser parser;
    std::vector<ContactChange> changes;
    for (const std::uint8_t byte : bytes)
        parser.Push(byte, changes);
    return changes;
}

TEST(MidiKeysTest, NotesAreContactsInAnyOctave)
{
    EXPECT_EQ(ContactOfNote(60), Contact::Straight);
    EXPECT_EQ(ContactOfNote(61), Contact::Dit);
    EXPECT_EQ(ContactOfNote(62), Contact::Dah);
    EXPECT_EQ(ContactOfNote(1), Contact::Dit);
    EXPECT_EQ(ContactOfNote(122), Contact::Dah);
    EXPECT_FALSE(ContactOfNote(63));
    EXPECT_FALSE(ContactOfNote(71));
}

TEST(MidiKeysTest, ReadsMessagesAsMidiHasThem)
{
    struct Case {
        const char *what;
        std::vector<std::uint8_t> bytes;
        std::vector<ContactChange> changes;
    };
    const std::vector<Case> cases{
        {"note on and off, any channel",
         {0x90, 61, 100, 0x8f, 61, 0},
         {{Contact::Dit, true}, {Contact::Dit, false}}},
        {"running status; velocity 0 is off",
         {0x93, 62, 1, 62, 0, 60, 127},
         {{Contact::Dah, true}, {Contact::Dah, false}, {Contact::Straight, true}}},
        {"real-time bytes inside a message change nothing",
         {0x90, 0xf8, 61, 0xfe, 100},
         {{Contact::Dit, true}}},
        {"other notes, controllers and program changes are passed over",
         {0x90, 64, 100, 0xb0, 61, 100, 0xc0, 5, 0x90, 74, 9},
         {{Contact::Dah, true}}},
        {"system exclusive is skipped, and ends the running status",
         {0x90, 0xf0, 61, 100, 0xf7, 61, 100, 0x80, 49, 0},
         {{Contact::Dit, false}}},
        {"data before any status is passed over", {61, 100, 0x90, 62, 5}, {{Contact::Dah, true}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Parsed(c.bytes), c.changes) << c.what;
}

TEST(MidiKeysTest, FindsAPortByAWordOfItsName)
{
    const test::TempDir dir;
    std::filesystem::create_directories(dir / "asound");
    std::filesystem::create_directories(dir / "snd");
    test::WriteFile(dir / "asound" / "cards",
                    " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                    "                      HDA Intel PCH at 0xf7f10000 irq 130\n"
                    " 2 [Adapter        ]: USB-Audio - Morse Key Adapter\n"
                    "                      K1EL Morse Key Adapter at usb-0000:00:14.0-2\n");
    test::WriteFile(dir / "snd" / "midiC2D0", "");
    const std::string asound = (dir / "asound").string(), snd = (dir / "snd").string();
    EXPECT_EQ(MidiPortPath("adapter", asound, snd), snd + "/midiC2D0");
    EXPECT_EQ(MidiPortPath("k1el", asound, snd), snd + "/midiC2D0");
    // The first card with a MIDI port: the sound card has none.
    EXPECT_EQ(MidiPortPath("", asound, snd), snd + "/midiC2D0");
    EXPECT_EQ(MidiPortPath("/dev/snd/midiC1D0", asound, snd), "/dev/snd/midiC1D0");
    EXPECT_THROW(MidiPortPath("intel", asound, snd), KeyInputError);
    EXPECT_THROW(MidiPortPath("x", (dir / "none").string(), snd), KeyInputError);
}

} // namespace
} // namespace tonvera::keyinput
