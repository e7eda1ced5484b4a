/*
 * Opens the about window from the main window's menu action and checks that it is modal, fixed in
 * size, centred at first and reopened where it was left. The checks that need it open are armed
 * before the trigger and pass what they saw out through captured locals, which the test compares
 * afterwards.
 */
#include "UiSupport.h"

#include <QGuiApplication>
#include <QScreen>

namespace tonvera::test {
namespace {

TEST_F(MainWindowTest, AboutWindowIsModalFixedAndKeepsItsPlace)
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    QPoint firstPlace;
    bool mainWindowBlocked = false;
    WhenModalAppears([&](QWidget *modal) {
        ASSERT_EQ(modal, &about_);
        EXPECT_EQ(about_.windowTitle(), "Автор");
        EXPECT_EQ(about_.size(), QSize(343, 125));
        EXPECT_EQ(about_.minimumSize(), about_.maximumSize());
        EXPECT_FALSE(about_.windowFlags() & Qt::WindowMinMaxButtonsHint);
        firstPlace = about_.frameGeometry().topLeft();
        mainWindowBlocked = QApplication::activeModalWidget() == &about_ && about_.isModal();
        QTest::keyClick(&about_, Qt::Key_Escape);
        QTest::keyClick(&about_, Qt::Key_Return);
        EXPECT_TRUE(about_.isVisible()) << "Escape and Enter do not close it";
        // Moved before it closes, so the second opening has a place of its own to come back to.
        about_.move(10, 20);
        about_.close();
    });
    form_.Label12->show();
    form_.N8->trigger();
    EXPECT_TRUE(mainWindowBlocked);
    // Centred on the whole virtual desktop with integer division: a 343 by 125 frame on 1920 by
    // 1080 would stand at (788, 477).
    EXPECT_EQ(firstPlace, QPoint((desktop.width() - about_.frameGeometry().width()) / 2,
                                 (desktop.height() - about_.frameGeometry().height()) / 2));
    EXPECT_FALSE(form_.Label12->isHidden()) << "Help leaves the indicator alone";

    QPoint secondPlace;
    WhenModalAppears([&](QWidget *) {
        secondPlace = about_.pos();
        about_.close();
    });
    form_.N8->trigger();
    EXPECT_EQ(secondPlace, QPoint(10, 20));
}

TEST_F(MainWindowTest, AboutWindowCentresItsRows)
{
    for (QLabel *label : {about_.Label5, about_.Label3, about_.Label4}) {
        const int middle = label->x() + label->width() / 2;
        // 343 / 2 is 171, so middles from 170 to 172 pass, which leaves room for halves lost to
        // rounding.
        EXPECT_NEAR(middle, 343 / 2, 1) << label->objectName().toStdString();
    }
    EXPECT_EQ(about_.Label2->x() - (about_.Label1->x() + about_.Label1->width()), 36);
    EXPECT_EQ(about_.Label1->y(), 40);
    EXPECT_EQ(about_.Label3->y(), 72);
    EXPECT_EQ(about_.Label4->y(), 104);
}

} // namespace
} // namespace tonvera::test
