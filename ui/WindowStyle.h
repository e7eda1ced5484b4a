#pragma once

// The look the window's controls are designed with, over the platform's
// style: slider thumbs 20 pixels long, and a group box whose caption sits in
// its frame line rather than above the frame.

#include <QProxyStyle>

namespace tonvera {

class WindowStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
};

// The one instance, over the application's style and owned by the
// application, so that it outlives every window that uses it.
QStyle *TheWindowStyle();

} // namespace tonvera
