// What a screen reader learns of the main window, read through Qt's
// accessibility interfaces and the events the window sends them.

#include "UiSupport.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLineEdit>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace tonvera::test {
namespace {

// One event as a screen reader gets it, read at once, as readers may.
struct Heard {
    QAccessible::Event type;
    QObject *object;
    QAccessible::Role role;
    QString name;
    QString value;
};

std::vector<Heard> *heard = nullptr;

void Hear(QAccessibleEvent *event)
{
    QAccessibleInterface *accessible = event->accessibleInterface();
    if (!heard || !accessible)
        return;
    heard->push_back({event->type(), event->object(), accessible->role(),
                      accessible->text(QAccessible::Name), accessible->text(QAccessible::Value)});
}

class ScreenReaderTest : public MainWindowTest {
protected:
    ScreenReaderTest()
    {
        heard = &heard_;
        previous_ = QAccessible::installUpdateHandler(Hear);
        // As when a screen reader runs: only then does Qt send the events.
        QPlatformAccessibility *platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        EXPECT_NE(platform, nullptr);
        if (platform)
            platform->setActive(true);
    }
    ~ScreenReaderTest() override
    {
        QAccessible::installUpdateHandler(previous_);
        heard = nullptr;
    }

    std::vector<Heard> HeardOf(QObject *object, QAccessible::Event type) const
    {
        std::vector<Heard> found;
        for (const Heard &event : heard_)
            if (event.object == object && event.type == type)
                found.push_back(event);
        return found;
    }

    // Keys as a user presses them, to whatever has the keyboard: an open
    // menu, else the focused control.
    static void Press(std::initializer_list<Qt::Key> keys)
    {
        for (Qt::Key key : keys) {
            QWidget *target = QApplication::activePopupWidget();
            QTest::keyClick(target ? target : QApplication::focusWidget(), key);
        }
    }

    std::vector<Heard> heard_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_F(ScreenReaderTest, EndOfAWriteIsAnnounced)
{
    struct Case {
        const char *fault;
        std::function<void()> before;
        QByteArray text;
        bool announced;
    };
    const Case cases[] = {
        {"written file not announced", [] {}, "5", true},
        {"second write silent while the indicator stays shown", [this] { ClickWrite(); }, "5",
         true},
        {"refused write announced as written", [] {}, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        form_.Label12->hide();
        SetText(c.text);
        c.before();
        heard_.clear();
        SeenBox refusal;
        if (c.text.isEmpty())
            AcceptNextBox(refusal);
        ClickWrite();
        const auto shown = HeardOf(form_.Label12, QAccessible::ObjectShow);
        if (!c.announced) {
            EXPECT_TRUE(shown.empty());
            EXPECT_TRUE(form_.Label12->isHidden());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].role, QAccessible::Notification) << "a role readers speak on showing";
        EXPECT_EQ(shown[0].name, "Все записано!!!");
        EXPECT_TRUE(form_.Label12->isVisible());
    }
}

TEST_F(ScreenReaderTest, SlidersSpeakTheTextOfTheirValueLabels)
{
    struct Case {
        const char *fault;
        QSlider *slider;
        QLabel *label;
        Qt::Key key;
        QString atStart;
        QString moved;
    };
    const Case cases[] = {
        {"frequency without Hz", form_.TrackBar1, form_.Label1, Qt::Key_Right, "800 Гц", "801 Гц"},
        {"ratio as a bare number", form_.TrackBar2, form_.Label4, Qt::Key_Right, "1 / 3", "1 / 4"},
        {"group count", form_.TrackBar3, form_.Label6, Qt::Key_Right, "2", "3"},
        {"signs per group", form_.TrackBar4, form_.Label8, Qt::Key_Left, "5", "4"},
        {"dot length without ms", form_.TrackBar5, form_.Label9, Qt::Key_PageDown, "30 мСек",
         "32 мСек"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(c.slider);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->role(), QAccessible::Slider);
        EXPECT_EQ(slider->text(QAccessible::Value), c.atStart);
        ASSERT_NE(slider->valueInterface(), nullptr) << "the number stays readable too";
        EXPECT_EQ(slider->valueInterface()->currentValue(), c.slider->value());

        // Qt names the relation from the other side: the label is controlled,
        // and nothing else is, not the window that handles the moves.
        const auto controlled = slider->relations(QAccessible::Controlled);
        ASSERT_EQ(controlled.size(), 1) << "the slider controls its value label only";
        EXPECT_EQ(controlled.first().first->object(), c.label);

        heard_.clear();
        c.slider->setFocus();
        QTest::keyClick(c.slider, c.key);
        EXPECT_EQ(c.label->text(), c.moved);
        const auto moves = HeardOf(c.slider, QAccessible::ValueChanged);
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back().value, c.moved) << "the last report of a move has the new text";
    }
}

TEST_F(ScreenReaderTest, ProgressBarGroupAndRateFieldHaveNames)
{
    // The rate box is named by its value on Linux; its edit field, where the
    // reader's focus goes, by the label beside the box.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(form_.ComboBox1->lineEdit())->text(QAccessible::Name),
        "Частота дискретизации");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form_.ProgressBar1)->text(QAccessible::Name),
              "Ход записи");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form_.RadioGroup1)->text(QAccessible::Name),
              "Генерация текста");
    EXPECT_EQ(form_.RadioGroup1->title(), "  Генерация текста  ") << "shown as before";
    QAccessibleInterface *item =
        QAccessible::queryAccessibleInterface(form_.RadioGroup1Items->button(1));
    const auto labels = item->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), "Генерация текста");
}

// A reader says "controls X" of a control it reaches: each relation must be
// true and said once. Qt would name the receivers of a control's signals, the
// window whose handlers they run and the rate box's connections one by one.
TEST_F(ScreenReaderTest, EachControlNamesWhatItControlsOnce)
{
    for (QWidget *widget : form_.findChildren<QWidget *>()) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || widget->focusPolicy() == Qt::NoFocus)
            continue;
        SCOPED_TRACE(widget->metaObject()->className() +
                     (" " + widget->objectName()).toStdString());
        QList<QObject *> controlled;
        for (const auto &[other, relation] : accessible->relations(QAccessible::Controlled))
            controlled.append(other->object());
        EXPECT_FALSE(controlled.contains(&form_)) << "a control does not control the window";
        for (QObject *other : controlled)
            EXPECT_EQ(controlled.count(other), 1) << "named once";
        if (widget == form_.ComboBox1->lineEdit()) {
            EXPECT_LE(controlled.size(), 1);
            for (QObject *other : controlled)
                EXPECT_EQ(other, form_.ComboBox1) << "the edit field sets the rate box's value";
        }
    }
}

// Each dialog is reached from the keyboard through the menu bar, as a user
// without a mouse does, from a control in the middle of the Tab order.
TEST_F(ScreenReaderTest, FocusComesBackAfterADialog)
{
    struct Case {
        const char *fault;
        std::initializer_list<Qt::Key> keys;
        std::function<void(QWidget *)> close;
    };
    const auto escape = [](QWidget *dialog) {
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")),
                        Qt::Key_Escape);
    };
    const Case cases[] = {
        {"lost after the About window",
         {Qt::Key_Alt, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return},
         [](QWidget *about) { about->close(); }},
        {"lost after Save as cancelled",
         {Qt::Key_Alt, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
         escape},
        {"lost after Open cancelled",
         {Qt::Key_Alt, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
         escape},
    };
    SetText("5");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        form_.activateWindow();
        form_.TrackBar3->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return form_.TrackBar3->hasFocus(); }));
        bool opened = false;
        WhenModalAppears([&](QWidget *modal) {
            opened = true;
            c.close(modal);
        });
        Press(c.keys);
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened && !QApplication::activeModalWidget(); }));
        form_.activateWindow(); // as the window manager does when the dialog is gone
        EXPECT_TRUE(QTest::qWaitFor([this] { return form_.TrackBar3->hasFocus(); }))
            << "focus on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                            : QStringLiteral("nothing"))
                   .toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), form_.TrackBar4) << "Tab goes on from there";
    }
}

} // namespace
} // namespace tonvera::test
