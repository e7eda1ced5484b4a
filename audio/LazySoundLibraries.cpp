// libsndfile and LAME, opened when a sound file other than WAV is first
// written or read: a WAV lesson, written by the program itself, starts
// without them and the codecs they bring (FLAC, Vorbis, Opus, mpg123).

#include "LazyLibrary.h"

#include <lame/lame.h>
#include <sndfile.h>

namespace {
constexpr const char *kSndfile = "libsndfile.so.1";
constexpr const char *kLame = "libmp3lame.so.0";
} // namespace

#define LAZY_SNDFILE(result, name, parameters, arguments)                                          \
    TONVERA_LAZY_FUNCTION(kSndfile, result, name, parameters, arguments)
#define LAZY_LAME(result, name, parameters, arguments)                                             \
    TONVERA_LAZY_FUNCTION(kLame, result, name, parameters, arguments)

LAZY_SNDFILE(int, sf_close, (SNDFILE * file), (file))
LAZY_SNDFILE(int, sf_command, (SNDFILE * file, int command, void *data, int size),
             (file, command, data, size))
LAZY_SNDFILE(int, sf_error, (SNDFILE * file), (file))
LAZY_SNDFILE(int, sf_format_check, (const SF_INFO *info), (info))
LAZY_SNDFILE(SNDFILE *, sf_open_fd, (int fd, int mode, SF_INFO *info, int closeIt),
             (fd, mode, info, closeIt))
LAZY_SNDFILE(SNDFILE *, sf_open_virtual,
             (SF_VIRTUAL_IO * io, int mode, SF_INFO *info, void *context),
             (io, mode, info, context))
LAZY_SNDFILE(sf_count_t, sf_readf_float, (SNDFILE * file, float *frames, sf_count_t count),
             (file, frames, count))
LAZY_SNDFILE(const char *, sf_strerror, (SNDFILE * file), (file))
LAZY_SNDFILE(sf_count_t, sf_write_short, (SNDFILE * file, const short *samples, sf_count_t count),
             (file, samples, count))

LAZY_LAME(int, lame_close, (lame_global_flags * flags), (flags))
LAZY_LAME(int, lame_encode_buffer,
          (lame_global_flags * flags, const short int left[], const short int right[],
           const int count, unsigned char *mp3, const int size),
          (flags, left, right, count, mp3, size))
LAZY_LAME(int, lame_encode_flush, (lame_global_flags * flags, unsigned char *mp3, int size),
          (flags, mp3, size))
LAZY_LAME(size_t, lame_get_lametag_frame,
          (const lame_global_flags *flags, unsigned char *frame, size_t size), (flags, frame, size))
LAZY_LAME(lame_global_flags *, lame_init, (void), ())
LAZY_LAME(int, lame_init_params, (lame_global_flags * flags), (flags))
LAZY_LAME(int, lame_set_VBR, (lame_global_flags * flags, vbr_mode mode), (flags, mode))
LAZY_LAME(int, lame_set_VBR_max_bitrate_kbps, (lame_global_flags * flags, int kbps), (flags, kbps))
LAZY_LAME(int, lame_set_VBR_min_bitrate_kbps, (lame_global_flags * flags, int kbps), (flags, kbps))
LAZY_LAME(int, lame_set_VBR_hard_min, (lame_global_flags * flags, int hard), (flags, hard))
LAZY_LAME(int, lame_set_VBR_mean_bitrate_kbps, (lame_global_flags * flags, int kbps), (flags, kbps))
LAZY_LAME(int, lame_set_bWriteVbrTag, (lame_global_flags * flags, int write), (flags, write))
LAZY_LAME(int, lame_set_in_samplerate, (lame_global_flags * flags, int rate), (flags, rate))
LAZY_LAME(int, lame_set_mode, (lame_global_flags * flags, MPEG_mode mode), (flags, mode))
LAZY_LAME(int, lame_set_num_channels, (lame_global_flags * flags, int count), (flags, count))
LAZY_LAME(int, lame_set_out_samplerate, (lame_global_flags * flags, int rate), (flags, rate))
LAZY_LAME(int, lame_set_quality, (lame_global_flags * flags, int quality), (flags, quality))
