#include "SoundFileIo.h"

#include "WriteAll.h"

#include <cerrno>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tonvera {

namespace {

DescriptorIo &Io(void *io)
{
    return *static_cast<DescriptorIo *>(io);
}

SF_VIRTUAL_IO gCalls = {
    [](void *io) -> sf_count_t { return Io(io).Length(); },
    [](sf_count_t offset, int whence, void *io) -> sf_count_t {
        return Io(io).Seek(offset, whence);
    },
    [](void *bytes, sf_count_t count, void *io) -> sf_count_t { return Io(io).Read(bytes, count); },
    [](const void *bytes, sf_count_t count, void *io) -> sf_count_t {
        return Io(io).Write(bytes, count);
    },
    [](void *io) -> sf_count_t { return Io(io).Tell(); },
};

} // namespace

void SoundFileCloser::operator()(sf_private_tag *file) const
{
    sf_close(file);
}

SoundFileHandle DescriptorIo::OpenForWriting(SF_INFO &info)
{
    return SoundFileHandle(sf_open_virtual(&gCalls, SFM_WRITE, &info, this));
}

long long DescriptorIo::Failed()
{
    if (error_ == 0)
        error_ = errno;
    return -1;
}

long long DescriptorIo::Length()
{
    struct stat info {};
    return ::fstat(fd_, &info) == 0 ? info.st_size : Failed();
}

long long DescriptorIo::Seek(long long offset, int whence)
{
    const off_t position = ::lseek(fd_, offset, whence);
    return position >= 0 ? position : Failed();
}

long long DescriptorIo::Tell()
{
    return Seek(0, SEEK_CUR);
}

long long DescriptorIo::Read(void *bytes, long long count)
{
    long long done = 0;
    while (done < count) {
        const ssize_t got =
            ::read(fd_, static_cast<char *>(bytes) + done, std::size_t(count - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            Failed();
            break;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

// After a failure nothing more is written: the file is lost either way, and
// the first reason is the one to tell.
long long DescriptorIo::Write(const void *bytes, long long count)
{
    if (error_ != 0)
        return 0;
    if (!WriteAll(fd_, bytes, std::size_t(count))) {
        Failed();
        return 0;
    }
    return count;
}

} // namespace tonvera
