#include "TrackBar.h"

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

} // namespace tonvera
