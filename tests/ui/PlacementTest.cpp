// Where the main window appears. The offscreen platform draws a frame two
// pixels wide around every window, known once the window exists, as a window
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
    const QRect frame = form_.frameGeometry();
    ASSERT_NE(frame.size(), form_.size()) << "a frame around the window";
    EXPECT_EQ(frame.topLeft(), QPoint((desktop.width() - frame.width()) / 2,
                                      (desktop.height() - frame.height()) / 2));
}

} // namespace
} // namespace tonvera::test
