#include "AfterFirstPaint.h"

#include <QEvent>

namespace tonvera {

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QObject *watched, std::function<void()> task)
        : QObject(watched), task_(std::move(task))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            parent()->removeEventFilter(this);
            // Queued: the drawing under way reaches the screen first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    task_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> task_;
};

} // namespace

void AfterFirstPaint(QObject *watched, std::function<void()> task)
{
    new FirstPaintWatch(watched, std::move(task));
}

} // namespace tonvera
