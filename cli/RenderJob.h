#pragma once

// What a render command line asks for, checked whole before any file is
// touched.

#include "Options.h"
#include "SoundFile.h"
#include "TextEncoding.h"

#include "BandConditions.h"
#include "Keying.h"

#include <optional>
#include <string>
#include <vector>

namespace tonvera::cli {

struct RenderJob {
    KeyingSettings settings;
    TextEncoding encoding = TextEncoding::Auto;
    std::optional<SoundFormat> format; // --format, when given
    EncoderSettings encoder;
    BandConditions conditions;
    std::vector<std::string> inputs; // one, "-" for standard input, or several
    std::string output;              // a file, or with several inputs a folder
};

const std::vector<KnownOption> &RenderOptions();
std::string RenderHelp();

// The options that shape the sound, shared by render and play: their rules
// and their help.
const std::vector<KnownOption> &SoundOptions();
// The help of the sound options, naming defaults' values as defaults.
std::string SoundOptionsHelp(const KeyingSettings &defaults = {});

// Throws UsageError.
RenderJob ParseRenderJob(const ParsedArgs &args);
void ParseSound(const ParsedArgs &args, KeyingSettings &settings);
// Throws UsageError when --ramp is longer than half of a dot of dotMs.
void RefuseRampLongerThanHalfDot(const ParsedArgs &args, double dotMs);
TextEncoding ParseTextEncoding(const ParsedArgs &args);

// Throws UsageError for an output whose extension names no format we write,
// unless --format says which: a WAV file under another format's name would
// puzzle every player.
void RefuseUnknownExtension(const RenderJob &job, const std::string &output);

// The format one output is written in: --format, else the name's extension,
// else WAV.
SoundFormat FormatFor(const RenderJob &job, const std::string &output);

} // namespace tonvera::cli
