#pragma once

namespace tonvera {

// Nothing of the program persists between runs, but Qt's own file dialog
// saves its history in the user's settings. Pointing Qt's user settings at
// a folder that can never be created keeps every run starting afresh.
// Call once, before any window exists.
void KeepNoSettings();

} // namespace tonvera
