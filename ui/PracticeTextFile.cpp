#include "PracticeTextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tonvera {

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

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

} // namespace

QByteArray LoadTextFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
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
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw TextFileError("Cannot create file " + FullPath(fileName));
    if (file.write(text) != text.size() || !file.commit())
        throw TextFileError("Stream write error");
}

} // namespace tonvera
