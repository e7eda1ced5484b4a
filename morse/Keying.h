#pragma once

#include "SignTables.h"

#include <cstdint>
#include <vector>

namespace tonvera {

// How the gaps are timed.
// Classic, the window's: one dot after each element, a further dash after
// each sign, a pause of two dashes for each blank.
// Standard, the international timing: one dot between the elements of a
// sign, three dots between signs, seven between words (a run of blanks and
// line breaks is one word gap).
enum class Spacing { Classic, Standard };

// A lesson whose character speed rises evenly from word to word: the first
// word's dot at fromWpm, the last word's at toWpm, each word's at the whole
// WPM of its place (see RampWpm). None while fromWpm is 0.
struct SpeedRamp {
    std::int32_t fromWpm = 0;
    std::int32_t toWpm = 0;

    bool Active() const { return fromWpm > 0; }
};

// The sound settings of one run. Every length derives from the dot: a dash
// lasts ratio dots, and so do the gaps, as Spacing says. The first four are
// the window's settings; the rest are the command line's, and their
// defaults give the window's sound.
struct KeyingSettings {
    std::int32_t sampleRate = 44100;
    std::int32_t toneFrequency = 800; // Hz
    std::int32_t dotLength = 30;      // ms; also the gap after every element
    std::int32_t ratio = 3;           // dash length / dot length

    // The character speed in words per minute when above 0: a dot of
    // 1200 / wpm ms (PARIS: 50 dots a word) in place of dotLength.
    std::int32_t wpm = 0;
    Spacing spacing = Spacing::Classic;
    // Farnsworth timing when above 0: the signs keep the dot's speed, the
    // gaps between signs and words stretch to this overall speed in WPM.
    std::int32_t effectiveWpm = 0;
    double rampMs = 0;                   // raised-cosine rise and fall of every tone
    std::int32_t leadInMs = 0;           // silence before the first sign
    SignTable signs = SignTable::Window; // punctuation and procedure signs too
    std::int32_t wordSpace = 1;          // each gap between words this many times as long
    SpeedRamp speedUp{};                 // in place of wpm, word by word (LessonKeyer)

    std::int32_t DashLength() const { return dotLength * ratio; }
    double DotMs() const { return wpm > 0 ? 1200.0 / wpm : dotLength; }
    double DashMs() const { return DotMs() * ratio; }
    double CharacterWpm() const { return 1200.0 / DotMs(); }
    // The window's timing, kept sample for sample: each segment holds the
    // samples its accumulated time reaches (SegmentSampleCount). Any speed
    // in WPM, the standard spacing or Farnsworth timing switch to the exact
    // timing instead, where every segment ends on the sample nearest its
    // nominal end.
    bool WindowTiming() const
    {
        return wpm == 0 && spacing == Spacing::Classic && effectiveWpm == 0;
    }
};

inline constexpr double kToneGain = 0.5;
inline constexpr std::int32_t kAmplitude = 32767;

// Throws std::invalid_argument unless the rate is an allowed one, the
// frequency, dot length and ratio are positive, the ramp, lead-in and
// effective speed are not negative, an effective speed is no faster than
// the character speed, and a rising speed's two ends are positive: nothing may be computed from
// settings that would give no sound or never end.
void ValidateKeyingSettings(const KeyingSettings &settings);

// Samples in a segment of lengthMs: one at time 0, then one for every time
// reached by adding 1/sampleRate that does not exceed lengthMs / 1000.0.
// The time is accumulated, never multiplied, so rounding decides the count
// where lengthMs * sampleRate / 1000 is whole.
std::int64_t SegmentSampleCount(double lengthMs, std::int32_t sampleRate);

// The count samples of one tone segment, its phase starting at 0, each
// sin(2 pi f t) * gain * amplitude * envelope rounded half to even, t
// accumulated as in SegmentSampleCount. The envelope is 1 but within
// settings.rampMs of the first and of the last sample, where it follows a
// raised cosine from 0 (at those samples) to 1; a ramp longer than half the
// tone is cut to half.
std::vector<std::int16_t> ToneSamplesByCount(std::int64_t count, const KeyingSettings &settings);
// The tone of a segment of lengthMs in the window's timing.
std::vector<std::int16_t> ToneSamples(double lengthMs, const KeyingSettings &settings);

} // namespace tonvera
