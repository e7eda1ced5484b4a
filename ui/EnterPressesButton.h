#pragma once

// Return and keypad Enter press a push button that has the focus, as Space
// does. No button becomes a default that Enter would press from another
// control: in the editor Enter stays a line break.

#include <QObject>
#include <QPushButton>

namespace tonvera {

class EnterPressesButton : public QObject {
public:
    // Owned by the button.
    static void Install(QPushButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterPressesButton(QPushButton *button) : QObject(button) {}
};

} // namespace tonvera
