// The one road of a lesson's sound: what reaches the sink, in which form,
// and where each character starts.

#include "LessonSound.h"
#include "TestFiles.h"
#include "WaveSink.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <unistd.h>
#include <vector>

namespace tonvera {
namespace {

class Recording final : public SoundSink {
public:
    void Tone(const KeyedTone &tone) override
    {
        const auto [known, added] = tones.try_emplace(tone.id, tone.samples);
        if (!added && known->second != tone.samples)
            ++idsReused;
        samples.insert(samples.end(), tone.samples.begin(), tone.samples.end());
    }
    void Pause(std::int64_t count) override { samples.resize(samples.size() + std::size_t(count)); }
    void Samples(std::span<const std::int16_t> block) override
    {
        ++mixedBlocks;
        samples.insert(samples.end(), block.begin(), block.end());
    }

    std::vector<std::int16_t> samples;
    std::map<std::size_t, std::vector<std::int16_t>> tones; // by id
    int idsReused = 0;                                      // an id seen again with other samples
    int mixedBlocks = 0;
};

std::string Repeated(std::string_view word, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text.append(word).append(" ");
    return text;
}

KeyingSettings RisingSpeed(int from, int to)
{
    KeyingSettings settings;
    settings.speedUp = {from, to};
    settings.spacing = Spacing::Standard;
    return settings;
}

TEST(LessonSound, ARisingSpeedIsKeyedAsSegmentsLikeOneSpeed)
{
    // From 20 to 20 WPM is 20 WPM: the same samples, as segments whose
    // tones are computed once, never through the sample-by-sample mix.
    const std::string text = Repeated("PARIS", 20);
    Recording rising, steady;
    SoundLesson(text, RisingSpeed(20, 20), {}, rising);
    KeyingSettings twenty = RisingSpeed(0, 0);
    twenty.wpm = 20;
    SoundLesson(text, twenty, {}, steady);
    EXPECT_EQ(rising.samples, steady.samples);
    EXPECT_EQ(rising.mixedBlocks, 0);
    EXPECT_EQ(rising.tones.size(), 2u) << "a dot and a dash, whatever the number of words";
}

TEST(LessonSound, OneIdAlwaysNamesTheSameTone)
{
    // Writers keep each tone's bytes under its id: on a rising speed a
    // word's keyer must not give an id of the word before to another tone.
    Recording sink;
    SoundLesson(Repeated("PARIS", 21), RisingSpeed(10, 30), {}, sink);
    EXPECT_EQ(sink.idsReused, 0);
    EXPECT_GE(sink.tones.size(), 2u * 11) << "the dots and dashes of 21 speeds, each rounded";
}

TEST(LessonSound, ConditionsGoThroughTheMixAndKeepTheLength)
{
    KeyingSettings settings;
    settings.wpm = 20;
    BandConditions faded;
    faded.qsbDepth = 0.5;
    BandConditions fist;
    fist.hand.fist = 0.2;
    fist.seed = 3;
    const std::string text = Repeated("CQ", 30);
    for (const BandConditions &conditions : {faded, fist}) {
        Recording sink;
        SoundLesson(text, settings, conditions, sink);
        EXPECT_GT(sink.mixedBlocks, 0);
        EXPECT_TRUE(sink.tones.empty());
        EXPECT_EQ(sink.samples.size() * 2, ConditionedDataBytes(text, settings, conditions));
    }
}

TEST(LessonSound, ACleanIntroIsHeardAtTheLevelOfTheNoisyLesson)
{
    // Strong noise needs room: the lesson's tone is quieter than the
    // quarter of full scale it has in a quiet band, and the clean intro
    // before it is keyed at that same level, not at the clean file's.
    KeyingSettings settings;
    settings.wpm = 20;
    BandConditions noisy;
    noisy.snrDb = 0;
    BandConditions quiet;
    quiet.snrDb = 60;
    const double lessonGain = MixGain(settings, noisy);
    EXPECT_EQ(MixGain(settings, quiet), kConditionedGain);
    EXPECT_LT(lessonGain, 0.75 * kConditionedGain);

    BandConditions intro;
    intro.gain = lessonGain;
    Recording clean, heard;
    SoundLesson("E", settings, {}, clean);
    SoundLesson("E", settings, intro, heard);
    ASSERT_EQ(heard.samples.size(), clean.samples.size());
    for (std::size_t i = 0; i < clean.samples.size(); ++i)
        ASSERT_NEAR(heard.samples[i], lessonGain * clean.samples[i], 0.5 + 1e-9) << i;
}

TEST(LessonSound, EachCharacterStartsWhereItsFirstToneIsHeard)
{
    // 20 WPM at 44100 Hz, standard spacing: a dot is 2646 samples, the sign
    // gap 3 dots, the word gap 7; a lead-in of 100 ms is 4410 samples.
    KeyingSettings settings;
    settings.wpm = 20;
    settings.spacing = Spacing::Standard;
    settings.leadInMs = 100;
    Recording sink;
    LessonSound sound(settings, {}, 2, sink);
    sound.Start();
    const std::int64_t dot = 2646;
    EXPECT_EQ(sound.Key('E'), 4410);
    EXPECT_EQ(sound.Key('E'), 4410 + dot + 3 * dot) << "after the sign gap owed";
    EXPECT_EQ(sound.Key(' '), 4410 + 5 * dot) << "a blank starts where the last sign ended";
    EXPECT_EQ(sound.Key('T'), 4410 + 5 * dot + 7 * dot);
    sound.Finish();
}

TEST(WaveSink, SegmentsAndMixedSamplesFollowEachOtherInTheFile)
{
    // A pause longer than the sink's block of zeros, a tone, mixed samples
    // and the tone again, against the bytes written out by hand.
    test::TempDir dir;
    const std::string path = (dir / "mixed.wav").string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const std::int64_t longPause = 25 * 44100 + 3;
    const KeyedTone tone{0, ToneKind::Dot, {1, -2, 258}};
    const std::vector<std::int16_t> mixed = {-32767, 0, 32767};
    {
        WaveSink sink(fd, path, 44100, std::nullopt);
        sink.Pause(longPause);
        sink.Tone(tone);
        sink.Samples(mixed);
        sink.Pause(1);
        sink.Tone(tone);
        sink.Flush();
        EXPECT_EQ(sink.DataBytes(), std::uint64_t(longPause + 10) * 2);
    }
    ::close(fd);
    std::string expected(std::size_t(longPause) * 2, '\0');
    expected += std::string("\x01\x00\xFE\xFF\x02\x01", 6);
    expected += std::string("\x01\x80\x00\x00\xFF\x7F", 6);
    expected += std::string("\x00\x00", 2);
    expected += std::string("\x01\x00\xFE\xFF\x02\x01", 6);
    const std::string file = test::ReadFile(path);
    ASSERT_EQ(file.size(), 44 + expected.size());
    EXPECT_EQ(file.substr(44), expected);
}

} // namespace
} // namespace tonvera
