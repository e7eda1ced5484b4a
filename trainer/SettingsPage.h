#pragma once

// The settings page: the course's speed, Farnsworth spacing, tone, soft
// keying, lesson length, Latin or Cyrillic letters and the signs, kept in
// the settings file tonvera-cli reads ("tonvera-cli config" shows what was
// saved here), each checked as train checks it before it is written.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tonvera::trainer {

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget *parent = nullptr);

    // The fields as the file gives them now.
    void Refresh();
    // Writes each field that differs from the file; says what was refused.
    void Save();
    // Keeps in the history that the course stands at the level chosen, as
    // "tonvera-cli config set level N" does: a choice, not a lesson.
    void ChooseLevel();

Q_SIGNALS:
    void saved();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The fields from the files as they are now; what could not be read,
    // else nothing.
    QString Reload();
    // What was done, and after it what the files now say is wrong.
    void Say(const QString &done);

    QSpinBox *wpm_;
    QSpinBox *farnsworth_;
    QSpinBox *freq_;
    QSpinBox *ramp_;
    QSpinBox *groups_;
    QSpinBox *size_;
    QCheckBox *latin_;
    QComboBox *signs_;
    QSpinBox *level_;
    QPushButton *save_;
    QPushButton *choose_;
    QLabel *status_;
};

} // namespace tonvera::trainer
