#include "FrameCentring.h"

#include <QEvent>
#include <QWindow>

#include <algorithm>

namespace tonvera {

namespace {

// Watches the window until the window manager, having framed it, activates
// it: only then has the frame its final size, and the platform window the
// window's (Qt resizes some windows while it shows them). The platform
// window knows the margins even where the framing neither moved nor resized
// the window, so that the widget has not learnt them yet.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget *window, FramePlacement placement)
        : QObject(window), window_(window), placement_(std::move(placement))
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
                    const QPoint frame = placement_(handle->frameGeometry().size());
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

void PlaceFrame(QWidget *window, FramePlacement placement)
{
    // Qt puts the frame at the point given; while no frame is known, the
    // frame is the window itself.
    window->move(placement(window->frameGeometry().size()));
    if (window->frameGeometry().size() == window->size())
        new FrameWatch(window, std::move(placement));
}

void CentreFrame(QWidget *window, const QRect &desktop, QPoint reach)
{
    PlaceFrame(window, [desktop, reach](QSize frame) {
        return CentredFrameTopLeft(frame, desktop, reach);
    });
}

} // namespace tonvera
