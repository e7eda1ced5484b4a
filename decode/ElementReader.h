#pragma once

// Turns tones and gaps into signs. A tone is a dot or a dash by the
// geometric middle between the dot's and the dash's lengths as last heard;
// a gap is between elements, signs or words by the middles between the
// three gaps as last heard. Each length heard moves its own estimate a
// little, so the reader follows a speed that drifts, a weight that is not
// 50 % and a spacing that is not the standard one. A sign is given as soon
// as its gap is long enough, not when the next tone starts. It tells when
// what it hears contradicts its speed: a dash-to-dot ratio no sender keys,
// or tones all of one kind for longer than a text keys them, read as
// signs of one element or of more elements than any sign has. Gaps
// between signs and between words are told apart by the two groups the
// last ones heard form, so Farnsworth timing's, however long, stay apart.

#include <array>
#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera::decode {

enum class GapKind { Element, Sign, Word };

// Receives what the reader makes of the runs; lengths in samples.
class ElementSink {
public:
    // A sign's pattern ("." and "-"), its tones' and inner gaps' lengths.
    virtual void Sign(std::string_view pattern, std::span<const double> tones,
                      std::span<const double> gaps) = 0;
    // Between two words; given while the gap goes on.
    virtual void WordBreak() = 0;
    // A gap between signs or words, once it has ended.
    virtual void Gap(GapKind kind, double length) = 0;

protected:
    ~ElementSink() = default;
};

class ElementReader {
public:
    // The first guesses of the dot and of the gap between elements.
    ElementReader(double dot, double gap, ElementSink &sink);

    // The gaps between signs and between words, where more is known of
    // them than the standard spacing.
    void SetLongGaps(double sign, double word);
    // Where between the gap between elements and the one between signs
    // (on a logarithmic scale, 0.5 the middle) a gap ends a sign. Noise
    // eats into a tone's edges and so lengthens the gaps beside it: a sign
    // split there reads as two others (3 as IM), so through noise a gap
    // must be longer to end one.
    void SetSignGapShare(double share);
    // Keeps the time unit within these lengths, whatever noise is heard.
    void SetUnitRange(double shortest, double longest);

    void Tone(double length);
    void Gap(double length);
    // The current gap has lasted this long so far.
    void GapSoFar(double length);
    // Gives the sign still open.
    void Flush();

    // A time unit: half of a dot and the gap after it.
    double Unit() const { return 0.5 * (dot_ + gap_); }
    double Dot() const { return dot_; }
    double Dash() const { return dash_; }
    double ElementGap() const { return gap_; }
    // Whether enough tones were heard since it was last asked and they
    // contradict the speed.
    bool SpeedContradicted();

private:
    void GiveSign();
    void Learn(double &estimate, double length);
    void KeepUnitInRange();
    // Judges the gaps between signs and words by the two groups of those
    // heard, when they form them.
    void LearnLongGap(double length);
    // The length beyond which a gap ends a sign.
    double SignGapFrom();

    ElementSink &sink_;
    double dot_, dash_, gap_, signGap_, wordGap_;
    std::string pattern_;
    std::vector<double> tones_, gaps_;
    bool heardTone_ = false;
    double pendingGap_ = -1;             // a gap ended, classified when the next tone comes
    GapKind gapKind_ = GapKind::Element; // of the current gap so far
    double shortestUnit_ = 0, longestUnit_ = 1e300;
    double signShare_ = 0.5;
    std::array<double, 2> signFromGaps_{}; // the gaps SignGapFrom last worked from
    double signFrom_ = 0;
    std::deque<double> longGaps_; // the last between signs and words
    std::size_t tonesHeard_ = 0;
    std::size_t sameKind_ = 0; // tones in a row read as dots, or as dashes
    bool lastDot_ = true;
    // Whether those tones gave a sign of that kind that texts key (М, О, С,
    // 5, 0): then they are a text's, however many (МММММ МММММ), where a
    // speed misread splits them into signs of one element or of more than
    // any sign has.
    bool sameKindSign_ = false;
};

} // namespace tonvera::decode
