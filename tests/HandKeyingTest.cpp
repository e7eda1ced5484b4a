// A hand-sent rhythm: the weight moves each tone's end into its gap by a
// length worked out by hand; the fist varies every length within its
// amount, a dot always shorter than a dash, the same for the same seed.

#include "HandKeying.h"
#include "MorseKeyer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tonvera {
namespace {

struct Segment {
    bool tone;
    ToneKind kind;
    std::int64_t samples;
};

class SegmentList : public SegmentSink {
public:
    void Tone(const KeyedTone &tone) override
    {
        segments.push_back({true, tone.kind, std::int64_t(tone.samples.size())});
    }
    void Pause(std::int64_t count) override { segments.push_back({false, ToneKind::Dot, count}); }
    std::vector<Segment> segments;
};

std::vector<Segment> Keyed(std::string_view text, HandKeyingSettings hand, std::uint64_t seed)
{
    // The window's timing at 11025 Hz and 10 ms dots: a dot and its gap 111
    // samples each, a dash and the sign gap 331.
    KeyingSettings settings;
    settings.sampleRate = 11025;
    settings.dotLength = 10;
    SegmentList list;
    HandKeying handKeying(settings, hand, seed, list);
    MorseKeyer keyer(settings);
    keyer.Start(handKeying);
    for (const char c : text)
        keyer.Key(c, handKeying);
    keyer.Finish(handKeying);
    return list.segments;
}

std::string Lengths(const std::vector<Segment> &segments)
{
    std::string shown;
    for (const Segment &segment : segments)
        shown += (segment.tone ? "tone " : "gap ") + std::to_string(segment.samples) + " ";
    return shown;
}

TEST(HandKeying, WeightMovesEachTonesEndIntoItsGap)
{
    // The shift is (weight - 0.5) x 2 dots: 0.25 x 2 x 110.25 = 55.125, 55
    // samples, taken from the gap after the tone; the sign gap stays.
    const struct {
        const char *fault;
        double weight;
        std::string lengths;
    } cases[] = {
        {"heavy keying not lengthening the tones", 0.75, "tone 166 gap 56 gap 331 "},
        {"light keying not shortening the tones", 0.25, "tone 56 gap 166 gap 331 "},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.fault);
        EXPECT_EQ(Lengths(Keyed("E", {0, row.weight}, 1)), row.lengths);
    }
}

TEST(HandKeying, FistVariesEveryLengthWithinItsAmount)
{
    const std::string text = "PARIS PARIS PARIS PARIS PARIS 0123456789 QUICK BROWN FOX";
    const std::vector<Segment> nominal = Keyed(text, {0, 0.5}, 1);
    const std::vector<Segment> hand = Keyed(text, {0.2, 0.5}, 1);
    ASSERT_EQ(hand.size(), nominal.size());
    std::int64_t longestDot = 0, shortestDash = 1 << 30;
    int changed = 0;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const double nominalLength = double(nominal[i].samples);
        EXPECT_LE(double(hand[i].samples), nominalLength * 1.2 + 1) << i;
        EXPECT_GE(double(hand[i].samples), nominalLength * 0.8 - 1) << i;
        changed += hand[i].samples != nominal[i].samples;
        if (hand[i].tone && hand[i].kind == ToneKind::Dot)
            longestDot = std::max(longestDot, hand[i].samples);
        if (hand[i].tone && hand[i].kind == ToneKind::Dash)
            shortestDash = std::min(shortestDash, hand[i].samples);
    }
    EXPECT_GT(changed, int(hand.size()) * 9 / 10); // a rhythm, not a fixed stretch
    EXPECT_LT(longestDot, shortestDash);
    EXPECT_EQ(Lengths(Keyed(text, {0.2, 0.5}, 1)), Lengths(hand));
    EXPECT_NE(Lengths(Keyed(text, {0.2, 0.5}, 2)), Lengths(hand));
}

} // namespace
} // namespace tonvera
