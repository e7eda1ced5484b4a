#include "AnnouncedLabel.h"

#include <QAccessibleWidget>

namespace tonvera {

namespace {

class AccessibleAnnouncement : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncement(QLabel *label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *MakeAccessibleAnnouncement(const QString &className, QObject *object)
{
    if (className != QLatin1String(AnnouncedLabel::staticMetaObject.className()))
        return nullptr;
    return new AccessibleAnnouncement(static_cast<AnnouncedLabel *>(object));
}

} // namespace

AnnouncedLabel::AnnouncedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    // Set here rather than by QLabel's constructor: a screen reader asks for
    // the label as soon as its text changes, and only from now on is it
    // known as an announced label.
    setText(text);
}

void AnnouncedLabel::ShowAnnounced()
{
    if (isVisible()) {
        QAccessibleEvent shownAgain(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shownAgain);
        return;
    }
    show();
}

void InstallAnnouncedLabels()
{
    QAccessible::installFactory(MakeAccessibleAnnouncement);
}

} // namespace tonvera
