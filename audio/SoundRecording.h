#pragma once

// The sound server's recording source (the learner's microphone, a
// receiver's audio on line-in, or PULSE_SOURCE), read block by block
// through libpulse's simple API, loaded only when something is recorded,
// as AudioOutput loads it to play.

#include <cstdint>
#include <vector>

namespace tonvera {

struct PulseSimple;

class SoundRecording {
public:
    // A mono 16-bit stream at sampleRate. Throws AudioError.
    SoundRecording(int sampleRate, const char *streamName);
    ~SoundRecording();
    SoundRecording(const SoundRecording &) = delete;
    SoundRecording &operator=(const SoundRecording &) = delete;

    // Waits for the next block.size() samples. Throws AudioError.
    void Read(std::vector<std::int16_t> &block);

private:
    const PulseSimple &library_;
    void *stream_ = nullptr;
};

} // namespace tonvera
