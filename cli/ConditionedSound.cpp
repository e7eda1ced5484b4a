#include "ConditionedSound.h"

#include "ProgressBar.h"
#include "SoundFile.h"
#include "Translation.h"

#include "BandMix.h"
#include "Errors.h"
#include "MorseKeyer.h"
#include "WaveHeader.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tonvera::cli {

namespace {

void WriteAll(int fd, const void *data, std::size_t size, const std::string &shown)
{
    const auto *next = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw FileError(
                Substituted(_("Cannot write file {1}: {2}"), {shown, std::strerror(errno)}));
        next += written;
        size -= std::size_t(written);
    }
}

} // namespace

void WriteConditionedWave(int fd, const std::string &shown, std::string_view text,
                          const KeyingSettings &settings, const BandConditions &conditions,
                          std::uint64_t dataBytes)
{
    TWaveHeader header = WaveHeader(settings.sampleRate);
    DeclareDataSize(header, dataBytes);
    const auto headerBytes = EncodeWaveHeader(header);
    WriteAll(fd, headerBytes.data(), headerBytes.size(), shown);

    std::vector<unsigned char> bytes;
    BandMix mix(settings, conditions, [&](std::span<const std::int16_t> samples) {
        bytes.clear();
        for (const std::int16_t sample : samples) { // little-endian, as WAV stores it
            bytes.push_back(static_cast<unsigned char>(sample & 0xFF));
            bytes.push_back(static_cast<unsigned char>((sample >> 8) & 0xFF));
        }
        WriteAll(fd, bytes.data(), bytes.size(), shown);
    });
    ProgressBar progress(text.size());
    std::uint64_t keyed = 0;
    KeyLesson(text, settings, conditions, mix.Input(), [&] { progress.Update(++keyed); });
    mix.Flush();
}

void MixInto(SoundFileWriter &writer, std::string_view text, const KeyingSettings &settings,
             const BandConditions &conditions)
{
    BandMix mix(settings, conditions,
                [&](std::span<const std::int16_t> samples) { writer.AddSamples(samples); });
    ProgressBar progress(text.size());
    std::uint64_t keyed = 0;
    KeyLesson(text, settings, conditions, mix.Input(), [&] { progress.Update(++keyed); });
    mix.Flush();
    writer.Finish();
}

} // namespace tonvera::cli
