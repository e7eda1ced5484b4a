#pragma once

// The plan of the sound: for a text, which segments follow each other, and
// what samples each distinct segment holds. Only two tones exist in a run,
// the dot and the dash, computed once; every gap is a pause of a number of
// samples worked out once from its length. The WAV writer, the compressed
// audio encoders and the size computed in advance all follow the same plan.

#include "Keying.h"
#include "SignReader.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tonvera {

enum class ToneKind { Dot, Dash };

// Receives the segments of a run in order.
class SegmentSink {
public:
    virtual void Tone(ToneKind tone) = 0;
    virtual void Pause(std::int64_t samples) = 0;

protected:
    ~SegmentSink() = default;
};

class MorseKeyer {
public:
    // Throws std::invalid_argument for settings ValidateKeyingSettings refuses.
    explicit MorseKeyer(const KeyingSettings &settings);

    const std::vector<std::int16_t> &Samples(ToneKind tone) const
    {
        return tone == ToneKind::Dot ? dot_ : dash_;
    }
    // The longest single pause of the run, in samples.
    std::int64_t LongestPause() const;

    // The lead-in, before the first character.
    void Start(SegmentSink &sink);
    // One character, folded and looked up in the run's sign table; a
    // character without a sign is skipped, and so (in the classic spacing)
    // is a line break.
    void Key(char c, SegmentSink &sink);
    // The gap still owed after the last character (standard spacing).
    void Finish(SegmentSink &sink);

private:
    enum class After { Start, Sign, WordBreak };

    void KeySign(char c, std::string_view pattern, SegmentSink &sink);
    void PayOwedGap(SegmentSink &sink);

    KeyingSettings settings_;
    bool classic_;
    std::vector<std::int16_t> dot_;
    std::vector<std::int16_t> dash_;
    std::int64_t elementGap_; // between the elements of a sign
    std::int64_t signGap_;    // classic: after a sign's last element gap; standard: between signs
    std::int64_t wordGap_;    // classic: a blank; standard: between words
    std::int64_t leadIn_;     // 0: none
    After after_ = After::Start;
    SignReader reader_;
};

// The bytes of sound (16-bit samples) that a run over text produces.
std::uint64_t KeyedDataBytes(std::string_view text, const KeyingSettings &settings);

} // namespace tonvera
