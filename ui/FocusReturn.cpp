#include "FocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>

namespace tonvera {

FocusReturn::FocusReturn(QWidget *window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *focused) { Remember(focused); });
}

void FocusReturn::Remember(QWidget *focused)
{
    // The menu bar takes the focus only while the menu is worked from the
    // keyboard; the control that had it before is the one to go back to.
    if (focused && focused->window() == window_ && !qobject_cast<QMenuBar *>(focused))
        control_ = focused;
}

bool FocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    // Sent as the modal window closes, before the window is active again;
    // the control becomes the one that gets the focus when it is.
    if (watched == window_ && event->type() == QEvent::WindowUnblocked && control_ &&
        control_->isEnabled() && control_->isVisible())
        control_->setFocus(Qt::OtherFocusReason);
    return QObject::eventFilter(watched, event);
}

} // namespace tonvera
