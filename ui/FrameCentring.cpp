#include "FrameCentring.h"

#include <QEvent>

#include <algorithm>

namespace tonvera {

namespace {

// Watches the window until its frame differs from the window itself: the
// window manager has made its frame, whether or not that moved the window.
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
        } else if (window_->frameGeometry().size() != window_->size()) {
            window_->removeEventFilter(this);
            // Moved after the event under way, which may be the window's drawing.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    window_->move(placement_(window_->frameGeometry().size()));
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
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
