/*
 * Builds one of two keyers, by whether the speed rises, and measures a text's sound by keying it
 * into a counter.
 */
#include "LessonKeyer.h"

namespace tonvera {

LessonKeyer::LessonKeyer(const KeyingSettings &settings, std::size_t words)
{
    if (settings.speedUp.Active())
        ramped_.emplace(settings, words);
    else
        plain_.emplace(settings);
}

std::optional<std::int64_t> LessonKeyer::LongestPause() const
{
    if (plain_)
        return plain_->LongestPause();
    return std::nullopt;
}

std::uint64_t KeyedDataBytes(std::string_view text, const KeyingSettings &settings)
{
    LessonKeyer keyer(settings, CountWords(text));
    SampleCount count;
    keyer.Start(count);
    for (const char c : text)
        keyer.Key(c, count);
    // Without this, a gap still owed after the last sign would be missing from the count.
    keyer.Finish(count);
    return std::uint64_t(count.samples) * 2;
}

} // namespace tonvera
