#include "TrackBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionSlider>

namespace tonvera {

void TrackBar::mousePressEvent(QMouseEvent *event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || thumb.contains(at)) {
        QSlider::mousePressEvent(event); // a drag of the thumb
        return;
    }
    triggerAction(at.x() > thumb.center().x() ? SliderPageStepAdd : SliderPageStepSub);
    event->accept();
}

void TrackBar::keyPressEvent(QKeyEvent *event)
{
    // Left, Right, Home and End already go the track bar's way.
    switch (event->key()) {
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    default:
        QSlider::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace tonvera
