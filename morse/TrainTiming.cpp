#include "TrainTiming.h"

#include "MorseKeyer.h"

#include <string_view>

namespace tonvera {

double OverallWpm(const KeyingSettings &settings)
{
    // The third word costs one word and one gap between words, whatever the
    // run's start and end.
    const auto samplesOf = [&](std::string_view text) {
        MorseKeyer keyer(settings);
        SampleCount count;
        for (const char c : text)
            keyer.Key(c, count);
        return count.samples;
    };
    const std::int64_t word = samplesOf("PARIS PARIS PARIS") - samplesOf("PARIS PARIS");
    return 60.0 * settings.sampleRate / double(word);
}

} // namespace tonvera
