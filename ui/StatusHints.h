#pragma once

// Hints shown in one status-bar panel, never as tooltips. Whenever the
// pointer enters or leaves a widget, the hint of the widget under it (or of
// its nearest ancestor that has one) is taken; empty where there is none or
// outside the application's windows. The panel is written only when that
// hint differs from the last one taken, so text written into the panel by
// the program stays until the pointer reaches a place with another hint.

#include <QLabel>
#include <QObject>
#include <QString>

namespace tonvera {

class StatusHints : public QObject {
    Q_OBJECT
public:
    explicit StatusHints(QLabel *panel);

    // Also the widget's accessible description.
    static void SetHint(QWidget *widget, const QString &hint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Refresh();

    QLabel *panel_;
    QString lastHint_;
};

} // namespace tonvera
