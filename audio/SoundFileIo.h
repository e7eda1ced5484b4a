#pragma once

// libsndfile's encoders write a compressed file through these calls rather
// than through a descriptor of their own, so that every write is checked to
// its last byte, also those made while the file is closed (a FLAC header
// rewritten at the end, the last Ogg pages, an MP3 frame, which libsndfile
// itself lets fail unseen), and the first failure's system reason is kept
// for the message.

#include <memory>

struct sf_private_tag;
struct SF_INFO;

namespace tonvera {

// A libsndfile SNDFILE that is closed however its owner's work ends: a
// failure after the open (the first write of a lead-in to a full disk)
// must not leak the encoder and its buffers. Release it into sf_close to
// learn whether closing succeeded.
struct SoundFileCloser {
    void operator()(sf_private_tag *file) const;
};
using SoundFileHandle = std::unique_ptr<sf_private_tag, SoundFileCloser>;

class DescriptorIo {
public:
    // fd stays the caller's.
    explicit DescriptorIo(int fd) : fd_(fd) {}

    // libsndfile's SNDFILE writing through this; nullptr when the encoder
    // cannot start.
    SoundFileHandle OpenForWriting(SF_INFO &info);

    // errno of the first failed write, read or seek; 0 while none failed.
    int Error() const { return error_; }

    long long Length();
    long long Seek(long long offset, int whence);
    long long Read(void *bytes, long long count);
    long long Write(const void *bytes, long long count);
    long long Tell();

private:
    // Keeps errno if no call failed before; returns libsndfile's -1.
    long long Failed();

    int fd_;
    int error_ = 0;
};

} // namespace tonvera
