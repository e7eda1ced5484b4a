#pragma once

// What the window tests share: a main window in its own temporary working
// directory, and answering modal windows as a user would.

#include "../TestFiles.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Readable QStrings in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tonvera::test {

// Runs answer on the next modal window, as soon as the event loop shows it.
inline void WhenModalAppears(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

// What a message box showed, and the box closed with its default answer.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool seen = false;
};

inline void AcceptNextBox(SeenBox &seen)
{
    WhenModalAppears([&seen](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr) << "expected a message box";
        seen = {box->windowTitle(), box->text(), box->icon(), true};
        QTest::keyClick(box, Qt::Key_Return);
    });
}

inline QByteArray Cp1251(const char *bytes)
{
    return QByteArray(bytes);
}

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest()
    {
        QDir::setCurrent(QString::fromStdString(dir_.path().string()));
        form_.SetAboutWindow(&about_);
        form_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
    }
    ~MainWindowTest() override { QDir::setCurrent(QDir::tempPath()); }

    void SetText(const QByteArray &bytes) { SetEditorBytes(*form_.Memo1, bytes); }

    // Presses the write button and waits until the write is over.
    void ClickWrite()
    {
        QTest::mouseClick(form_.Button1, Qt::LeftButton);
        EXPECT_TRUE(form_.Button1->isEnabled());
    }

    std::string TestWav() const { return ReadFile(dir_ / "Test.wav"); }

    TempDir dir_;
    TForm1 form_;
    TForm2 about_{&form_};
};

} // namespace tonvera::test
