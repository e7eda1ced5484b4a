// Tab walks each page as it is read: top to bottom, and along a row left to
// right, so a learner who cannot see the screen or does not use a mouse
// reaches the lesson's choice before the button that starts it.

#include "PageTest.h"

#include <QAbstractButton>
#include <QTabBar>

#include <vector>

namespace tonvera::trainer {
namespace {

class TabOrderTest : public PageTest {
protected:
    // The widgets Tab reaches on the current page, from its tab, in order.
    std::vector<QWidget *> TabWalk()
    {
        QWidget *tabs = window_.Pages()->tabBar();
        tabs->setFocus();
        std::vector<QWidget *> walk;
        for (int step = 0; step < 50; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            if (focus == tabs || focus == nullptr)
                break;
            walk.push_back(focus);
        }
        return walk;
    }

    QRect InWindow(const QWidget *widget) const
    {
        return QRect(widget->mapTo(&window_, QPoint(0, 0)), widget->size());
    }

    // a is read before b: wholly above it, or beside it on its left.
    bool ReadBefore(const QWidget *a, const QWidget *b) const
    {
        const QRect ra = InWindow(a), rb = InWindow(b);
        if (ra.bottom() < rb.top())
            return true;
        const bool oneRow = ra.top() <= rb.bottom() && rb.top() <= ra.bottom();
        return oneRow && ra.right() < rb.left();
    }

    static QString Named(const QWidget *widget)
    {
        const auto *button = qobject_cast<const QAbstractButton *>(widget);
        return QString::fromLatin1(widget->metaObject()->className()) + " «" +
               (button ? button->text() : widget->accessibleName()) + "»";
    }
};

TEST_F(TabOrderTest, TabFollowsTheReadingOrderOfEveryPage)
{
    // The sending page is laid out and tested with its keying.
    for (int page : {1, 2, 4, 5, 6}) {
        Open(page);
        const std::vector<QWidget *> walk = TabWalk();
        ASSERT_FALSE(walk.empty()) << "page " << page;
        for (std::size_t i = 0; i < walk.size(); ++i)
            for (std::size_t j = i + 1; j < walk.size(); ++j)
                EXPECT_FALSE(ReadBefore(walk[j], walk[i]))
                    << "page " << page << ": Tab reaches " << Named(walk[i]).toStdString()
                    << " before " << Named(walk[j]).toStdString();
    }
}

} // namespace
} // namespace tonvera::trainer
