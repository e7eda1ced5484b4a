// tonvera-cli render: a practice text, from a file or standard input, becomes
// a Morse WAV file. Every option is checked before any file is touched.

#include "CliOptions.h"
#include "Commands.h"
#include "ProgressBar.h"

#include "Errors.h"
#include "MorseWaveWriter.h"
#include "SampleRate.h"
#include "Windows1251.h"

#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace tonvera::cli {

namespace {

constexpr const char *kHelp = R"(Usage: tonvera-cli render [options] [INPUT]

Keys a practice text as Morse code and writes it as a 16-bit mono WAV file.
The text is read from INPUT, or from standard input when INPUT is missing or -.
Signs without a Morse code are skipped; a blank is a long pause.

Options:
  --rate R             samples per second: 11025, 22050 or 44100 (default 44100)
  --freq HZ            tone frequency, 300 to 3000 Hz (default 800)
  --dot MS             dot length, 10 to 300 ms (default 30)
  --ratio N            dash length in dots, 3 to 6 (default 3)
  --encoding E         the text's encoding: cp1251 (default) or utf-8
  -o, --output FILE    the WAV file to write (default Test.wav)
  -h, --help           show this help

Exit status: 0 written, 1 a file could not be read or written,
2 a malformed or out-of-range option (no file is then created or changed).
)";

constexpr std::size_t kChunkBytes = 64 * 1024;

struct RenderJob {
    KeyingSettings settings;
    TextEncoding encoding;
    QString input;
    QString output;
};

RenderJob ParseRenderJob(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addOptions({{"rate", "", "R"},
                       {"freq", "", "HZ"},
                       {"dot", "", "MS"},
                       {"ratio", "", "N"},
                       {"encoding", "", "E"},
                       {{"o", "output"}, "", "FILE"}});
    ParseOrThrow(parser, args);

    RenderJob job;
    if (parser.isSet("rate")) {
        try {
            job.settings.sampleRate = ParseSampleRate(parser.value("rate").toStdString());
        } catch (const ConversionError &error) {
            throw UsageError(std::string("--rate: ") + error.what());
        }
        if (!IsAllowedSampleRate(job.settings.sampleRate))
            throw UsageError("--rate: only 11025, 22050 and 44100 are allowed");
    }
    job.settings.toneFrequency = IntOption(parser, "freq", 800, 300, 3000);
    job.settings.dotLength = IntOption(parser, "dot", 30, 10, 300);
    job.settings.ratio = IntOption(parser, "ratio", 3, 3, 6);
    job.encoding = EncodingOption(parser);
    job.output = parser.isSet("output") ? parser.value("output") : QStringLiteral("Test.wav");
    if (!parser.positionalArguments().isEmpty())
        job.input = parser.positionalArguments().first();
    return job;
}

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

FileHandle OpenInput(const QString &input)
{
    if (input.isEmpty() || input == QLatin1String("-"))
        return {stdin, [](std::FILE *) { return 0; }};
    FileHandle file(std::fopen(input.toLocal8Bit().constData(), "rb"), &std::fclose);
    struct stat info {};
    if (file && fstat(fileno(file.get()), &info) == 0 && S_ISDIR(info.st_mode))
        errno = EISDIR; // found out now, before the output is emptied
    else if (file)
        return file;
    throw FileError("Cannot open file " + input.toStdString() + ": " + std::strerror(errno));
}

std::uint64_t RegularFileSize(std::FILE *file)
{
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

void Render(const RenderJob &job)
{
    const FileHandle input = OpenInput(job.input);
    MorseWaveWriter writer(job.output.toLocal8Bit().toStdString(), job.settings);
    ProgressBar progress(RegularFileSize(input.get()));
    QStringDecoder utf8(QStringDecoder::Utf8);

    std::vector<char> chunk(kChunkBytes);
    std::uint64_t consumed = 0;
    while (const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), input.get())) {
        QByteArray text(chunk.data(), static_cast<qsizetype>(count));
        if (job.encoding == TextEncoding::Utf8)
            text = EncodeWindows1251(QString(utf8.decode(text)));
        for (const char c : text) {
            writer.KeyCharacter(c);
            progress.Update(++consumed);
        }
    }
    if (std::ferror(input.get()))
        throw FileError(
            "Cannot read " +
            (job.input.isEmpty() ? std::string("standard input") : job.input.toStdString()) + ": " +
            std::strerror(errno));
    writer.Finish();
}

} // namespace

int RunRender(const QStringList &args)
{
    if (args.contains("-h") || args.contains("--help")) {
        std::fputs(kHelp, stdout);
        return kExitOk;
    }
    try {
        Render(ParseRenderJob(args));
        return kExitOk;
    } catch (const UsageError &error) {
        PrintError(error.what());
        return kExitUsage;
    } catch (const FileError &error) {
        PrintError(error.what());
        return kExitIoError;
    }
}

} // namespace tonvera::cli
