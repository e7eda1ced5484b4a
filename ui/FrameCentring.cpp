#include "FrameCentring.h"

#include <QEvent>

#include <algorithm>

namespace tonvera {

namespace {

// Watches the window until its frame differs from the window itself: the
// window manager has made its frame, whether or not that moved the window.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget *window, const QRect &desktop, QPoint reach)
        : QObject(window), window_(window), desktop_(desktop), reach_(reach)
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
                    window_->move(
                        CentredFrameTopLeft(window_->frameGeometry().size(), desktop_, reach_));
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *window_;
    QRect desktop_;
    QPoint reach_;
};

} // namespace

QPoint CentredFrameTopLeft(QSize frame, const QRect &desktop, QPoint reach)
{
    return {std::max(desktop.x() + (desktop.width() - frame.width()) / 2, reach.x()),
            std::max(desktop.y() + (desktop.height() - frame.height()) / 2, reach.y())};
}

void CentreFrame(QWidget *window, const QRect &desktop, QPoint reach)
{
    // Qt puts the frame at the point given; while no frame is known, the
    // frame is the window itself.
    window->move(CentredFrameTopLeft(window->frameGeometry().size(), desktop, reach));
    if (window->frameGeometry().size() == window->size())
        new FrameWatch(window, desktop, reach);
}

} // namespace tonvera
