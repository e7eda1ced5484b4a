#include "FrameCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace tonvera {

namespace {

// Watches the window until the window manager, having framed it, activates
// it: only then has the frame its final size, and the platform window the
// window's (Qt resizes some windows while it shows them). The platform
// window knows the margins even where the framing neither moved nor resized
// the window, so that the widget has not learnt them yet.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget *window, const QRect &area, FramePlacement placement)
        : QObject(window), window_(window), area_(area), placement_(std::move(placement))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide) {
            deleteLater(); // only the showing under way is placed again
        } else if (event->type() == QEvent::WindowActivate && IsFramed()) {
            window_->removeEventFilter(this);
            // Moved after the event under way.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // move() puts the client area at its frame margins as
                    // the widget knows them, which may still be none.
                    const QWindow *handle = window_->windowHandle();
                    const QPoint frame = placement_(handle->frameGeometry().size(), area_, 1);
                    const QPoint known = window_->geometry().topLeft() - window_->pos();
                    const QMargins real = handle->frameMargins();
                    window_->move(frame + QPoint(real.left(), real.top()) - known);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool IsFramed() const
    {
        const QWindow *handle = window_->windowHandle();
        if (!handle)
            return false;
        const QMargins margins = handle->frameMargins();
        return !margins.isNull() && margins.left() >= 0 && margins.top() >= 0 &&
               margins.right() >= 0 && margins.bottom() >= 0;
    }

    QWidget *window_;
    QRect area_;
    FramePlacement placement_;
};

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};

std::unique_ptr<xcb_get_geometry_reply_t, FreeReply> Geometry(xcb_connection_t *connection,
                                                              xcb_drawable_t drawable)
{
    return std::unique_ptr<xcb_get_geometry_reply_t, FreeReply>(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, drawable), nullptr));
}

// On X11 with one screen, whose pixels are the root window's, places the
// native window, not yet mapped, in screen pixels. False where that cannot
// be done and Qt's own placement stands.
bool PlaceInScreenPixels(QWidget *window, const QRect &area, const FramePlacement &placement)
{
    // Other platforms, the offscreen one among them, may answer for X11 too.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection() ||
        QGuiApplication::screens().size() != 1 ||
        area != QGuiApplication::primaryScreen()->geometry())
        return false;
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const auto own = Geometry(connection, id);
    if (!own)
        return false;
    const auto root = Geometry(connection, own->root);
    if (!root || area.width() <= 0)
        return false;
    const QRect screen(0, 0, root->width, root->height);
    const double scale = double(root->width) / area.width();
    const QPoint topLeft = placement(QSize(own->width, own->height), screen, scale);
    const std::uint32_t position[] = {std::uint32_t(topLeft.x()), std::uint32_t(topLeft.y())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(connection);
    return true;
}

// Places the window in screen pixels once it exists, before it is mapped.
class ShowWatch : public QObject {
public:
    ShowWatch(QWidget *window, const QRect &area, FramePlacement placement)
        : QObject(window), window_(window), area_(area), placement_(std::move(placement))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            PlaceInScreenPixels(window_, area_, placement_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *window_;
    QRect area_;
    FramePlacement placement_;
};

} // namespace

QPoint CentredFrameTopLeft(QSize frame, const QRect &desktop, QPoint reach)
{
    return {std::max(desktop.x() + (desktop.width() - frame.width()) / 2, reach.x()),
            std::max(desktop.y() + (desktop.height() - frame.height()) / 2, reach.y())};
}

QPoint FileDialogFrameTopLeft(QSize frame, const QRect &monitor)
{
    return {monitor.x() + (monitor.width() - frame.width()) / 2,
            monitor.y() + (monitor.height() - frame.height()) / 3};
}

void PlaceFrame(QWidget *window, const QRect &area, FramePlacement placement)
{
    // Qt puts the frame at the point given; while no frame is known, the
    // frame is the window itself.
    window->move(placement(window->frameGeometry().size(), area, 1));
    if (window->frameGeometry().size() != window->size())
        return;
    if (!window->isHidden())
        PlaceInScreenPixels(window, area, placement); // being shown now
    else
        new ShowWatch(window, area, placement);
    new FrameWatch(window, area, std::move(placement));
}

void CentreFrame(QWidget *window, const QRect &desktop, QPoint reach)
{
    const QPoint reachInArea = reach - desktop.topLeft();
    PlaceFrame(window, desktop, [reachInArea](QSize frame, const QRect &area, double scale) {
        const QPoint reachOnScreen(int(std::lround(reachInArea.x() * scale)),
                                   int(std::lround(reachInArea.y() * scale)));
        return CentredFrameTopLeft(frame, area, area.topLeft() + reachOnScreen);
    });
}

} // namespace tonvera
