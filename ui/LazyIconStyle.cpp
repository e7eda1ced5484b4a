/*
 * Defers loading one standard icon until it is drawn or measured. The style hands out a QIcon
 * whose engine holds just the style and the icon's identifier; the engine's first use calls back
 * into LoadIcon, which fetches the real icon from the underlying style.
 */
#include "LazyIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>

namespace tonvera {

namespace {

// Asks the style for the icon the first time it is drawn.
class LazyIconEngine : public QIconEngine {
public:
    LazyIconEngine(const LazyIconStyle *style, QStyle::StandardPixmap icon)
        : style_(style), icon_(icon)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    // The copy takes along an icon already loaded.
    QIconEngine *clone() const override { return new LazyIconEngine(*this); }

private:
    // Loads once and keeps the result. If the style is gone before that, the icon stays null and
    // nothing is painted.
    const QIcon &Icon()
    {
        if (loaded_.isNull() && style_)
            loaded_ = style_->LoadIcon(icon_);
        return loaded_;
    }

    QPointer<const LazyIconStyle> style_;
    QStyle::StandardPixmap icon_;
    QIcon loaded_;
};

} // namespace

QIcon LazyIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                  const QWidget *widget) const
{
    // While LoadIcon runs, the flag sends the request to the base style; otherwise loading could
    // return another lazy icon, whose use would load again.
    if (icon == SP_ToolBarHorizontalExtensionButton && !loading_)
        return QIcon(new LazyIconEngine(this, icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}

QIcon LazyIconStyle::LoadIcon(StandardPixmap icon) const
{
    // The platform's style may ask this one again for the same icon.
    loading_ = true;
    const QIcon loaded = QProxyStyle::standardIcon(icon);
    loading_ = false;
    return loaded;
}

void UseLazyIconStyle()
{
    QApplication::setStyle(new LazyIconStyle(QApplication::style()->name()));
}

} // namespace tonvera
