// A stand-in for libpulse-simple.so.0 that plays in real time into a file:
// play finds it through LD_LIBRARY_PATH. Every sample written is appended to
// $FAKE_PULSE_SAMPLES; the stream starts with the first write and plays one
// sample per 1/rate s, each heard kSinkLatency after it plays, and the time
// it starts (steady clock, ns) goes to $FAKE_PULSE_START, the time it is
// closed (and so silenced) to $FAKE_PULSE_CLOSED; once it has run
// dry, it plays what is written next from then on. Writes wait while
// the stream holds more than its target length, as a server's would, and
// the latency reported is what the stream holds plus kSinkLatency.
// FAKE_PULSE_INSTANT=1 makes it play at once, for tests that need a lesson
// played but not its timing. With FAKE_PULSE_HOLD set, draining waits
// besides until that file exists: a test says when the sound has ended.
// Recording reads $FAKE_PULSE_RECORDING (a 16-bit mono WAV at the stream's
// rate) as fast as it is asked, then silence; without it, reading fails.
// FAKE_PULSE_REFUSE=1 is a machine with no sound server: no stream opens.

#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::microseconds kSinkLatency{50'000};

} // namespace

struct pa_simple {
    bool instant = false;
    double rate = 44100;
    double targetSeconds = 0.5;
    long long written = 0; // samples
    bool started = false;
    Clock::time_point start;
    std::FILE *samples = nullptr;
    std::FILE *recording = nullptr;

    double Held(Clock::time_point now) const
    {
        if (instant)
            return 0;
        const double played = started ? std::chrono::duration<double>(now - start).count() : 0;
        return std::max(0.0, double(written) / rate - played);
    }
};

extern "C" {

pa_simple *pa_simple_new(const char *, const char *, pa_stream_direction_t direction, const char *,
                         const char *, const pa_sample_spec *format, const pa_channel_map *,
                         const pa_buffer_attr *attr, int *error)
{
    if (const char *refuse = std::getenv("FAKE_PULSE_REFUSE"); refuse && *refuse == '1') {
        if (error)
            *error = 1;
        return nullptr;
    }
    auto *stream = new pa_simple;
    const char *instant = std::getenv("FAKE_PULSE_INSTANT");
    stream->instant = instant && std::strcmp(instant, "1") == 0;
    stream->rate = format->rate;
    if (attr && attr->tlength != std::uint32_t(-1))
        stream->targetSeconds = attr->tlength / 2.0 / format->rate;
    const char *recording = std::getenv("FAKE_PULSE_RECORDING");
    if (direction == PA_STREAM_RECORD && recording) {
        stream->recording = std::fopen(recording, "rb");
        if (stream->recording)
            std::fseek(stream->recording, 44, SEEK_SET); // the WAV header
    } else if (const char *path = std::getenv("FAKE_PULSE_SAMPLES")) {
        stream->samples = std::fopen(path, "wb");
    }
    return stream;
}

int pa_simple_write(pa_simple *stream, const void *data, size_t bytes, int *)
{
    if (!stream->started) {
        stream->started = true;
        stream->start = Clock::now();
        if (const char *path = std::getenv("FAKE_PULSE_START"))
            if (std::FILE *file = std::fopen(path, "w")) {
                std::fprintf(file, "%lld\n",
                             (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 stream->start.time_since_epoch())
                                 .count());
                std::fclose(file);
            }
    } else if (!stream->instant && stream->Held(Clock::now()) == 0) {
        // The stream ran dry (a drill waits between its items): as a
        // server's, it plays the new samples from now on.
        stream->start = Clock::now() -
                        std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(double(stream->written) / stream->rate));
    }
    if (stream->samples) {
        std::fwrite(data, 1, bytes, stream->samples);
        std::fflush(stream->samples);
    }
    stream->written += (long long)(bytes / 2);
    const double over = stream->Held(Clock::now()) - stream->targetSeconds;
    if (over > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(over));
    return 0;
}

int pa_simple_drain(pa_simple *stream, int *)
{
    if (!stream->instant)
        std::this_thread::sleep_for(std::chrono::duration<double>(stream->Held(Clock::now())) +
                                    kSinkLatency);
    if (const char *hold = std::getenv("FAKE_PULSE_HOLD"))
        while (!std::filesystem::exists(hold))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return 0;
}

int pa_simple_read(pa_simple *stream, void *data, size_t bytes, int *error)
{
    if (!stream->recording) {
        if (error)
            *error = 1;
        return -1;
    }
    const size_t got = std::fread(data, 1, bytes, stream->recording);
    if (got < bytes) {
        std::memset(static_cast<char *>(data) + got, 0, bytes - got);
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // no busy silence
    }
    return 0;
}

pa_usec_t pa_simple_get_latency(pa_simple *stream, int *)
{
    return pa_usec_t(stream->Held(Clock::now()) * 1e6) + pa_usec_t(kSinkLatency.count());
}

void pa_simple_free(pa_simple *stream)
{
    if (const char *path = std::getenv("FAKE_PULSE_CLOSED"))
        if (std::FILE *file = std::fopen(path, "w")) {
            std::fprintf(file, "%lld\n",
                         (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(
                             Clock::now().time_since_epoch())
                             .count());
            std::fclose(file);
        }
    if (stream->samples)
        std::fclose(stream->samples);
    if (stream->recording)
        std::fclose(stream->recording);
    delete stream;
}

const char *pa_strerror(int)
{
    return "fake error";
}

} // extern "C"
