#pragma once

// Gives a window's keyboard focus back to the control that had it when a
// modal window over it closes (a file dialog, a message box, the About
// window), as Windows does. Without it Qt leaves the focus on the menu bar
// when the dialog was opened from the keyboard through the menu: no control
// has it, and the next Tab starts again at the first one.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tonvera {

class FocusReturn : public QObject {
public:
    explicit FocusReturn(QWidget *window); // owned by the window

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Remember(QWidget *focused);

    QWidget *window_;
    QPointer<QWidget> control_;
};

} // namespace tonvera
