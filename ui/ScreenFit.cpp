#include "ScreenFit.h"

#include <QEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tonvera {

namespace {

// Checks the window once it has been drawn: by then a window manager has
// framed it.
class FirstPaintCheck : public QObject {
public:
    explicit FirstPaintCheck(QWidget *window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    Check();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Check() const
    {
        bool set = false;
        double scaleFactor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
        if (!set || scaleFactor <= 0)
            scaleFactor = 1;
        const QString warning =
            ScreenFitWarning(window_->size(), window_->frameGeometry().size() - window_->size(),
                             window_->screen()->availableGeometry().size(), scaleFactor);
        if (!warning.isEmpty())
            std::fprintf(stderr, "%s\n", warning.toLocal8Bit().constData());
    }

    QWidget *window_;
};

} // namespace

std::optional<double> ScaleFactorThatFits(QSize client, QSize frameMargins, QSize available,
                                          double scaleFactor)
{
    const QSize room = available - frameMargins;
    if (client.width() <= room.width() && client.height() <= room.height())
        return std::nullopt;
    // The client area grows with the scale; the window manager's frame and
    // the screen keep their sizes in device pixels.
    const double shrink =
        std::min(double(room.width()) / client.width(), double(room.height()) / client.height());
    return std::max(std::floor(scaleFactor * shrink * 20) / 20, 0.05);
}

QString ScreenFitWarning(QSize client, QSize frameMargins, QSize available, double scaleFactor)
{
    const auto fitting = ScaleFactorThatFits(client, frameMargins, available, scaleFactor);
    if (!fitting)
        return {};
    return QStringLiteral("tonvera: the window is larger than the screen's free area; it fits "
                          "with QT_SCALE_FACTOR=%1 or less")
        .arg(*fitting, 0, 'g', 3);
}

void WarnIfLargerThanScreen(QWidget *window)
{
    new FirstPaintCheck(window);
}

} // namespace tonvera
