#pragma once

// The Morse tables have capitals only, so what a learner writes in small
// letters is read in capitals.

namespace tonvera {

// A Windows-1251 small letter, Latin or Cyrillic (Russian, Ukrainian,
// Belarusian, Serbian, Macedonian), as its capital; every other byte as it
// is.
char Capital(char windows1251);

} // namespace tonvera
