#pragma once

// A practice text file is the editor's text byte for byte: Windows-1251,
// CR LF line breaks, no header or byte-order mark of its own.

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace tonvera {

// The most characters the editor holds: far beyond any lesson (a generated
// text has at most 1,200), and small enough that the editor lays out even a
// text without a single blank in well under a second (tonvera_editor_benchmarks).
inline constexpr qsizetype kEditorCapacity = 1 << 16;

// A practice text file could not be read or written; the message says why.
class TextFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the file with line breaks normalised to CR LF (lone CR and lone LF
// each become CR LF, so LF CR gives two breaks), stopping at the first zero
// byte. Throws TextFileError "Cannot open file <path>", "Stream read error"
// or, past kEditorCapacity characters, "Text exceeds memo capacity".
QByteArray LoadTextFile(const QString &fileName);

// Writes the bytes through a temporary file that replaces the target only
// once complete and synced, with the target's permissions, so a failed save
// leaves an existing file as it was. Where no temporary file can be made
// beside it, the file is overwritten in place and put back as it was if the
// new bytes cannot all be written (OverwriteInPlace).
// Throws TextFileError "Cannot create file <path>" (nothing was changed) or
// "Stream write error".
void SaveTextFile(const QString &fileName, const QByteArray &text);

} // namespace tonvera
