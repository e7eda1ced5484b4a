// The menu bar's overflow button, whose icon the style loads only when it
// is drawn, still draws the platform style's icon.

#include "UiSupport.h"

#include <QMenuBar>
#include <QProxyStyle>
#include <QToolButton>

namespace tonvera::test {
namespace {

TEST_F(MainWindowTest, MenuBarOverflowButtonDrawsThePlatformIcon)
{
    auto *overflow =
        form_.MainMenu1->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    const QImage drawn = overflow->icon().pixmap(16, 16).toImage();
    ASSERT_FALSE(drawn.isNull()) << "the icon is loaded when asked for";

    auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
    ASSERT_NE(style, nullptr);
    const QIcon platform =
        style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    EXPECT_EQ(drawn, platform.pixmap(16, 16).toImage());
}

} // namespace
} // namespace tonvera::test
