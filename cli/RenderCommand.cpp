// tonvera-cli render: practice texts, from files or standard input, become
// Morse sound files. Every option is checked before any file is touched, and
// each text is read whole before its sound is made; an output replaces an
// earlier file only once it is complete (see OutputFile).

#include "BinaryOutput.h"
#include "Commands.h"
#include "InputFile.h"
#include "Options.h"
#include "OutputFile.h"
#include "ProgressBar.h"
#include "RenderJob.h"
#include "SignalCleanup.h"
#include "SkippedSigns.h"
#include "SoundFile.h"
#include "TextEncoding.h"
#include "Translation.h"
#include "WriteAll.h"

#include "BandMix.h"
#include "Errors.h"
#include "LessonSound.h"
#include "WaveSink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace tonvera::cli {

namespace {

constexpr const char *kCommand = "render";

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

void CopyAll(int from, int to, const std::string &shown)
{
    char buffer[1 << 16];
    ::lseek(from, 0, SEEK_SET);
    for (;;) {
        ssize_t count = ::read(from, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw FileError(
                Substituted(_("Cannot read a temporary file: {1}"), {std::strerror(errno)}));
        if (count == 0)
            return;
        if (!WriteAll(to, buffer, std::size_t(count)))
            throw FileError(
                Substituted(_("Cannot write file {1}: {2}"), {shown, std::strerror(errno)}));
    }
}

void RenderOne(const RenderJob &job, const std::string &inputName, const std::string &outputName)
{
    InputFile input(inputName, kCommand);
    if (outputName != "-" && IsSameFile(input.Info(), outputName))
        throw UsageError(Substituted(_("the output {1} is the input file; it would be destroyed"),
                                     {Quoted(outputName)}));
    RefuseUnknownExtension(job, outputName);
    RefuseTerminal(outputName);
    OutputFile output(outputName); // a temporary file until Commit
    const std::string bytes = input.ReadAll();
    const DecodedText decoded = DecodeText(bytes, job.encoding);
    const std::string &text = decoded.windows1251;
    const std::string named = job.inputs.size() > 1 ? inputName + ": " : "";
    if (const std::string bad = BadBytesMessage(bytes, decoded); !bad.empty())
        PrintWarning(kCommand, named + bad);
    if (NothingToKey(decoded, job.settings.signs)) // nothing is written: the temporary file goes
        throw std::runtime_error(named +
                                 SkippedSignsMessage(text, decoded.lacking, job.settings.signs));

    const SoundFormat format = FormatFor(job, outputName);
    ProgressBar progress(text.size());
    std::uint64_t keyed = 0;
    const auto sound = [&](SoundSink &sink) {
        SoundLesson(text, job.settings, job.conditions, sink, [&] { progress.Update(++keyed); });
    };
    if (format == SoundFormat::Wav) {
        // Known before the first sample, so the header is exact from its first byte.
        const std::uint64_t dataBytes = ConditionedDataBytes(text, job.settings, job.conditions);
        if (dataBytes > kMaxDeclaredDataBytes)
            throw FileError(_("the sound of this text would need more than the 4 GiB a WAV file "
                              "holds; try --format flac"));
        WaveSink sink(output.Descriptor(), output.Shown(), job.settings.sampleRate, dataBytes);
        sound(sink);
        sink.Flush();
    } else if (::lseek(output.Descriptor(), 0, SEEK_CUR) >= 0) {
        SoundFileWriter writer(output.Descriptor(), output.Shown(), format, job.settings.sampleRate,
                               job.encoder);
        sound(writer);
        writer.Finish();
    } else {
        // The encoders go back to complete their headers, which a pipe cannot.
        const FileHandle scratch(std::tmpfile(), &std::fclose);
        if (!scratch)
            throw FileError(
                Substituted(_("Cannot create a temporary file: {1}"), {std::strerror(errno)}));
        SoundFileWriter writer(::fileno(scratch.get()), output.Shown(), format,
                               job.settings.sampleRate, job.encoder);
        sound(writer);
        writer.Finish();
        CopyAll(::fileno(scratch.get()), output.Descriptor(), output.Shown());
    }
    output.Commit();
    if (const std::string skipped = SkippedSignsMessage(text, decoded.lacking, job.settings.signs);
        !skipped.empty())
        PrintWarning(kCommand, named + skipped);
}

// Several inputs: one file each in the output folder; a failing input is
// reported and the others are still rendered.
int RenderBatch(const RenderJob &job)
{
    std::error_code error;
    std::filesystem::create_directories(job.output, error);
    if (error) {
        PrintError(kCommand, Substituted(_("Cannot create folder {1}: {2}"),
                                         {AbsolutePath(job.output), error.message()}));
        return kExitFailure;
    }
    const std::string extension(Extension(job.format.value_or(SoundFormat::Wav)));
    int status = kExitOk;
    for (const std::string &input : job.inputs) {
        const std::filesystem::path output =
            std::filesystem::path(job.output) /
            (std::filesystem::path(input).stem().string() + "." + extension);
        try {
            RenderOne(job, input, output.string());
        } catch (const std::runtime_error &failure) { // FileError, or an input that is its output
            PrintError(kCommand, ErrorMessage(failure));
            status = kExitFailure;
        }
    }
    return status;
}

} // namespace

int RunRender(std::span<char *const> argv, const settings::SettingsFile &file)
{
    return RunReporting(kCommand, [&] {
        const ParsedArgs args(RenderOptions(), argv, file, kCommand);
        if (const auto status = AnswerHelpOrVersion(args, kCommand, RenderHelp()))
            return *status;
        const RenderJob job = ParseRenderJob(args);
        InstallInterruptCleanup();
        if (job.inputs.size() > 1)
            return RenderBatch(job);
        RenderOne(job, job.inputs.front(), job.output);
        return kExitOk;
    });
}

} // namespace tonvera::cli
