#pragma once

// The application's style, the platform's own except for one icon: the
// overflow button of a menu bar, which the main window's three menus never
// fill, loads its icon only when it is first drawn. Loading it at once costs
// the image plugins' loading, a fifth of what building the window costs.

#include <QProxyStyle>

namespace tonvera {

class LazyIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // The platform style's icon, loaded now.
    QIcon LoadIcon(StandardPixmap icon) const;

private:
    mutable bool loading_ = false;
};

// Puts a LazyIconStyle over the application's style. Call before any window exists.
void UseLazyIconStyle();

} // namespace tonvera
