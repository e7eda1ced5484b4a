#include "PracticeTextFile.h"

#include "OverwriteInPlace.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tonvera {

namespace {

constexpr qint64 kChunkBytes = 16 * 1024;

std::string FullPath(const QString &fileName)
{
    return QFileInfo(fileName).absoluteFilePath().toStdString();
}

// Normalises line breaks chunk by chunk; a CR at the end of one chunk waits
// for the first byte of the next.
class LineBreakNormaliser {
public:
    // Appends the normalised bytes to text; false once a zero byte ends it.
    bool Feed(QByteArrayView bytes, QByteArray &text)
    {
        for (const char byte : bytes) {
            if (afterCr_) {
                afterCr_ = false;
                text += '\n';
                if (byte == '\n')
                    continue;
            }
            if (byte == '\0')
                return false;
            if (byte == '\r') {
                text += '\r';
                afterCr_ = true;
            } else if (byte == '\n') {
                text += "\r\n";
            } else {
                text += byte;
            }
        }
        return true;
    }

    void End(QByteArray &text)
    {
        if (std::exchange(afterCr_, false))
            text += '\n';
    }

private:
    bool afterCr_ = false;
};

void OverwriteFile(const QString &fileName, const QByteArray &text)
{
    switch (OverwriteInPlace(QFile::encodeName(fileName).constData(),
                             std::string_view(text.constData(), std::size_t(text.size())))) {
    case OverwriteResult::Written:
        return;
    case OverwriteResult::CannotOpen:
        throw TextFileError("Cannot create file " + FullPath(fileName));
    case OverwriteResult::WriteFailed:
        break;
    }
    throw TextFileError("Stream write error");
}

// QSaveFile gives the new file the old one's permissions but lets a refusal
// pass, which would leave it readable by its owner alone. Wider ones, from a
// file system that keeps fixed permissions, are no loss.
bool KeepPermissions(QSaveFile &file, const QFileInfo &target)
{
    struct stat old {};
    struct stat made {};
    const bool kept = ::stat(QFile::encodeName(target.filePath()).constData(), &old) == 0 &&
                      ::fstat(int(file.handle()), &made) == 0 &&
                      (made.st_mode & old.st_mode & 0777) == (old.st_mode & 0777);
    if (!kept)
        file.cancelWriting();
    return kept;
}

} // namespace

QByteArray LoadTextFile(const QString &fileName)
{
    // Non-blocking, so that a named pipe cannot hold the window in open();
    // only a regular file is read.
    const int fd =
        ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)))
        ::close(fd);
    QFile file;
    if (fd < 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw TextFileError("Cannot open file " + FullPath(fileName));

    QByteArray text;
    LineBreakNormaliser normaliser;
    bool more = true;
    while (more) {
        const QByteArray chunk = file.read(kChunkBytes);
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                throw TextFileError("Stream read error");
            normaliser.End(text);
            more = false;
        } else {
            more = normaliser.Feed(chunk, text);
        }
        if (text.size() > kEditorCapacity)
            throw TextFileError("Text exceeds memo capacity");
    }
    return text;
}

void SaveTextFile(const QString &fileName, const QByteArray &text)
{
    // A pipe or a device in the file's place would hold the window.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile())
        throw TextFileError("Cannot create file " + FullPath(fileName));
    QSaveFile file(fileName);
    // Unbuffered, so that a full disk fails the write itself.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (!target.isFile())
            throw TextFileError("Cannot create file " + FullPath(fileName));
        // A folder where no temporary file can be made still lets its
        // writable files be overwritten, in place.
        OverwriteFile(fileName, text);
        return;
    }
    if (target.isFile() && !KeepPermissions(file, target))
        throw TextFileError("Cannot create file " + FullPath(fileName));
    // QSaveFile syncs before its rename but lets a failed sync pass.
    if (file.write(text) != text.size() || ::fsync(int(file.handle())) != 0) {
        file.cancelWriting();
        throw TextFileError("Stream write error");
    }
    if (!file.commit())
        throw TextFileError("Stream write error");
}

} // namespace tonvera
