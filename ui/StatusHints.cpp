#include "StatusHints.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>

namespace tonvera {

namespace {

constexpr const char *kHintProperty = "tonveraHint";

QString HintAt(const QPoint &globalPosition)
{
    for (QWidget *widget = QApplication::widgetAt(globalPosition); widget;
         widget = widget->parentWidget()) {
        if (const QVariant hint = widget->property(kHintProperty); hint.isValid())
            return hint.toString();
        if (widget->isWindow())
            break;
    }
    return {};
}

} // namespace

StatusHints::StatusHints(QLabel *panel) : QObject(panel), panel_(panel)
{
    qApp->installEventFilter(this);
}

void StatusHints::SetHint(QWidget *widget, const QString &hint)
{
    widget->setProperty(kHintProperty, hint);
    widget->setAccessibleDescription(hint); // what a screen reader says of it
}

bool StatusHints::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseMove:
        Refresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void StatusHints::Refresh()
{
    const QString hint = HintAt(QCursor::pos());
    if (hint == lastHint_)
        return;
    lastHint_ = hint;
    panel_->setText(hint);
}

} // namespace tonvera
