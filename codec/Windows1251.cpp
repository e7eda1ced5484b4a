#include "Windows1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tonvera {

namespace {

constexpr const char *kCodecName = "windows-1251";

// Without this converter (a Qt built without ICU) every text would be lost.
template <typename Converter> Converter Checked(Converter converter)
{
    if (!converter.isValid())
        qFatal("Qt on this system has no %s converter", kCodecName);
    return converter;
}

} // namespace

QString DecodeWindows1251(QByteArrayView bytes)
{
    return Checked(QStringDecoder(kCodecName, QStringConverter::Flag::Stateless)).decode(bytes);
}

QByteArray EncodeWindows1251(QStringView text)
{
    return Checked(QStringEncoder(kCodecName, QStringConverter::Flag::Stateless)).encode(text);
}

} // namespace tonvera
