#pragma once

// Sliders that a screen reader speaks as the label beside them shows their
// value ("800 Гц", "1 / 3", "30 мСек"), not as bare numbers. The label's
// text is the slider's accessible value text, the slider is the label's
// controller, and every move is reported once the label shows the new value.

#include <QLabel>
#include <QSlider>

namespace tonvera {

// Lets Qt build the sliders' accessible interfaces here; once, after the
// application object exists and before the first slider is made.
void InstallAccessibleValues();

// From now on the slider's spoken value is the label's text. Call it after
// the slot that writes the label is connected, so a move is reported with
// the label already showing it.
void SpeakValueAs(QSlider *slider, QLabel *valueLabel);

} // namespace tonvera
