#pragma once

// The trainer's window: its pages side by side as tabs, each reached with
// Ctrl and its number and named for a screen reader. The pages hold the
// sessions; the window only switches between them and tells one page what
// another changed (a lesson kept, settings saved).

#include <QMainWindow>

class QTabWidget;

namespace tonvera::trainer {

class CoursePage;
class ProgressPage;
class SettingsPage;

class TrainerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TrainerWindow(QWidget *parent = nullptr);

    QTabWidget *Pages() const { return pages_; }
    CoursePage *Course() const { return course_; }
    ProgressPage *Progress() const { return progress_; }
    SettingsPage *Settings() const { return settings_; }

private:
    QTabWidget *pages_;
    CoursePage *course_;
    ProgressPage *progress_;
    SettingsPage *settings_;
};

} // namespace tonvera::trainer
