/*
 * Feeds recorded sound to a Morse decoder block by block. A flag set by the signal handler, a
 * silence limit or the end of terminal input, each looked at between blocks, ends the loop.
 */
#include "RecordedMorse.h"

#include "SoundRecording.h"

#include <csignal>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace tonvera::cli {

namespace {

// 22050 / 10 = 2205 samples, a tenth of a second, so the endings are looked at about ten times a
// second.
constexpr std::size_t kBlock = kRecordingRate / 10;

volatile std::sig_atomic_t interrupted = 0;

void StopOnInterrupt()
{
    struct sigaction action {};
    action.sa_handler = [](int) { interrupted = 1; };
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Whether the terminal's input has ended (Ctrl-D), without waiting.
bool InputEnded()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, 0) <= 0)
        return false;
    char byte;
    // Only a read of 0 bytes counts as the end; a typed byte is dropped.
    return ::read(STDIN_FILENO, &byte, 1) == 0;
}

} // namespace

void RecordInto(decode::MorseDecoder &decoder, const RecordingEnd &end)
{
    SoundRecording recording(kRecordingRate, "Morse");
    StopOnInterrupt();
    const bool watchInput = end.endOfInput && ::isatty(STDIN_FILENO);
    std::vector<std::int16_t> block(kBlock);
    while (!interrupted) {
        recording.Read(block);
        decoder.Push(block);
        if (end.silence && decoder.SecondsSinceTone() >= *end.silence)
            return;
        if (watchInput && InputEnded())
            return;
    }
}

} // namespace tonvera::cli
