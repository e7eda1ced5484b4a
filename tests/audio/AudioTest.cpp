// The sound library without a sound server, in-process: file formats by
// name, train's speeds, the echo's clock and thread, a lesson paused and
// resumed, and a recording that ends when the program says, through the
// tests' stand-in libpulse-simple.

#include "AudioOutput.h"
#include "MorseDecoder.h"
#include "PileupSound.h"
#include "PlayLesson.h"
#include "RecordedMorse.h"
#include "SignEcho.h"
#include "SoundFile.h"
#include "TrainTiming.h"

#include "../TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace tonvera {
namespace {

TEST(FormatOfName, TheLastExtensionInAnyCaseOfTheFileItself)
{
    struct Case {
        const char *name;
        std::optional<SoundFormat> format;
    };
    const Case cases[] = {
        {"lesson.wav", SoundFormat::Wav}, {"LESSON.WAV", SoundFormat::Wav},
        {"a.Flac", SoundFormat::Flac},    {"a.ogg", SoundFormat::Ogg},
        {"a.oga", SoundFormat::Ogg},      {"a.mP3", SoundFormat::Mp3},
        {"a.mp3.txt", std::nullopt},      {"sounds.mp3/lesson", std::nullopt},
        {"lesson", std::nullopt},         {"a.wave", std::nullopt},
        {"./.ogg", SoundFormat::Ogg},     {"a.", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatOfName(c.name), c.format) << c.name;
}

TEST(OverallWpm, PARISTimesTheWordsInAMinute)
{
    KeyingSettings settings;
    settings.sampleRate = 11025;
    settings.spacing = Spacing::Standard;
    settings.wpm = kTrainWpm;
    // 50 dots a word at 60 ms: 3 s.
    EXPECT_NEAR(OverallWpm(settings), 20.0, 0.01);
    settings.effectiveWpm = kTrainFarnsworth;
    EXPECT_NEAR(OverallWpm(settings), 10.0, 0.01);
}

TEST(StreamClock, ASampleIsHeardAsTheLatestReportPlacesIt)
{
    using namespace std::chrono;
    StreamClock clock(8000);
    EXPECT_FALSE(clock.Known());
    const StreamClock::TimePoint now{seconds(100)};
    // 16000 samples written, the last heard in 0.5 s: sample 8000 a second
    // before it.
    clock.Report(now, 16000, milliseconds(500));
    EXPECT_TRUE(clock.Known());
    EXPECT_EQ(clock.HeardAt(16000), now + milliseconds(500));
    EXPECT_EQ(clock.HeardAt(8000), now - milliseconds(500));
}

TEST(SignEcho, ShowsEachSignInOrderFromItsOwnThread)
{
    std::string shown;
    std::thread::id shownOn;
    {
        SignEcho echo(8000, [&](const std::string &sign) {
            shown += sign;
            shownOn = std::this_thread::get_id();
        });
        echo.Add(0, "C");
        echo.Add(400, "Q");
        echo.Report(800, std::chrono::microseconds(0));
        echo.Finish();
    }
    EXPECT_EQ(shown, "CQ");
    EXPECT_NE(shownOn, std::this_thread::get_id());
}

// Polls for what another thread does; the test's own time limit ends a wait
// that never ends.
template <typename Condition> void WaitUntil(Condition condition)
{
    while (!condition())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Paused after its third sign is keyed, the text holds before handing the
// server anything more, and resumed goes on from the very sample it held
// at: the server is handed exactly the samples of the text unpaused. A stop
// while it holds ends it at once.
TEST(PlayPause, HoldsAndGoesOnFromTheSampleItHeldAt)
{
    test::TempDir dir;
    const std::filesystem::path samples = dir / "samples";
    ::setenv("FAKE_PULSE_SAMPLES", samples.c_str(), 1);
    ::setenv("FAKE_PULSE_INSTANT", "1", 1);
    const KeyingSettings settings;
    const BandConditions band;
    const std::string text = "PARIS PARIS";
    {
        AudioOutput output(settings.sampleRate, "test");
        PlayText(output, text, settings, band, nullptr);
    }
    const std::string unpaused = test::ReadFile(samples);

    PlayPause pause;
    bool stopped = false;
    const auto play = [&](std::stop_token stop) {
        try {
            AudioOutput output(settings.sampleRate, "test");
            int keyed = 0;
            PlayText(
                output, text, settings, band, nullptr,
                [&] {
                    if (++keyed == 3)
                        pause.Pause();
                },
                stop, &pause);
        } catch (const PlayStopped &) {
            stopped = true;
        }
    };
    std::jthread player(play);
    WaitUntil([&] { return pause.Holding(); });
    const std::string held = test::ReadFile(samples);
    EXPECT_GT(held.size(), 0u);
    EXPECT_LT(held.size(), unpaused.size());
    EXPECT_EQ(held, unpaused.substr(0, held.size()));
    pause.Resume();
    player.join();
    EXPECT_FALSE(stopped);
    EXPECT_EQ(test::ReadFile(samples), unpaused);

    std::jthread stoppedPlayer(play);
    WaitUntil([&] { return pause.Holding(); });
    stoppedPlayer.request_stop();
    stoppedPlayer.join();
    EXPECT_TRUE(stopped);
    EXPECT_LT(test::ReadFile(samples).size(), unpaused.size());
    ::unsetenv("FAKE_PULSE_INSTANT");
    ::unsetenv("FAKE_PULSE_SAMPLES");
}

TEST(RecordInto, EndsWhenTheProgramSaysBeforeReadingAgain)
{
    decode::MorseDecoder decoder(kRecordingRate, {}, [](std::string_view) {});
    int asked = 0;
    // The stand-in's recording fails every read: stopping first reads none.
    EXPECT_NO_THROW(RecordInto(decoder, {std::nullopt, [&] { return ++asked > 0; }}));
    EXPECT_EQ(asked, 1);
    EXPECT_THROW(RecordInto(decoder, {std::nullopt, [] { return false; }}), AudioError);
}

// Each caller's gain along its tones: its faded sound over its steady one.
std::vector<double> GainsOf(const Caller &caller, double depth, std::uint64_t seed)
{
    KeyingSettings settings;
    const DrillSound::Keyed steady = Mix({caller}, settings);
    const DrillSound::Keyed faded = MixFading({caller}, settings, depth, 1, seed);
    EXPECT_EQ(faded.samples.size(), steady.samples.size());
    EXPECT_EQ(faded.lastToneEnd, steady.lastToneEnd);
    std::vector<double> gains;
    for (std::size_t i = 0; i < steady.samples.size() && i < faded.samples.size(); ++i)
        if (std::abs(steady.samples[i]) > 10000)
            gains.push_back(double(faded.samples[i]) / steady.samples[i]);
    return gains;
}

TEST(MixFading, EachCallerFadesOnItsOwnPath)
{
    Caller first;
    first.call = "TTTTTTTTTTTT"; // long tones, about 5 s
    Caller second = first;
    second.call = "TTTTTTTTTTTM";
    // No depth: the steady mix, sample for sample.
    KeyingSettings settings;
    EXPECT_EQ(MixFading({first, second}, settings, 0, 1, 7).samples,
              Mix({first, second}, settings).samples);
    const std::vector<double> gains = GainsOf(first, 0.9, 7);
    ASSERT_FALSE(gains.empty());
    EXPECT_LT(*std::min_element(gains.begin(), gains.end()), 0.5);
    EXPECT_GT(*std::max_element(gains.begin(), gains.end()), 0.9);
    // Another call, the same seed: fades of its own.
    const std::vector<double> others = GainsOf(second, 0.9, 7);
    std::size_t apart = 0;
    for (std::size_t i = 0; i < std::min(gains.size(), others.size()); ++i)
        apart += std::abs(gains[i] - others[i]) > 0.2 ? 1 : 0;
    EXPECT_GT(apart, gains.size() / 10);
}

} // namespace
} // namespace tonvera
