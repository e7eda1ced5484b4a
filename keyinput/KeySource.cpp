#include "KeySource.h"

#include "MidiKeys.h"
#include "SerialKeys.h"

#include <string>

namespace tonvera::keyinput {

std::unique_ptr<KeySource> OpenKeySource(std::string_view spec)
{
    constexpr std::string_view kSerial = "serial:", kMidi = "midi";
    if (spec.substr(0, kSerial.size()) == kSerial && spec.size() > kSerial.size())
        return OpenSerialKeys(std::string(spec.substr(kSerial.size())));
    if (spec == kMidi)
        return OpenMidiKeys(MidiPortPath(""));
    if (spec.substr(0, kMidi.size() + 1) == "midi:" && spec.size() > kMidi.size() + 1)
        return OpenMidiKeys(MidiPortPath(spec.substr(kMidi.size() + 1)));
    throw std::invalid_argument(std::string(spec));
}

} // namespace tonvera::keyinput
