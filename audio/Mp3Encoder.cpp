#include "Mp3Encoder.h"

#include "WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <lame/lame.h>
#include <stdexcept>
#include <unistd.h>

namespace tonvera {

namespace {

// LAME's search: 7 is its fast one, ample for a tone.
constexpr int kLameQuality = 7;

// LAME's own worst case for a block of samples.
std::size_t FrameRoom(std::int64_t samples)
{
    return std::size_t(samples) * 5 / 4 + 7200;
}

} // namespace

int Mp3Bitrate(int sampleRate, int quality)
{
    // MPEG-1 (32 kHz and above), MPEG-2 (16 to 24 kHz), MPEG-2.5 (below).
    const auto [lowest, highest] = sampleRate >= 32000   ? std::pair(32, 320)
                                   : sampleRate >= 16000 ? std::pair(8, 160)
                                                         : std::pair(8, 64);
    return lowest + (highest - lowest) * std::clamp(quality, 0, 10) / 10;
}

void Mp3Encoder::Closer::operator()(lame_global_struct *lame) const
{
    lame_close(lame);
}

Mp3Encoder::Mp3Encoder(int fd, int sampleRate, int quality)
    : fd_(fd), start_(::lseek(fd, 0, SEEK_CUR)), lame_(lame_init())
{
    if (!lame_)
        throw std::runtime_error("LAME did not start");
    lame_t lame = lame_.get();
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_quality(lame, kLameQuality);
    // Not a constant bitrate, even at the floor: a frame of the lowest
    // bitrates is too small to hold the tag.
    const int kbps = Mp3Bitrate(sampleRate, quality);
    if (kbps == Mp3Bitrate(sampleRate, 0)) {
        // At the floor an average could only be above it: every frame at
        // the floor, the tag's alone larger.
        lame_set_VBR(lame, vbr_mtrh);
        lame_set_VBR_min_bitrate_kbps(lame, kbps);
        lame_set_VBR_max_bitrate_kbps(lame, kbps);
        lame_set_VBR_hard_min(lame, 1);
    } else {
        lame_set_VBR(lame, vbr_abr);
        lame_set_VBR_mean_bitrate_kbps(lame, kbps);
    }
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0)
        throw std::runtime_error("LAME refused its settings");
}

int Mp3Encoder::Encode(const std::int16_t *samples, std::int64_t count)
{
    frames_.resize(FrameRoom(count));
    const int made = lame_encode_buffer(lame_.get(), samples, nullptr, int(count), frames_.data(),
                                        int(frames_.size()));
    if (made < 0)
        return kEncoderFailed;
    return WriteAll(fd_, frames_.data(), std::size_t(made)) ? 0 : errno;
}

int Mp3Encoder::Finish()
{
    frames_.resize(FrameRoom(0));
    const int made = lame_encode_flush(lame_.get(), frames_.data(), int(frames_.size()));
    if (made < 0)
        return kEncoderFailed;
    if (!WriteAll(fd_, frames_.data(), std::size_t(made)))
        return errno;
    const std::size_t tag = lame_get_lametag_frame(lame_.get(), frames_.data(), frames_.size());
    if (start_ >= 0 && !WriteAllAt(fd_, frames_.data(), tag, start_))
        return errno;
    return 0;
}

} // namespace tonvera
