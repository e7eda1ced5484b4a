#include "FontConfigurationReading.h"

#include <fontconfig/fontconfig.h>

namespace tonvera {

FontConfigurationReading::FontConfigurationReading() : reading_([] { FcInit(); }) {}

FontConfigurationReading::~FontConfigurationReading()
{
    Wait();
}

void FontConfigurationReading::Wait()
{
    if (reading_.joinable())
        reading_.join();
}

} // namespace tonvera
