#include "RenderedSound.h"

#include "BandMix.h"

namespace tonvera::decode {

std::vector<std::int16_t> RenderedSound(std::string_view text, const KeyingSettings &settings,
                                        const BandConditions &conditions)
{
    std::vector<std::int16_t> sound;
    BandMix mix(settings, conditions, [&](std::span<const std::int16_t> block) {
        sound.insert(sound.end(), block.begin(), block.end());
    });
    KeyLesson(text, settings, conditions, mix.Input());
    mix.Flush();
    return sound;
}

} // namespace tonvera::decode
