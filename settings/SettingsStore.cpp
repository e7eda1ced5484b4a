#include "SettingsStore.h"

#include "QuotedValue.h"
#include "TemporaryFile.h"
#include "Translation.h"

#include "Errors.h"
#include "LinkTarget.h"
#include "WriteAll.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tonvera::settings {

namespace {

[[noreturn]] void Fail(const char *pattern, const std::string &path)
{
    throw FileError(Substituted(_(pattern), {path, std::strerror(errno)}));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// The file's text, or nothing when there is none to read.
std::optional<std::string> ReadIfThere(const std::string &path)
{
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0 && (errno == ENOENT || errno == ENOTDIR))
        return std::nullopt;
    struct stat folder {};
    if (file.Get() < 0 && errno == EACCES && ::stat(path.c_str(), &folder) != 0)
        return std::nullopt; // a folder on the way is closed to this user
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0)
        Fail(N_("Cannot open file {1}: {2}"), path);
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        Fail(N_("Cannot open file {1}: {2}"), path);
    }
    const auto tooLarge = [&] {
        return SettingRefused(
            Substituted(_("{1}: larger than 1 MiB, which no settings file is"), {path}));
    };
    if (S_ISREG(info.st_mode) && std::uintmax_t(info.st_size) > kMaxSettingsFileBytes)
        throw tooLarge();
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(file.Get(), chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            Fail(N_("Cannot read {1}: {2}"), path);
        if (count == 0)
            return text;
        text.append(chunk, std::size_t(count));
        if (text.size() > kMaxSettingsFileBytes)
            throw tooLarge();
    }
}

// Makes the folders of path that are missing, as mkdir -p would.
void MakeFolders(const std::string &folder)
{
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            throw FileError(
                Substituted(_("Cannot create folder {1}: {2}"), {part, std::strerror(errno)}));
        if (slash == std::string::npos)
            return;
    }
}

std::string LockPath(const std::string &target)
{
    const std::filesystem::path path(target);
    std::string name(".");
    name.append(path.filename().string()).append(".lock");
    return (path.parent_path() / name).string();
}

} // namespace

SettingsFile ReadSettingsFile(const std::string &path, const CommandTable &commands)
{
    const std::optional<std::string> text = ReadIfThere(path);
    return text ? ParseSettings(*text, path, commands) : SettingsFile{path, {}};
}

void SetInSettingsFile(const std::string &path, const std::string &key, const std::string &value,
                       const CommandTable &commands, const SettingsCheck &check,
                       const std::string &section)
{
    const std::string target = LinkTarget(path);
    if (const std::size_t slash = target.rfind('/'); slash != std::string::npos && slash > 0)
        MakeFolders(target.substr(0, slash));
    // Held until the new file is in place: another writer reads it only then.
    const Descriptor lock(::open(LockPath(target).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.Get() < 0)
        Fail(N_("Cannot create file {1}: {2}"), LockPath(target));
    while (::flock(lock.Get(), LOCK_EX) != 0)
        if (errno != EINTR)
            Fail(N_("Cannot create file {1}: {2}"), LockPath(target));
    RemoveStaleTemporaries(target);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && (old.st_mode & S_IWUSR) == 0)
        throw FileError(Substituted(
            _("{1} is read-only, and is left as it is (chmod u+w makes it writable)"), {path}));
    const std::string text = ReadIfThere(target).value_or("");
    const std::string written = WithSetting(text, path, key, value, commands, section);
    check(ParseSettings(written, path, commands));

    TemporaryFile file(target, path);
    if (!WriteAll(file.Descriptor(), written.data(), written.size()))
        Fail(N_("Cannot write file {1}: {2}"), path);
    file.SetMode(exists ? old.st_mode & 07777 : 0600);
    struct stat made {};
    ::fstat(file.Descriptor(), &made);
    try {
        file.ReplaceTarget();
    } catch (const FileError &error) {
        // Only the folder's sync fails after the rename: the new file is in
        // place, but a power cut could still take it back.
        struct stat now {};
        if (::stat(target.c_str(), &now) == 0 && now.st_dev == made.st_dev &&
            now.st_ino == made.st_ino)
            throw FileError(
                Substituted(_("{1} = {2} is set in {3}, but not yet safely on the disk: {4}"),
                            {key.starts_with("--") ? std::string_view(key).substr(2) : key, value,
                             path, error.what()}));
        throw;
    }
}

} // namespace tonvera::settings
