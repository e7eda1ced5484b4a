#pragma once

// A practice text keyed straight to the system's sound, as the keyer makes
// it, so that a long lesson starts at once: exactly the samples a sound
// file of it would hold.

#include "AudioOutput.h"
#include "BandConditions.h"
#include "Keying.h"
#include "PlayPause.h"
#include "SignEcho.h"
#include "Translation.h"

#include <functional>
#include <stdexcept>
#include <stop_token>
#include <string_view>

namespace tonvera {

// TRANSLATORS: the name the sound server shows for the stream in a volume
// control.
inline constexpr const char *kPlayStreamName = N_("Morse practice");

// The sound was stopped, by a stop requested of the token it was given,
// before it had all been heard.
class PlayStopped : public std::runtime_error {
public:
    PlayStopped() : std::runtime_error("stopped") {}
};

// Keys text (Windows-1251) to output and returns once it has been heard;
// with an echo, each character (but a line break's carriage return) is
// given to it, in Windows-1251, where its sound starts. onCharacter runs
// after each character is keyed. A stop requested of stop ends it within
// a block of samples (a few tens of milliseconds) with PlayStopped; the
// caller then closes output, which silences what the server still holds.
// While pause is paused, it holds before the next block (see PlayPause).
// Throws AudioError.
void PlayText(AudioOutput &output, std::string_view text, const KeyingSettings &settings,
              const BandConditions &conditions, SignEcho *echo,
              const std::function<void()> &onCharacter = {}, std::stop_token stop = {},
              PlayPause *pause = nullptr);

// Keys a Windows-1251 text to the system's sound as PlayText does,
// silently, and returns once it has been heard. An intro, when given, comes
// first with its own keying and band (a session plans both), and is heard
// out. onStart runs once the sound output is open, onLesson as the lesson
// itself starts. A stop requested of stop silences it at once and throws
// PlayStopped; pause holds it, intro or lesson, as PlayText does. Throws
// AudioError.
void PlayLesson(std::string_view intro, std::string_view text, const KeyingSettings &introSettings,
                const BandConditions &introConditions, const KeyingSettings &settings,
                const BandConditions &conditions, const std::function<void()> &onStart,
                const std::function<void()> &onLesson, std::stop_token stop = {},
                PlayPause *pause = nullptr);

} // namespace tonvera
