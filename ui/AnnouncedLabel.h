#pragma once

// A label that screen readers announce when it appears, as they do a
// notification: it looks and behaves as any label, but its accessible role
// is a notification, whose showing a reader speaks with its text.

#include <QLabel>

namespace tonvera {

class AnnouncedLabel : public QLabel {
    Q_OBJECT
public:
    AnnouncedLabel(const QString &text, QWidget *parent);

    // Shows the label; if it is shown already, it is announced once more.
    void ShowAnnounced();
};

// Lets Qt build the announced labels' accessible interfaces here; once,
// after the application object exists and before the first such label.
void InstallAnnouncedLabels();

} // namespace tonvera
