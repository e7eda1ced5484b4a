#include "MidiKeys.h"

#include "Translation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tonvera::keyinput {

namespace {

constexpr std::uint8_t kNoteOff = 0x80, kNoteOn = 0x90;

// The data bytes a channel message takes.
int DataBytes(std::uint8_t status)
{
    const std::uint8_t kind = status & 0xf0;
    return kind == 0xc0 || kind == 0xd0 ? 1 : 2;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

class MidiKeys : public KeySource {
public:
    explicit MidiKeys(const std::string &path) : path_(path)
    {
        // Not waiting for a FIFO's writer: the learner is shown the text first.
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0)
            throw KeyInputError(
                Substituted(_("Cannot open the key {1}: {2}"), {path, std::strerror(errno)}));
        struct stat info {};
        fifo_ = ::fstat(fd_, &info) == 0 && S_ISFIFO(info.st_mode);
    }
    ~MidiKeys() override { ::close(fd_); }

    bool Read(std::vector<keyer::ContactChange> &changes) override
    {
        for (;;) {
            std::uint8_t bytes[256];
            const ssize_t got = ::read(fd_, bytes, sizeof bytes);
            if (got > 0) {
                written_ = true;
                for (ssize_t i = 0; i < got; ++i)
                    parser_.Push(bytes[i], changes);
                continue;
            }
            if (got == 0)
                // A FIFO no one has opened yet reads as ended too; Linux
                // hangs it up only once a writer has come and gone.
                return fifo_ && !written_ && !HungUp();
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN)
                return true;
            throw KeyInputError(
                Substituted(_("Cannot read the key {1}: {2}"), {path_, std::strerror(errno)}));
        }
    }

private:
    bool HungUp() const
    {
        pollfd ends{fd_, POLLIN, 0};
        return ::poll(&ends, 1, 0) == 1 && (ends.revents & POLLHUP) != 0;
    }

    std::string path_;
    int fd_ = -1;
    bool fifo_ = false;
    bool written_ = false;
    MidiKeyParser parser_;
};

} // namespace

std::optional<keyer::Contact> ContactOfNote(int note)
{
    switch (note % 12) {
    case 0:
        return keyer::Contact::Straight;
    case 1:
        return keyer::Contact::Dit;
    case 2:
        return keyer::Contact::Dah;
    default:
        return std::nullopt;
    }
}

void MidiKeyParser::Push(std::uint8_t byte, std::vector<keyer::ContactChange> &changes)
{
    if (byte >= 0xf8) // real time: between any bytes, changing nothing
        return;
    if (byte >= 0x80) {
        exclusive_ = byte == 0xf0;
        // System messages end the running status.
        status_ = byte < 0xf0 ? byte : 0;
        count_ = 0;
        return;
    }
    if (exclusive_ || status_ == 0)
        return;
    data_[count_++] = byte;
    if (count_ < DataBytes(status_))
        return;
    count_ = 0;
    const std::uint8_t kind = status_ & 0xf0;
    if (kind != kNoteOn && kind != kNoteOff)
        return;
    if (const auto contact = ContactOfNote(data_[0]))
        changes.push_back({*contact, kind == kNoteOn && data_[1] > 0});
}

std::string MidiPortPath(std::string_view port, const std::string &asound,
                         const std::string &devices)
{
    if (port.find('/') != std::string_view::npos)
        return std::string(port);
    // Lines as " 1 [Adapter        ]: USB-Audio - Key Adapter"; the next
    // line goes on with the card's long name.
    std::ifstream cards(asound + "/cards");
    const std::string wanted = Lower(port);
    for (std::string line; std::getline(cards, line);) {
        char *end = nullptr;
        const long card = std::strtol(line.c_str(), &end, 10);
        if (end == line.c_str() || line.find('[') == std::string::npos)
            continue;
        std::string named = line;
        if (std::string more; std::getline(cards, more))
            named += more;
        const std::string path = devices + "/midiC" + std::to_string(card) + "D0";
        if (Lower(named).find(wanted) != std::string::npos && ::access(path.c_str(), F_OK) == 0)
            return path;
    }
    throw KeyInputError(port.empty()
                            ? _("no MIDI port found")
                            : Substituted(_("no MIDI port named {1}"), {std::string(port)}));
}

std::unique_ptr<KeySource> OpenMidiKeys(const std::string &path)
{
    return std::make_unique<MidiKeys>(path);
}

} // namespace tonvera::keyinput
