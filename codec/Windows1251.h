#pragma once

// Practice texts are Windows-1251 bytes; Qt works in Unicode. Every one of
// the 256 bytes decodes to a distinct character and encodes back to itself.
// A character outside Windows-1251 encodes as byte 1A (SUB), which has no
// Morse sign and so is skipped like any other unknown character; one that
// shows nothing (a zero-width space, a byte-order mark) is dropped.

#include <QByteArray>
#include <QString>

namespace tonvera {

QString DecodeWindows1251(QByteArrayView bytes);
QByteArray EncodeWindows1251(QStringView text);

} // namespace tonvera
