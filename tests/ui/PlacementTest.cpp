// Where the windows appear. The offscreen platform draws a frame two pixels
// wide around every window, known once the window exists, as a window
// manager's frame is known once the window is mapped.

#include "UiSupport.h"

#include <QScreen>

inline void PrintTo(const QPoint &point, std::ostream *out)
{
    *out << point.x() << ',' << point.y();
}

namespace tonvera::test {
namespace {

TEST_F(MainWindowTest, CentresItsOuterFrameNotItsClientArea)
{
    const QRect desktop = form_.screen()->geometry();
    const auto centred = [&desktop](QSize frame) {
        return QPoint((desktop.width() - frame.width()) / 2,
                      (desktop.height() - frame.height()) / 2);
    };
    // Placed again once framed and activated; the check below says if it never is.
    (void)QTest::qWaitFor(
        [&] { return form_.frameGeometry().topLeft() == centred(form_.frameGeometry().size()); });
    const QRect frame = form_.frameGeometry();
    ASSERT_NE(frame.size(), form_.size()) << "a frame around the window";
    EXPECT_EQ(frame.topLeft(), centred(frame.size()));
}

// The question before saving an empty text stands in the middle of the
// screen, the file dialogs centred across it with their tops a third of the
// way down the height they leave free: each by its outer frame.
TEST_F(MainWindowTest, DialogsArePlacedByTheirOuterFrames)
{
    struct Case {
        const char *fault;
        QByteArray text;
        QAction *command;
        int downTo; // 2: the middle; 3: a third of the way down
    };
    const Case cases[] = {
        {"question placed by its client area", "", form_.N5, 2},
        {"save dialog placed by its client area", "E", form_.N5, 3},
        {"open dialog placed by its client area", "E", form_.N4, 3},
    };
    const QRect screen = form_.screen()->geometry();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        SetText(c.text);
        const auto placed = [&](QSize frame) {
            return QPoint((screen.width() - frame.width()) / 2,
                          (screen.height() - frame.height()) / c.downTo);
        };
        QRect frame;
        QSize client;
        WhenModalAppears([&](QWidget *modal) {
            // Placed again once its frame is known; the check below says if it never is.
            (void)QTest::qWaitFor([&] {
                return modal->frameGeometry().topLeft() == placed(modal->frameGeometry().size());
            });
            frame = modal->frameGeometry();
            client = modal->size();
            QTest::keyClick(modal->focusWidget(), Qt::Key_Escape);
        });
        c.command->trigger();
        ASSERT_NE(frame.size(), client) << "a frame around the dialog";
        EXPECT_EQ(frame.topLeft(), placed(frame.size()));
    }
}

} // namespace
} // namespace tonvera::test
