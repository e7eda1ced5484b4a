#pragma once

// What a screen reader says a control controls comes from the receivers of
// the control's signals: Qt names each connection, so the edit field of an
// editable combo box "controls" the box three times over.

#include <QComboBox>

namespace tonvera {

// The edit field of the editable box is named the box's controller once:
// the text it forwards to the box reaches it through one connection made
// on the field itself, which Qt does not count.
void ControlTheBoxOnce(QComboBox *box);

} // namespace tonvera
