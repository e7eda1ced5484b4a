#include "EnterPressesButton.h"

#include <QKeyEvent>

namespace tonvera {

void EnterPressesButton::Install(QPushButton *button)
{
    button->installEventFilter(new EnterPressesButton(button));
}

bool EnterPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Qt's button presses only on Space unless it is a dialog's default.
    static_cast<QPushButton *>(watched)->click();
    return true;
}

} // namespace tonvera
