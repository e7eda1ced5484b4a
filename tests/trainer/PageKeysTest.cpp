// Each page by keyboard alone: Tab walks it as it is read (top to bottom,
// and along a row left to right), so a learner who does not use a mouse
// reaches the lesson's choice before the button that starts it; and each
// Alt+letter underlined names one control of the page, no label showing
// its & instead. Run in English and in Russian.

#include "PageTest.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabBar>

#include <map>
#include <vector>

namespace tonvera::trainer {
namespace {

class PageKeysTest : public PageTest {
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

    // The letter after a lone &, small, or nothing.
    static QChar Mnemonic(const QString &text)
    {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != u'&')
                continue;
            if (text[i + 1] != u'&')
                return text[i + 1].toLower();
            ++i;
        }
        return {};
    }

    static QString Named(const QWidget *widget)
    {
        const auto *button = qobject_cast<const QAbstractButton *>(widget);
        return QString::fromLatin1(widget->metaObject()->className()) + " «" +
               (button ? button->text() : widget->accessibleName()) + "»";
    }
};

TEST_F(PageKeysTest, TabFollowsTheReadingOrderOfEveryPage)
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

TEST_F(PageKeysTest, EachUnderlinedLetterNamesOneControlOfThePage)
{
    const QTabWidget *pages = window_.Pages();
    for (int page : {1, 2, 4, 5, 6}) {
        Open(page);
        std::map<QChar, QString> taken;
        const auto take = [&](const QString &text) {
            const QChar letter = Mnemonic(text);
            if (letter.isNull())
                return;
            const auto [where, fresh] = taken.emplace(letter, text);
            EXPECT_TRUE(fresh) << "page " << page << ": Alt+" << QString(letter).toStdString()
                               << " is both «" << where->second.toStdString() << "» and «"
                               << text.toStdString() << "»";
        };
        for (int tab = 0; tab < pages->count(); ++tab)
            take(pages->tabText(tab));
        for (const QLabel *label : pages->currentWidget()->findChildren<QLabel *>()) {
            if (!label->isVisibleTo(&window_) || Mnemonic(label->text()).isNull())
                continue;
            EXPECT_NE(label->buddy(), nullptr)
                << "page " << page << ": «" << label->text().toStdString() << "» shows its &";
            take(label->text());
            if (label->buddy() == nullptr)
                continue;
            // A Cyrillic letter is a key of its own, as a Russian layout sends it.
            const QString letter = QString(Mnemonic(label->text())).toUpper();
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                Qt::Key(letter[0].unicode()), letter, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), label->buddy())
                << "page " << page << ": Alt and the letter of «" << label->text().toStdString()
                << "»";
        }
        for (const QAbstractButton *button :
             pages->currentWidget()->findChildren<QAbstractButton *>())
            if (button->isVisibleTo(&window_))
                take(button->text());
    }
}

} // namespace
} // namespace tonvera::trainer
