#pragma once

// A lesson's sound with band conditions over it, as a WAV file: the same
// segments as the clean file, mixed with the conditions sample by sample.

#include "BandConditions.h"
#include "Keying.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tonvera::cli {

// Writes the WAV file of text to fd, whose header declares dataBytes
// (ConditionedDataBytes). Throws FileError.
void WriteConditionedWave(int fd, const std::string &shown, std::string_view text,
                          const KeyingSettings &settings, const BandConditions &conditions,
                          std::uint64_t dataBytes);

class SoundFileWriter;

// Mixes the lesson into a compressed file's writer, whose settings have no
// lead-in of their own; the caller finishes it. Throws FileError.
void MixInto(SoundFileWriter &writer, std::string_view text, const KeyingSettings &settings,
             const BandConditions &conditions);

} // namespace tonvera::cli
