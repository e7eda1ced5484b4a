#include "Texts.h"

#include "TextEncoding.h"

namespace tonvera::trainer {

QString FromWindows1251(std::string_view text)
{
    return QString::fromStdString(Windows1251ToUtf8(text));
}

} // namespace tonvera::trainer
