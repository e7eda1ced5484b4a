#pragma once

// Disables a button while its command runs. Qt hands the focus of a control
// it disables to the next one in the Tab order; the desktop the program is
// modelled on leaves it where it is. Here the window itself holds the focus
// meanwhile, so that keys pressed during the command reach no control, and
// the button takes it back when it is enabled again, unless the user has
// put the focus elsewhere in the meantime.

#include <QWidget>

namespace tonvera {

class FocusThroughDisable {
public:
    explicit FocusThroughDisable(QWidget *button);
    ~FocusThroughDisable();

    FocusThroughDisable(const FocusThroughDisable &) = delete;
    FocusThroughDisable &operator=(const FocusThroughDisable &) = delete;

private:
    QWidget *button_;
    bool hadFocus_;
};

} // namespace tonvera
