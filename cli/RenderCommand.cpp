// tonvera-cli render: a practice text, from a file or standard input, becomes
// a Morse WAV file. Every option is checked, and the whole text read, before
// the output is touched; the output replaces an earlier file only once it is
// complete (see OutputFile).

#include "Commands.h"
#include "Options.h"
#include "OutputFile.h"
#include "ProgressBar.h"
#include "SkippedSigns.h"
#include "TextEncoding.h"

#include "Errors.h"
#include "MorseWaveWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "render";

constexpr const char *kHelp = R"(Usage: tonvera-cli render [options] [INPUT]

Keys a practice text as Morse code and writes it as a 16-bit mono WAV file.
The text is read from INPUT, or from standard input when INPUT is missing or
-. Signs without a Morse code are skipped, and a line on standard error says
which; a blank is a long pause.

Options:
  --rate R             samples per second: 11025, 22050 or 44100 (default 44100)
  --freq HZ            tone frequency, 300 to 3000 Hz (default 800)
  --dot MS             dot length, 10 to 300 ms (default 30)
  --ratio N            dash length in dots, 3 to 6 (default 3)
  --encoding E         the text's encoding: auto (default), cp1251 or utf-8;
                       auto reads valid UTF-8 with non-ASCII characters as
                       UTF-8 and anything else as Windows-1251
  -o, --output FILE    the WAV file to write (default Test.wav); - writes to
                       standard output, as does any pipe or device
  -h, --help           show this help
  --version            show the version

An existing FILE is replaced only once the new one is complete; on an error
or an interrupt it is left as it was.

Exit status: 0 written, 1 a file could not be read or written,
2 a malformed option (nothing is then created or changed),
128 + N when stopped by signal N.
)";

constexpr OptionSpec kOptions[] = {
    {"rate"},
    {"freq"},
    {"dot"},
    {"ratio"},
    {"encoding"},
    {"output", 'o'},
    {"help", 'h', false},
    {"version", 0, false},
};

constexpr Choice kEncodings[] = {
    {"auto", int(TextEncoding::Auto)},
    {"cp1251", int(TextEncoding::Windows1251)},
    {"windows-1251", int(TextEncoding::Windows1251)},
    {"utf-8", int(TextEncoding::Utf8)},
    {"utf8", int(TextEncoding::Utf8)},
};

constexpr Choice kRates[] = {{"11025", 11025}, {"22050", 22050}, {"44100", 44100}};

// Far beyond any lesson; a text this long would not fit in a WAV file anyway.
constexpr std::size_t kMaxTextBytes = 64 << 20;

struct RenderJob {
    KeyingSettings settings;
    TextEncoding encoding = TextEncoding::Auto;
    std::string input = "-";
    std::string output = "Test.wav";
};

RenderJob ParseRenderJob(const ParsedArgs &args)
{
    RenderJob job;
    job.settings.sampleRate = ChoiceOption(args, "rate", 44100, kRates, "11025, 22050, 44100");
    job.settings.toneFrequency = int(WholeNumber(args, "freq", 800, 300, 3000));
    job.settings.dotLength = int(WholeNumber(args, "dot", 30, 10, 300));
    job.settings.ratio = int(WholeNumber(args, "ratio", 3, 3, 6));
    job.encoding = TextEncoding(
        ChoiceOption(args, "encoding", int(TextEncoding::Auto), kEncodings, "auto, cp1251, utf-8"));
    job.output = args.Value("output").value_or("Test.wav");
    if (args.Positional().size() > 1)
        throw UsageError("unexpected argument " + Quoted(args.Positional()[1]) +
                         " (one INPUT at most)");
    if (!args.Positional().empty())
        job.input = args.Positional().front();
    return job;
}

class InputFile {
public:
    explicit InputFile(const std::string &name)
        : shown_(name == "-" ? "standard input" : AbsolutePath(name))
    {
        if (name == "-") {
            fd_ = STDIN_FILENO;
        } else {
            fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
            owned_ = fd_ >= 0;
        }
        if (fd_ < 0 || ::fstat(fd_, &info_) != 0)
            Fail("Cannot open file");
        if (S_ISDIR(info_.st_mode)) {
            errno = EISDIR;
            Fail("Cannot open file");
        }
    }
    ~InputFile()
    {
        if (owned_)
            ::close(fd_);
    }
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    const struct stat &Info() const { return info_; }

    std::string ReadAll()
    {
        std::string bytes;
        char chunk[65536];
        for (;;) {
            const ssize_t count = ::read(fd_, chunk, sizeof chunk);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                Fail("Cannot read");
            if (count == 0)
                return bytes;
            bytes.append(chunk, std::size_t(count));
            if (bytes.size() > kMaxTextBytes)
                throw FileError("Cannot read " + shown_ + ": longer than " +
                                std::to_string(kMaxTextBytes >> 20) + " MiB of text");
        }
    }

private:
    [[noreturn]] void Fail(const char *what)
    {
        throw FileError(std::string(what) + " " + shown_ + ": " + std::strerror(errno));
    }

    std::string shown_;
    int fd_ = -1;
    bool owned_ = false;
    struct stat info_ {};
};

void Render(const RenderJob &job)
{
    InputFile input(job.input);
    if (job.output != "-" && IsSameFile(input.Info(), job.output))
        throw UsageError("the output " + Quoted(job.output) +
                         " is the input file; it would be destroyed");
    OutputFile output(job.output); // a temporary file until Commit
    const std::string bytes = input.ReadAll();
    std::u32string lacking;
    const std::string text = ToWindows1251(bytes, job.encoding, &lacking);
    // Known before the first sample, so the header is exact from its first byte.
    const std::uint64_t dataBytes = KeyedDataBytes(text, job.settings);
    if (dataBytes > kMaxDeclaredDataBytes)
        throw FileError("the sound of this text would need more than the 4 GiB a WAV file holds");
    {
        MorseWaveWriter writer(output.Descriptor(), output.Shown(), job.settings, dataBytes);
        ProgressBar progress(text.size());
        std::uint64_t keyed = 0;
        for (const char c : text) {
            writer.KeyCharacter(c);
            progress.Update(++keyed);
        }
        writer.Finish();
    }
    output.Commit();
    if (const std::string skipped = SkippedSignsMessage(text, lacking); !skipped.empty())
        PrintError(kCommand, skipped);
}

} // namespace

int RunRender(std::span<char *const> argv)
{
    try {
        const ParsedArgs args(kOptions, argv);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, kHelp))
            return *status;
        const RenderJob job = ParseRenderJob(args);
        InstallInterruptCleanup();
        Render(job);
        return kExitOk;
    } catch (const UsageError &error) {
        PrintError(kCommand, error.what());
        return kExitUsage;
    } catch (const FileError &error) {
        PrintError(kCommand, error.what());
        return kExitFailure;
    }
}

} // namespace tonvera::cli
