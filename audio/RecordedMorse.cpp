#include "RecordedMorse.h"

#include "SoundRecording.h"

#include <vector>

namespace tonvera {

namespace {

constexpr std::size_t kBlock = kRecordingRate / 10;

} // namespace

void RecordInto(decode::MorseDecoder &decoder, const RecordingEnd &end)
{
    SoundRecording recording(kRecordingRate, "Morse");
    std::vector<std::int16_t> block(kBlock);
    while (!end.stopped || !end.stopped()) {
        recording.Read(block);
        decoder.Push(block);
        if (end.silence && decoder.SecondsSinceTone() >= *end.silence)
            return;
    }
}

} // namespace tonvera
