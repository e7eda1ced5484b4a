#include "RenderedSound.h"

#include "LessonSound.h"

namespace tonvera::decode {

namespace {

class Collected final : public SoundSink {
public:
    explicit Collected(std::vector<std::int16_t> &sound) : sound_(sound) {}
    void Tone(const KeyedTone &tone) override { Samples(tone.samples); }
    void Pause(std::int64_t count) override { sound_.resize(sound_.size() + std::size_t(count)); }
    void Samples(std::span<const std::int16_t> block) override
    {
        sound_.insert(sound_.end(), block.begin(), block.end());
    }

private:
    std::vector<std::int16_t> &sound_;
};

} // namespace

std::vector<std::int16_t> RenderedSound(std::string_view text, const KeyingSettings &settings,
                                        const BandConditions &conditions)
{
    std::vector<std::int16_t> sound;
    Collected sink(sound);
    SoundLesson(text, settings, conditions, sink);
    return sound;
}

} // namespace tonvera::decode
