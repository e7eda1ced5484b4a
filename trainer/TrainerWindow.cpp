#include "TrainerWindow.h"

#include "CoursePage.h"
#include "DecoderPage.h"
#include "DrillsPage.h"
#include "ProgressPage.h"
#include "SendingPage.h"
#include "SettingsPage.h"
#include "Texts.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

namespace tonvera::trainer {

namespace {

// Each page keeps its number (Ctrl+1 the course, Ctrl+5 progress, Ctrl+6
// the settings) whichever pages come between them.
void AddPage(QTabWidget &pages, QWidget *page, int number, const QString &name)
{
    page->setAccessibleName(name);
    const int index = pages.addTab(page, QStringLiteral("&%1 %2").arg(number).arg(name));
    pages.setTabToolTip(
        index,
        QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + number)).toString(QKeySequence::NativeText));
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + number)), &pages);
    QObject::connect(shortcut, &QShortcut::activated, &pages, [&pages, page] {
        pages.setCurrentWidget(page);
        page->setFocus(Qt::ShortcutFocusReason);
        if (QWidget *first = page->nextInFocusChain(); first && page->isAncestorOf(first))
            first->setFocus(Qt::ShortcutFocusReason);
    });
}

} // namespace

TrainerWindow::TrainerWindow(QWidget *parent)
    : QMainWindow(parent), pages_(new QTabWidget(this)), course_(new CoursePage(pages_)),
      progress_(new ProgressPage(pages_)), settings_(new SettingsPage(pages_))
{
    setWindowTitle(Tr("Tonvera trainer"));
    AddPage(*pages_, course_, 1, Tr("Course"));
    AddPage(*pages_, new DrillsPage(pages_), 2, Tr("Drills"));
    AddPage(*pages_, new SendingPage(pages_), 3, Tr("Sending"));
    AddPage(*pages_, new DecoderPage(pages_), 4, Tr("Decoder"));
    AddPage(*pages_, progress_, 5, Tr("Progress"));
    AddPage(*pages_, settings_, 6, Tr("Settings"));
    setCentralWidget(pages_);
    connect(course_, &CoursePage::lessonKept, progress_, &ProgressPage::Refresh);
    connect(settings_, &SettingsPage::saved, course_, &CoursePage::Refresh);
    resize(760, 560);
}

} // namespace tonvera::trainer
