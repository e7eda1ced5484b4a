/*
 * Renders texts to WAV files and to a pipe and compares the bytes with a second, deliberately
 * simple keying built in this file. ReferenceSamples produces the sound, Header the 44 bytes in
 * front of it, and ReferenceFile joins the two into the expected file. The fixture gives each test
 * a folder of its own and an output path that repeated renders overwrite. Further tests cover what
 * happens when the target cannot be created, when writing fails midway, when the output cannot
 * seek, and when the settings are refused.
 */
#include "MorseWaveWriter.h"
#include "Errors.h"
#include "LessonKeyer.h"
#include "MorseTable.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tonvera {
namespace {

using test::FileSizeLimit;
using test::ReadFile;
using test::TempDir;

// The keying written out plainly: every sample computed in turn, the way the
// file format fixes it, with no segment reuse and no block buffering.
std::vector<std::int16_t> ReferenceSamples(std::string_view text, const KeyingSettings &s)
{
    std::vector<std::int16_t> samples;
    // The body runs before the check, so a segment has at least one sample. The sum t must be
    // accumulated as here, because its rounding decides the count: 30 ms at 44100 is 1323 periods
    // and gives 1324 samples, while 180 ms is 7938 periods and gives only 7938, the sum having
    // crept past 0.18. Computing t as index times period could change such lengths.
    const auto segment = [&](int ms, double gain) {
        const double period = 1.0 / s.sampleRate;
        double t = 0.0;
        do {
            const double v = std::sin(s.toneFrequency * (2.0 * M_PI) * t) * gain * 32767;
            samples.push_back(static_cast<std::int16_t>(std::nearbyint(v)));
            t += period;
        } while (ms / 1000.0 >= t);
    };
    const int dot = s.dotLength, dash = s.dotLength * s.ratio;
    for (const char c : text) {
        // The blank adds to the gaps already keyed after the preceding sign rather than replacing
        // them: with a dot of 30 ms and ratio 3, E and a blank leave 30 + 90 + 180 ms of silence.
        if (c == ' ') {
            segment(2 * dash, 0.0);
            continue;
        }
        const std::string_view pattern = FindPattern(c);
        for (const char element : pattern) {
            segment(element == '.' ? dot : dash, 0.5);
            segment(dot, 0.0);
        }
        // A character without a pattern adds no samples at all, not even a sign gap.
        if (!pattern.empty())
            segment(dash, 0.0);
    }
    return samples;
}

void PutLittleEndian(std::string &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
}

std::string Header(std::uint32_t rate, std::uint32_t dataBytes)
{
    std::string h = "RIFF";
    // The RIFF size leaves out its own eight leading bytes, hence the 44-byte header less 8: 13236
    // bytes of data give 13272.
    PutLittleEndian(h, dataBytes + 36, 4);
    h += "WAVEfmt ";
    PutLittleEndian(h, 16, 4);
    PutLittleEndian(h, 1, 2);
    PutLittleEndian(h, 1, 2);
    PutLittleEndian(h, rate, 4);
    PutLittleEndian(h, rate * 2, 4);
    PutLittleEndian(h, 2, 2);
    PutLittleEndian(h, 16, 2);
    h += "data";
    PutLittleEndian(h, dataBytes, 4);
    return h;
}

std::string ReferenceFile(std::string_view text, const KeyingSettings &settings)
{
    const std::vector<std::int16_t> samples = ReferenceSamples(text, settings);
    std::string file = Header(settings.sampleRate, std::uint32_t(samples.size() * 2));
    for (const std::int16_t sample : samples)
        PutLittleEndian(file, static_cast<std::uint16_t>(sample), 2);
    return file;
}

// The values bind by position to the first four members of KeyingSettings; the remaining members
// keep their defaults.
KeyingSettings Settings(int rate, int frequency, int dot, int ratio)
{
    return {rate, frequency, dot, ratio};
}

class MorseWaveWriterTest : public testing::Test {
protected:
    std::string Render(std::string_view text, const KeyingSettings &settings = {})
    {
        RenderText(text, output_, settings);
        return ReadFile(output_);
    }

    // Must be declared before output_, whose initializer uses it; members are initialized in order
    // of declaration.
    TempDir dir_;
    std::filesystem::path output_ = dir_ / "Test.wav";
};

TEST_F(MorseWaveWriterTest, FileSizesOfShortTexts)
{
    struct Case {
        const char *name;
        std::string text;
        int rate;
        std::size_t bytes;
    };
    // At 44100 a dot or element gap has 1324 samples, a dash or sign gap 3970 and a blank 7938. E
    // is therefore (1324 + 1324 + 3970) * 2 + 44 = 13280 bytes. At 11025 the lengths are 331 and
    // 993, which gives 1655 * 2 + 44 = 3354.
    const Case cases[] = {
        {"E: dot, element gap, sign gap", "E", 44100, 13280},
        {"small e folds to E", "e", 44100, 13280},
        {"T: dash, element gap, sign gap", "T", 44100, 18572},
        {"a blank is two dashes of pause", " ", 44100, 15920},
        {"E E runs straight on", "EE", 44100, 44 + 13236 * 2},
        {"E, blank, E", "E E", 44100, 44 + 21174 * 2},
        {"Cyrillic small e has no sign", "\xE5", 44100, 44},
        {"Yo has no sign", "\xA8", 44100, 44},
        {"hard sign has no sign", "\xDA", 44100, 44},
        {"question mark has no sign", "?", 44100, 44},
        {"a line break has no sign", "\r\n", 44100, 44},
        {"E at 11025", "E", 11025, 3354},
        {"E at 22050", "E", 22050, 6662},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Render(c.text, Settings(c.rate, 800, 30, 3)).size(), c.bytes);
    }
}

TEST_F(MorseWaveWriterTest, SmallAndCapitalLatinGiveTheSameFile)
{
    EXPECT_EQ(Render("e"), Render("E"));
}

TEST_F(MorseWaveWriterTest, LetterEIsToneThenSilence)
{
    const std::string file = Render("E");
    EXPECT_EQ(file.substr(0, 44), Header(44100, 13236)) << "sizes declare the real data";
    std::vector<std::int16_t> samples(13236 / 2);
    std::memcpy(samples.data(), file.data() + 44, 13236);
    // sin(2 pi 800 / 44100) * 16383.5 is 1863.4. The last tone sample lies at 30 ms, after exactly
    // 24 periods of 800 Hz, so it is 0 as well.
    EXPECT_EQ(samples[1], 1863);
    EXPECT_EQ(samples[1323], 0) << "last tone sample";
    for (std::size_t i = 1324; i < samples.size(); ++i)
        ASSERT_EQ(samples[i], 0) << i;
}

TEST_F(MorseWaveWriterTest, MatchesPlainPerSampleComputation)
{
    const std::string text =
        "CQ CQ DE R3ABC \xCF\xD0\xC8\xC2\xC5\xD2  12345  abc\r\nxyz?\xDC\xDB\xDD";
    const KeyingSettings settings[] = {
        Settings(44100, 800, 30, 3),
        Settings(11025, 300, 10, 6),
        Settings(22050, 3000, 300, 4),
        Settings(44100, 1234, 57, 5),
    };
    for (const KeyingSettings &s : settings) {
        SCOPED_TRACE(testing::Message()
                     << s.sampleRate << " Hz, " << s.toneFrequency << " Hz tone, dot "
                     << s.dotLength << ", ratio " << s.ratio);
        EXPECT_EQ(Render(text, s), ReferenceFile(text, s));
    }
}

TEST_F(MorseWaveWriterTest, TextLongerThanOneWriteBlockIsExact)
{
    std::string text;
    // One round is 186612 samples, so the 30 rounds make about 11 MB of data.
    for (int i = 0; i < 30; ++i)
        text += "\xD7\xD8\xDD\xDE\xDF 0 5  ";
    EXPECT_EQ(Render(text), ReferenceFile(text, {}));
}

TEST_F(MorseWaveWriterTest, EmptiesAnExistingFile)
{
    // The old content is longer than the new file; without truncation its tail would remain and
    // the size would still be 100000.
    test::WriteFile(output_, std::string(100000, 'x'));
    EXPECT_EQ(Render("E").size(), 13280u);
}

TEST_F(MorseWaveWriterTest, MissingFolderIsAFileErrorNamingFileAndReason)
{
    const auto path = dir_ / "no-such-folder" / "Test.wav";
    try {
        MorseWaveWriter writer(path, {});
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos)
            << error.what();
    }
}

// Only constructs the writer, so the message comes from opening the file and not from keying. The
// fallback text matches none of the expected messages, so an unexpected success shows up as a
// failed comparison.
std::string CreateError(const std::filesystem::path &path)
{
    try {
        MorseWaveWriter writer(path, {});
    } catch (const FileError &error) {
        return error.what();
    }
    return "no error";
}

// The working folder may be a shared one: what another user plants under
// the name must neither redirect the write nor hold it.
TEST_F(MorseWaveWriterTest, RefusesWhatIsNotARegularFileWithoutWaiting)
{
    const auto victim = dir_ / "victim.txt";
    test::WriteFile(victim, "keep me");
    std::filesystem::create_symlink(victim, dir_ / "link.wav");
    std::filesystem::create_symlink(dir_ / "missing", dir_ / "dangling.wav");
    ASSERT_EQ(mkfifo((dir_ / "pipe.wav").c_str(), 0600), 0);
    struct Case {
        const char *name;
        std::filesystem::path path;
        const char *reason;
    };
    // The first three reasons are system errors from opening the path. /dev/null can be opened for
    // writing, so its refusal has to come from a check of the file type.
    const Case cases[] = {
        {"symlink to a file", dir_ / "link.wav", "Too many levels of symbolic links"},
        {"dangling symlink", dir_ / "dangling.wav", "Too many levels of symbolic links"},
        {"named pipe without a reader", dir_ / "pipe.wav", "No such device or address"},
        {"a device", "/dev/null", "Not a regular file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CreateError(c.path), "Cannot create file " + c.path.string() + ": " + c.reason);
    }
    // Opening through the link with truncation would have emptied the victim, and following the
    // dangling link would have created its target.
    EXPECT_EQ(ReadFile(victim), "keep me");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

TEST_F(MorseWaveWriterTest, NamedPipeWithAReaderIsRefusedToo)
{
    const auto pipe = dir_ / "pipe.wav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer and the test would hang. With a reader
    // present the pipe can be opened for writing, so the type check is what must refuse it.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(CreateError(pipe), "Cannot create file " + pipe.string() + ": Not a regular file");
    ::close(reader);
}

TEST_F(MorseWaveWriterTest, WriteFailureKeepsWhatWasWrittenHeaderFirst)
{
    const std::string text(200, '0'); // about 8 MB of sound
    // Each 0 is 5 * (3970 + 1324) + 3970 = 30440 samples, so the limit is reached around the 50th
    // of the 200 signs.
    constexpr std::size_t kLimit = 3'000'000;
    {
        FileSizeLimit limit(kLimit);
        EXPECT_THROW(RenderText(text, output_, {}), FileError);
    }
    const std::string file = ReadFile(output_);
    ASSERT_GE(file.size(), 44u);
    ASSERT_LE(file.size(), kLimit);
    // The data size is not known when the file is begun, so the header first declares 44100000
    // bytes, 500 s at 88200 bytes per second. A completed file carries the real size instead, as
    // LetterEIsToneThenSilence checks. After a failure the first header remains, so only the
    // samples are compared with the reference below.
    EXPECT_EQ(file.substr(0, 44), Header(44100, 44100000)) << "still declares 500 seconds";
    const std::string expected = ReferenceFile(text, {});
    EXPECT_EQ(file.substr(44), expected.substr(44, file.size() - 44));
}

// A file dialog may change the working folder while the window writes.
TEST_F(MorseWaveWriterTest, ErrorsNameTheFileWhereItWasCreated)
{
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    std::string message;
    {
        MorseWaveWriter writer("Test.wav", {});
        // Going back before any sign is keyed shows that the relative name was resolved at
        // construction; resolved later, the message would name the wrong folder.
        std::filesystem::current_path(before);
        FileSizeLimit limit(100'000);
        try {
            for (int i = 0; i < 100; ++i)
                writer.KeyCharacter('0');
            writer.Finish();
        } catch (const FileError &error) {
            message = error.what();
        }
    }
    EXPECT_EQ(message, "Cannot write file " + (dir_ / "Test.wav").string() + ": File too large");
}

TEST_F(MorseWaveWriterTest, StreamDeclaresTheKnownSizeAndMatchesTheFile)
{
    const std::string text = "CQ DE R3ABC \xCF\xD0\xC8\xC2\xC5\xD2  73\r\n?";
    const KeyingSettings settings = Settings(22050, 700, 40, 4);
    const std::string expected = ReferenceFile(text, settings);
    EXPECT_EQ(KeyedDataBytes(text, settings), expected.size() - 44);

    // A pipe cannot seek: the header must be right from its first byte.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string streamed;
    // The writer needs a reader running beside it, since a pipe holds only a limited amount: C and
    // Q alone are 1.56 s, about 68800 bytes. The string is touched only by this thread until
    // join().
    std::thread reader([&] {
        char buffer[65536];
        // read() returns 0, ending the loop, once the write end is closed and the pipe is drained.
        while (const ssize_t count = ::read(ends[0], buffer, sizeof buffer)) {
            if (count < 0)
                break;
            streamed.append(buffer, std::size_t(count));
        }
    });
    {
        MorseWaveWriter writer(ends[1], "pipe", settings, KeyedDataBytes(text, settings));
        for (const char c : text)
            writer.KeyCharacter(c);
        writer.Finish();
    }
    // F_GETFD gives 0 for an open descriptor without the close-on-exec flag and -1 for a closed
    // one. The writer is already destroyed here, so its destructor is covered too.
    EXPECT_EQ(::fcntl(ends[1], F_GETFD), 0) << "the caller's descriptor stays open";
    ::close(ends[1]);
    // The write end has to be closed before this, or the reader would never see the end of the
    // data and join() would hang.
    reader.join();
    ::close(ends[0]);
    EXPECT_EQ(streamed, expected);
}

TEST(KeyingSettingsTest, RefusedBeforeAnythingIsComputedFromThem)
{
    const KeyingSettings refused[] = {
        Settings(-44100, 800, 30, 3), Settings(0, 800, 30, 3),    Settings(48000, 800, 30, 3),
        Settings(44100, 0, 30, 3),    Settings(44100, 800, 0, 3), Settings(44100, 800, -5, 3),
        Settings(44100, 800, 30, 0),
    };
    for (const KeyingSettings &s : refused) {
        SCOPED_TRACE(testing::Message() << s.sampleRate << " " << s.toneFrequency << " "
                                        << s.dotLength << " " << s.ratio);
        // Both entry points must refuse the settings themselves, since KeyedDataBytes can be
        // called without a writer.
        EXPECT_THROW(MorseWaveWriter(1, "stdout", s, 0), std::invalid_argument);
        EXPECT_THROW(KeyedDataBytes("E", s), std::invalid_argument);
    }
}

} // namespace
} // namespace tonvera
