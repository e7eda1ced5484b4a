#pragma once

// Paddles on a serial port's modem lines, as USB-serial key adapters wire
// them: CTS is the dit paddle (or a straight key), DSR the dah paddle. The
// lines are read by TIOCMGET each time the source is read.

#include "KeySource.h"

#include <string>

namespace tonvera::keyinput {

std::unique_ptr<KeySource> OpenSerialKeys(const std::string &path);

} // namespace tonvera::keyinput
