#include "UiSupport.h"

#include <QAccessible>

#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QThread>
#include <QThreadPool>

namespace tonvera::test {
namespace {

TEST_F(MainWindowTest, StartsAsDesigned)
{
    EXPECT_EQ(form_.windowTitle(), "Tonvera");
    EXPECT_EQ(form_.centralWidget()->size() + QSize(0, form_.StatusBar1->height()),
              QSize(792, 515));
    EXPECT_EQ(form_.minimumSize(), form_.maximumSize()) << "not resizable";
    EXPECT_FALSE(form_.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form_.Memo1->geometry(), QRect(200, 8, 585, 249));
    EXPECT_EQ(form_.Panel1->geometry(), QRect(0, 262, 792, 234));
    EXPECT_EQ(form_.Button1->geometry(), QRect(480, 137, 193, 57));

    EXPECT_EQ(form_.Label9->text(), "30 мСек");
    EXPECT_EQ(form_.Label4->text(), "1 / 3");
    EXPECT_EQ(form_.Label1->text(), "800 Гц");
    EXPECT_EQ(form_.Label6->text(), "2");
    EXPECT_EQ(form_.Label8->text(), "5");
    EXPECT_EQ(form_.StatusBar1Panel->text(), "");
    EXPECT_TRUE(form_.Label12->isHidden());
    EXPECT_FALSE(form_.CheckBox1->isEnabled());
    EXPECT_FALSE(form_.CheckBox1->isChecked());
    EXPECT_EQ(form_.ComboBox1->currentText(), "44100");
    EXPECT_EQ(form_.RadioGroup1Items->checkedId(), 0);
    EXPECT_TRUE(form_.Memo1Text().isEmpty());
    EXPECT_TRUE(form_.Button1->isEnabled());
    EXPECT_EQ(form_.ProgressBar1->value(), 0);
    EXPECT_EQ(form_.ProgressBar1->maximum(), 100);
    for (QWidget *widget : form_.findChildren<QWidget *>()) {
        if (widget->window() == &form_) {
            EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowTest, TabMovesThroughThePanelThenEditorGenerateAndCheckBox)
{
    const auto expectOrder = [](const QList<QWidget *> &order) {
        order.first()->setFocus();
        for (QWidget *expected : order) {
            EXPECT_EQ(QApplication::focusWidget(), expected)
                << expected->objectName().toStdString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    };
    // The radio group takes the focus on its chosen item only; the disabled
    // check box is passed over.
    expectOrder({form_.RadioGroup1Items->button(0), form_.TrackBar1, form_.TrackBar2,
                 form_.TrackBar3, form_.TrackBar4, form_.TrackBar5, form_.ComboBox1, form_.Button1,
                 form_.Memo1, form_.Button2, form_.RadioGroup1Items->button(0)});
    form_.CheckBox1->setEnabled(true);
    expectOrder({form_.Button2, form_.CheckBox1, form_.RadioGroup1Items->button(0)});
}

TEST_F(MainWindowTest, SlidersStopAtTheirEndsAndLabelsFollow)
{
    struct Case {
        QSlider *slider;
        QLabel *label;
        int minimum, maximum;
        QString format;
    };
    const Case cases[] = {
        {form_.TrackBar1, form_.Label1, 300, 3000, "%1 Гц"},
        {form_.TrackBar2, form_.Label4, 3, 6, "1 / %1"},
        {form_.TrackBar3, form_.Label6, 1, 100, "%1"},
        {form_.TrackBar4, form_.Label8, 1, 10, "%1"},
        {form_.TrackBar5, form_.Label9, 10, 300, "%1 мСек"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slider->objectName().toStdString());
        c.slider->setFocus();
        QTest::keyClick(c.slider, Qt::Key_Home);
        QTest::keyClick(c.slider, Qt::Key_Left);
        EXPECT_EQ(c.slider->value(), c.minimum);
        EXPECT_EQ(c.label->text(), c.format.arg(c.minimum));
        QTest::keyClick(c.slider, Qt::Key_Right);
        EXPECT_EQ(c.label->text(), c.format.arg(c.minimum + 1));
        QTest::keyClick(c.slider, Qt::Key_PageDown);
        EXPECT_EQ(c.slider->value(), std::min(c.minimum + 3, c.maximum)) << "page step 2";
        QTest::keyClick(c.slider, Qt::Key_End);
        QTest::keyClick(c.slider, Qt::Key_Right);
        EXPECT_EQ(c.slider->value(), c.maximum);
        EXPECT_EQ(c.label->text(), c.format.arg(c.maximum));
    }
    EXPECT_EQ(form_.StatusBar1Panel->text(), "Частота 3000 Гц");
}

QPoint CentreOf(QWidget *widget)
{
    return widget->rect().center();
}

void PointAt(QWidget *widget, QPoint position)
{
    QTest::mouseMove(widget, position);
    QApplication::processEvents();
}

TEST_F(MainWindowTest, StatusBarShowsTheHintUnderThePointer)
{
    PointAt(form_.TrackBar2, CentreOf(form_.TrackBar2));
    EXPECT_EQ(form_.StatusBar1Panel->text(), "отношение точки к тире");
    PointAt(form_.Memo1, CentreOf(form_.Memo1));
    EXPECT_EQ(form_.StatusBar1Panel->text(), "");
    PointAt(form_.RadioGroup1Items->button(2), {5, 5});
    EXPECT_EQ(form_.StatusBar1Panel->text(), "что хотим сгенерировать") << "the group's hint";
    PointAt(form_.CheckBox1, {5, 5});
    EXPECT_EQ(form_.StatusBar1Panel->text(), "") << "the check box has no hint";
    PointAt(form_.Button1, CentreOf(form_.Button1));
    EXPECT_EQ(form_.StatusBar1Panel->text(),
              "записать содержимое окна в файл Test*. wav текущей директории");

    // The frequency stays while the pointer rests on its own slider.
    PointAt(form_.TrackBar1, CentreOf(form_.TrackBar1));
    form_.TrackBar1->setFocus();
    QTest::keyClick(form_.TrackBar1, Qt::Key_Right);
    EXPECT_EQ(form_.StatusBar1Panel->text(), "Частота 801 Гц");
    PointAt(form_.TrackBar1, CentreOf(form_.TrackBar1) + QPoint(3, 0));
    EXPECT_EQ(form_.StatusBar1Panel->text(), "Частота 801 Гц");
    PointAt(form_.Memo1, CentreOf(form_.Memo1));
    EXPECT_EQ(form_.StatusBar1Panel->text(), "");

    PointAt(form_.Button2, CentreOf(form_.Button2));
    EXPECT_EQ(form_.StatusBar1Panel->text(), "выполнить операцию генерации текса");
    PointAt(&form_, {-40, -40});
    EXPECT_EQ(form_.StatusBar1Panel->text(), "") << "outside the window";
}

TEST_F(MainWindowTest, GenerateFillsTheEditorWithCodeGroups)
{
    SetText("typed text");
    QTest::mouseClick(form_.Button2, Qt::LeftButton);
    EXPECT_TRUE(QString::fromLatin1(form_.Memo1Text())
                    .contains(QRegularExpression("^[0-9]{5}  [0-9]{5}  $")))
        << form_.Memo1Text().toStdString();

    QTest::mouseClick(form_.RadioGroup1Items->button(2), Qt::LeftButton);
    EXPECT_TRUE(form_.CheckBox1->isEnabled());
    QTest::mouseClick(form_.CheckBox1, Qt::LeftButton);
    form_.TrackBar3->setValue(100);
    form_.TrackBar4->setValue(10);
    QTest::mouseClick(form_.Button2, Qt::LeftButton);
    const QByteArray latinMix = form_.Memo1Text();
    EXPECT_EQ(latinMix.size(), 1200);
    EXPECT_TRUE(
        QString::fromLatin1(latinMix).contains(QRegularExpression("^([A-Z0-9]{10}  ){100}$")));

    QTest::mouseClick(form_.RadioGroup1Items->button(0), Qt::LeftButton);
    EXPECT_FALSE(form_.CheckBox1->isEnabled());
    EXPECT_TRUE(form_.CheckBox1->isChecked()) << "the tick stays";
    QTest::mouseClick(form_.Button2, Qt::LeftButton);
    EXPECT_TRUE(QString::fromLatin1(form_.Memo1Text())
                    .contains(QRegularExpression("^([0-9]{10}  ){100}$")));

    QTest::mouseClick(form_.RadioGroup1Items->button(1), Qt::LeftButton);
    EXPECT_TRUE(form_.CheckBox1->isEnabled());
    QTest::mouseClick(form_.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(form_.Button2, Qt::LeftButton);
    const QByteArray cyrillic = form_.Memo1Text();
    EXPECT_EQ(cyrillic.size(), 1200);
    for (const char c : cyrillic) {
        const auto code = static_cast<unsigned char>(c);
        ASSERT_TRUE(c == ' ' || (code >= 0xC0 && code <= 0xDF && code != 0xDA)) << int(code);
    }
}

QRect ThumbRect(QSlider *slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    option.subControls = QStyle::SC_SliderHandle;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                           slider);
}

QPoint ThumbCentre(QSlider *slider)
{
    return ThumbRect(slider).center();
}

TEST_F(MainWindowTest, ScreenReadersGetNamesAndHints)
{
    struct Case {
        QWidget *widget;
        QString name;
        QString description;
        QLabel *label;
    };
    const Case cases[] = {
        {form_.TrackBar5, "Длина точки", "скорость передачи знаков", form_.Label10},
        {form_.TrackBar2, "Отношение точки к тире", "отношение точки к тире", form_.Label3},
        {form_.TrackBar1, "Частота сигнала", "частота сигнала воспроизводимых знаков",
         form_.Label2},
        {form_.TrackBar3, "Всего групп", "общее количество групп в тексте", form_.Label5},
        {form_.TrackBar4, "Знаков в группе", "количество знаков в каждой группе", form_.Label7},
        // On Linux an editable combo box is named by its label relation; its
        // name is its value.
        {form_.ComboBox1, "", "качество сигнала зависит от дискретизации", form_.Label11},
        {form_.Memo1, "Текст для записи", "", nullptr},
        {form_.CheckBox1, "Латинские буквы", "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(accessible, nullptr);
        if (!c.name.isEmpty()) {
            EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
        }
        EXPECT_EQ(accessible->text(QAccessible::Description), c.description);
        if (c.label) {
            const auto relations = accessible->relations(QAccessible::Label);
            ASSERT_EQ(relations.size(), 1);
            EXPECT_EQ(relations.first().first->object(), c.label);
        }
    }
}

TEST_F(MainWindowTest, WindowsShowTheProgramsIcon)
{
    // Set once the window has been drawn.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }));
    for (QWidget *window : {static_cast<QWidget *>(&form_), static_cast<QWidget *>(&about_)}) {
        const QImage icon = window->windowIcon().pixmap(32, 32).toImage();
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.pixelColor(16, 16).alpha(), 255) << "drawn, not Qt's empty icon";
        EXPECT_EQ(icon.pixelColor(16, 16), QColor(0x1f, 0x4e, 0x79)) << "its background colour";
    }
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.tonvera.Tonvera");
}

// The first drawing is done with one helper thread; the drawings after it
// have as many as Qt would give them.
TEST_F(MainWindowTest, LaterDrawingsHaveTheWholeThreadPool)
{
    EXPECT_TRUE(QTest::qWaitFor([] {
        return QThreadPool::globalInstance()->maxThreadCount() == QThread::idealThreadCount();
    }));
}

// The editor's and the indicator's large bold letters, given once the
// window has been drawn; the indicator red and sized to its text.
TEST_F(MainWindowTest, EditorAndIndicatorGetTheirLargeBoldFace)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_.Memo1->font().pixelSize() == 16; }));
    for (QWidget *widget :
         {static_cast<QWidget *>(form_.Memo1), static_cast<QWidget *>(form_.Label12)}) {
        EXPECT_EQ(widget->font().pixelSize(), 16);
        EXPECT_TRUE(widget->font().bold());
    }
    EXPECT_EQ(form_.Label12->size(), form_.Label12->sizeHint());
    EXPECT_EQ(form_.Label12->palette().color(QPalette::WindowText), QColor(Qt::red));
    SetText("E");
    ClickWrite();
    EXPECT_EQ(form_.Label12->geometry(), QRect(QPoint(513, 78), form_.Label12->sizeHint()));
}

// Nothing checks or completes the rate as it is typed; the write reads it.
TEST_F(MainWindowTest, RateBoxTakesTextAsTyped)
{
    for (const char *typed : {"2", "2205", "4410", "1"}) {
        SCOPED_TRACE(typed);
        form_.ComboBox1->setEditText("");
        form_.ComboBox1->setFocus();
        QTest::keyClicks(form_.ComboBox1, typed);
        EXPECT_EQ(form_.ComboBox1->currentText(), typed);
    }
}

// Run a second time at twice the scale, where the window is larger than
// the screen: its menu bar must stay within reach.
TEST_F(MainWindowTest, StaysOnScreen)
{
    const QRect available = form_.screen()->availableGeometry();
    EXPECT_GE(form_.geometry().left(), available.left());
    EXPECT_GE(form_.geometry().top(), available.top());
}

// Every click in the channel beside the thumb pages towards the click, even
// one that lands closer than a value's width to the thumb.
TEST_F(MainWindowTest, ClickInTheChannelPagesTowardsIt)
{
    QSlider *slider = form_.TrackBar2; // 3 to 6, a page of 2
    EXPECT_EQ(ThumbRect(slider).width(), 20) << "thumbs are 20 pixels long";
    const auto clickBeside = [slider](int side) {
        const QRect thumb = ThumbRect(slider);
        const int x = side > 0 ? thumb.right() + 3 : thumb.left() - 3;
        QTest::mouseClick(slider, Qt::LeftButton, {}, {x, thumb.center().y()});
        return slider->value();
    };
    EXPECT_EQ(clickBeside(+1), 5);
    EXPECT_EQ(clickBeside(+1), 6);
    EXPECT_EQ(clickBeside(-1), 4);
    form_.Label12->show();
    EXPECT_EQ(clickBeside(-1), 3);
    EXPECT_TRUE(form_.Label12->isHidden()) << "a page step is a movement";
}

TEST_F(MainWindowTest, PanelBevelsAndGroupCaptionOnItsFrame)
{
    const QImage panel = form_.Panel1->grab().toImage();
    const QPalette palette = form_.Panel1->palette();
    const int y = panel.height() / 2, right = panel.width() - 1;
    const QRgb light = palette.light().color().rgb(), dark = palette.dark().color().rgb();
    EXPECT_EQ(panel.pixel(0, y), light) << "outer bevel raised";
    EXPECT_EQ(panel.pixel(right, y), dark);
    EXPECT_EQ(panel.pixel(1, y), dark) << "inner bevel lowered";
    EXPECT_EQ(panel.pixel(right - 1, y), light);

    // Right of the caption, the frame's top line runs at the caption's height.
    const QImage group = form_.RadioGroup1->grab().toImage();
    const QRgb background = group.pixel(group.width() / 2, group.height() / 2);
    const int x = group.width() - 20;
    int line = 0;
    while (line < group.height() && group.pixel(x, line) == background)
        ++line;
    EXPECT_LT(line, QFontMetrics(form_.RadioGroup1->font()).height());
}

// Every action that hides the written indicator, and a sample of those
// that must leave it shown.
TEST_F(MainWindowTest, WrittenIndicatorRule)
{
    struct Case {
        const char *action;
        std::function<void()> run;
        bool hides;
    };
    const auto key = [](QWidget *widget, Qt::Key k) {
        widget->setFocus();
        QTest::keyClick(widget, k);
    };
    const auto openMenu = [this](QMenu *menu) {
        QTest::mouseClick(form_.MainMenu1, Qt::LeftButton, {},
                          form_.MainMenu1->actionGeometry(menu->menuAction()).center());
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        menu->close();
    };
    const Case cases[] = {
        {"TrackBar1 moved", [&] { key(form_.TrackBar1, Qt::Key_Right); }, true},
        {"TrackBar2 moved", [&] { key(form_.TrackBar2, Qt::Key_Right); }, true},
        {"TrackBar3 moved", [&] { key(form_.TrackBar3, Qt::Key_Right); }, true},
        {"TrackBar4 moved", [&] { key(form_.TrackBar4, Qt::Key_Left); }, true},
        {"TrackBar5 moved", [&] { key(form_.TrackBar5, Qt::Key_PageUp); }, true},
        {"click on a thumb without moving it",
         [&] {
             QTest::mouseClick(form_.TrackBar2, Qt::LeftButton, {}, ThumbCentre(form_.TrackBar2));
         },
         true},
        {"list entry chosen in ComboBox1", [&] { key(form_.ComboBox1, Qt::Key_Up); }, true},
        {"click in the editor", [&] { QTest::mouseClick(form_.Memo1->viewport(), Qt::LeftButton); },
         true},
        {"click on the bare window",
         [&] {
             QTest::mouseClick(form_.centralWidget(), Qt::LeftButton, {}, {196, 100});
         },
         true},
        {"Файл opened", [&] { openMenu(form_.N1); }, true},
        {"Правка opened", [&] { openMenu(form_.N2); }, true},
        {"kind picked",
         [&] { QTest::mouseClick(form_.RadioGroup1Items->button(1), Qt::LeftButton); }, true},
        {"generate", [&] { QTest::mouseClick(form_.Button2, Qt::LeftButton); }, true},
        {"typing in the editor", [&] { QTest::keyClicks(form_.Memo1, "abc"); }, false},
        {"deleting in the editor", [&] { key(form_.Memo1, Qt::Key_Backspace); }, false},
        {"typing in ComboBox1", [&] { QTest::keyClicks(form_.ComboBox1, "0"); }, false},
        {"Enter on a list entry's text typed in ComboBox1",
         [&] {
             form_.ComboBox1->setEditText("22050");
             key(form_.ComboBox1, Qt::Key_Return);
         },
         false},
        {"ticking CheckBox1",
         [&] {
             form_.CheckBox1->setEnabled(true);
             QTest::mouseClick(form_.CheckBox1, Qt::LeftButton);
         },
         false},
        {"click on Panel1",
         [&] {
             QTest::mouseClick(form_.Panel1, Qt::LeftButton, {}, {400, 120});
         },
         false},
        {"click on a label", [&] { QTest::mouseClick(form_.Label3, Qt::LeftButton); }, false},
        {"Select all", [&] { form_.N12->trigger(); }, false},
        {"Copy", [&] { form_.N10->trigger(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        form_.Label12->show();
        c.run();
        EXPECT_EQ(form_.Label12->isHidden(), c.hides);
    }
}

} // namespace
} // namespace tonvera::test
