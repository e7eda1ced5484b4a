#include "WindowStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace tonvera {

namespace {
constexpr int kSliderThumbLength = 20;
constexpr int kCaptionPadding = 2; // blank space either side of the caption on the line
} // namespace

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                             const QWidget *widget) const
{
    if (metric == PM_SliderLength)
        return kSliderThumbLength;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                  SubControl subControl, const QWidget *widget) const
{
    const QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control != CC_GroupBox || subControl != SC_GroupBoxFrame)
        return rect;
    // The frame's top line runs through the middle of the caption.
    const QRect caption = QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget);
    QRect frame = option->rect;
    frame.setTop(caption.center().y());
    return frame;
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     QPainter *painter, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The frame, broken where the caption stands on it; then the caption.
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget)
                              .adjusted(-kCaptionPadding, 0, kCaptionPadding, 0);
    // Drawn here: the platform's frame would add its own gap above itself.
    painter->save();
    painter->setClipRegion(QRegion(box->rect).subtracted(caption));
    qDrawShadeRect(painter, subControlRect(control, option, SC_GroupBoxFrame, widget), box->palette,
                   /*sunken=*/true, 1, 0);
    painter->restore();

    QStyleOptionGroupBox captionOnly = *box;
    captionOnly.subControls = box->subControls & ~SC_GroupBoxFrame;
    QProxyStyle::drawComplexControl(control, &captionOnly, painter, widget);
}

QStyle *TheWindowStyle()
{
    static QPointer<WindowStyle> style;
    if (!style) {
        style = new WindowStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace tonvera
