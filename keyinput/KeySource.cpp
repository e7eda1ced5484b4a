#include "KeySource.h"

#include "MidiKeys.h"
#include "SerialKeys.h"

#include <string>

namespace tonvera::keyinput {

std::unique_ptr<KeySource> OpenKeySource(std::string_view name)
{
    constexpr std::string_view kSerial = "serial:", kMidi = "midi";
    if (name.substr(0, kSerial.size()) == kSerial && name.size() > kSerial.size())
        return OpenSerialKeys(std::string(name.substr(kSerial.size())));
    if (name == kMidi)
        return OpenMidiKeys(MidiPortPath(""));
    if (name.substr(0, kMidi.size() + 1) == "midi:" && name.size() > kMidi.size() + 1)
        return OpenMidiKeys(MidiPortPath(name.substr(kMidi.size() + 1)));
    throw std::invalid_argument(std::string(name));
}

} // namespace tonvera::keyinput
