#include "SerialKeys.h"

#include "Translation.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tonvera::keyinput {

namespace {

class SerialKeys : public KeySource {
public:
    explicit SerialKeys(const std::string &path) : path_(path)
    {
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0 && errno == EACCES) // the ports belong to a group a user joins
            throw KeyInputError(Substituted(_("Cannot open the key {1}: {2}; to use a serial "
                                              "port, join the dialout group (sudo adduser $USER "
                                              "dialout) and log in again"),
                                            {path, std::strerror(EACCES)}));
        if (fd_ < 0)
            throw KeyInputError(
                Substituted(_("Cannot open the key {1}: {2}"), {path, std::strerror(errno)}));
        int lines = 0;
        if (::ioctl(fd_, TIOCMGET, &lines) != 0) {
            const int error = errno;
            ::close(fd_);
            throw KeyInputError(
                Substituted(_("{1} is not a serial port: {2}"), {path, std::strerror(error)}));
        }
        Changes(lines, nullptr);
    }
    ~SerialKeys() override { ::close(fd_); }

    bool Read(std::vector<keyer::ContactChange> &changes) override
    {
        int lines = 0;
        if (::ioctl(fd_, TIOCMGET, &lines) != 0)
            throw KeyInputError(
                Substituted(_("Cannot read the key {1}: {2}"), {path_, std::strerror(errno)}));
        Changes(lines, &changes);
        return true;
    }

private:
    void Changes(int lines, std::vector<keyer::ContactChange> *changes)
    {
        const bool dit = (lines & TIOCM_CTS) != 0, dah = (lines & TIOCM_DSR) != 0;
        if (changes && dit != dit_)
            changes->push_back({keyer::Contact::Dit, dit});
        if (changes && dah != dah_)
            changes->push_back({keyer::Contact::Dah, dah});
        dit_ = dit;
        dah_ = dah;
    }

    std::string path_;
    int fd_ = -1;
    bool dit_ = false, dah_ = false;
};

} // namespace

std::unique_ptr<KeySource> OpenSerialKeys(const std::string &path)
{
    return std::make_unique<SerialKeys>(path);
}

} // namespace tonvera::keyinput
