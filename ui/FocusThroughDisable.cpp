/*
 * A scope guard whose destructor uses the button again, so the button must outlive it.
 */
#include "FocusThroughDisable.h"

namespace tonvera {

FocusThroughDisable::FocusThroughDisable(QWidget *button)
    : button_(button), hadFocus_(button->window()->focusWidget() == button)
{
    if (hadFocus_)
        button->window()->setFocus(Qt::OtherFocusReason);
    button->setEnabled(false);
}

FocusThroughDisable::~FocusThroughDisable()
{
    // Enabled first, since a disabled widget cannot take the focus.
    button_->setEnabled(true);
    QWidget *window = button_->window();
    if (hadFocus_ && window->focusWidget() == window)
        button_->setFocus(Qt::OtherFocusReason);
}

} // namespace tonvera
