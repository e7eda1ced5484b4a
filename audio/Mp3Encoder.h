#pragma once

// MP3 through LAME itself rather than libsndfile, whose fixed settings run
// LAME's slow, near-best search: for one tone and silence the fast search
// (LAME's quality 7) sounds the same and costs a third. The average
// bitrate spends no bits on silence; LAME's tag frame, written over the
// first frame at the end, gives players the encoder's delay and padding, so
// the decoded sound is exactly as long as the WAV file's.

#include <cstdint>
#include <memory>
#include <sys/types.h>
#include <vector>

struct lame_global_struct;

namespace tonvera {

class Mp3Encoder {
public:
    // Mono at sampleRate to fd, from where fd stands; quality 0 (smallest)
    // to 10 sets the average bitrate between the lowest and the highest the
    // rate's MPEG version allows. Throws std::runtime_error when LAME does
    // not start.
    Mp3Encoder(int fd, int sampleRate, int quality);

    // 0, the errno of a failed write, or kEncoderFailed.
    static constexpr int kEncoderFailed = -1;
    int Encode(const std::int16_t *samples, std::int64_t count);
    // The last frames and the tag frame, as Encode.
    int Finish();

private:
    struct Closer {
        void operator()(lame_global_struct *lame) const;
    };

    int fd_;
    off_t start_; // where the first frame, later the tag, goes
    std::unique_ptr<lame_global_struct, Closer> lame_;
    std::vector<unsigned char> frames_;
};

// The average bitrate in kbit/s that quality (0 to 10) asks for at sampleRate.
int Mp3Bitrate(int sampleRate, int quality);

} // namespace tonvera
