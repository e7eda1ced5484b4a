// The window's keys as a user of the desktop it is modelled on expects
// them: Enter presses the focused button, and the sliders move as track
// bars do.

#include "UiSupport.h"

#include <QSignalSpy>

#include <algorithm>
#include <filesystem>

namespace tonvera::test {
namespace {

struct EnterCase {
    const char *fault;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QWidget *(*focus)(TForm1 &);
    bool writes;
    bool generates;
};

void PrintTo(const EnterCase &c, std::ostream *out)
{
    *out << c.fault;
}

class EnterKeyTest : public MainWindowTest, public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKeyTest, PressesOnlyTheFocusedButton)
{
    const EnterCase &c = GetParam();
    SetText("E");
    QWidget *focus = c.focus(form_);
    focus->setFocus();
    ASSERT_TRUE(focus->hasFocus());
    QTest::keyClick(focus, c.key, c.modifiers);

    EXPECT_EQ(std::filesystem::exists(dir_ / "Test.wav"), c.writes);
    EXPECT_EQ(form_.Label12->isVisible(), c.writes);
    EXPECT_EQ(form_.Memo1Text().contains("  "), c.generates) << "code groups end in two blanks";
    EXPECT_TRUE(form_.Button1->isEnabled());
}

// Which control has the focus, in the one window each test makes.
constexpr auto WriteButton = [](TForm1 &form) -> QWidget * { return form.Button1; };
constexpr auto GenerateButton = [](TForm1 &form) -> QWidget * { return form.Button2; };
constexpr auto Editor = [](TForm1 &form) -> QWidget * { return form.Memo1; };
constexpr auto Slider = [](TForm1 &form) -> QWidget * { return form.TrackBar1; };
constexpr auto RateBox = [](TForm1 &form) -> QWidget * { return form.ComboBox1; };

const EnterCase kEnterCases[] = {
    {"ReturnOnWriteButtonIgnored", Qt::Key_Return, Qt::NoModifier, WriteButton, true, false},
    {"KeypadEnterOnWriteButtonIgnored", Qt::Key_Enter, Qt::KeypadModifier, WriteButton, true,
     false},
    {"ReturnOnGenerateButtonIgnored", Qt::Key_Return, Qt::NoModifier, GenerateButton, false, true},
    {"KeypadEnterOnGenerateButtonIgnored", Qt::Key_Enter, Qt::KeypadModifier, GenerateButton, false,
     true},
    {"ReturnInEditorPressesADefaultButton", Qt::Key_Return, Qt::NoModifier, Editor, false, false},
    {"ReturnOnSliderPressesADefaultButton", Qt::Key_Return, Qt::NoModifier, Slider, false, false},
    {"ReturnInRateBoxPressesADefaultButton", Qt::Key_Return, Qt::NoModifier, RateBox, false, false},
};

INSTANTIATE_TEST_SUITE_P(Window, EnterKeyTest, testing::ValuesIn(kEnterCases),
                         [](const auto &row) { return std::string(row.param.fault); });

struct SliderKeyCase {
    const char *fault;
    Qt::Key key;
    int (*target)(const QSlider &slider, int start);
};

void PrintTo(const SliderKeyCase &c, std::ostream *out)
{
    *out << c.fault;
}

class SliderKeyTest : public MainWindowTest, public testing::WithParamInterface<SliderKeyCase> {};

// Every slider, from the middle of its range, moves one step and reports it
// once; the frequency slider's label shows where it went.
TEST_P(SliderKeyTest, MovesAsATrackBar)
{
    const SliderKeyCase &c = GetParam();
    for (QSlider *slider :
         {form_.TrackBar1, form_.TrackBar2, form_.TrackBar3, form_.TrackBar4, form_.TrackBar5}) {
        SCOPED_TRACE(slider->objectName().toStdString());
        const int start = (slider->minimum() + slider->maximum()) / 2;
        slider->setValue(start);
        form_.Label12->show();
        slider->setFocus();
        QSignalSpy changes(slider, &QSlider::valueChanged);
        QTest::keyClick(slider, c.key);
        EXPECT_EQ(slider->value(),
                  std::clamp(c.target(*slider, start), slider->minimum(), slider->maximum()));
        EXPECT_EQ(changes.size(), 1) << "one change per step";
        EXPECT_TRUE(form_.Label12->isHidden());
    }
    EXPECT_EQ(form_.Label1->text(), QStringLiteral("%1 Гц").arg(form_.TrackBar1->value()));
}

// A step is 1 and a page 2 on every slider, within its ends.
const SliderKeyCase kSliderKeyCases[] = {
    {"UpRaises", Qt::Key_Up, [](const QSlider &, int start) { return start - 1; }},
    {"LeftRaises", Qt::Key_Left, [](const QSlider &, int start) { return start - 1; }},
    {"PageUpRaises", Qt::Key_PageUp, [](const QSlider &, int start) { return start - 2; }},
    {"DownLowers", Qt::Key_Down, [](const QSlider &, int start) { return start + 1; }},
    {"RightLowers", Qt::Key_Right, [](const QSlider &, int start) { return start + 1; }},
    {"PageDownLowers", Qt::Key_PageDown, [](const QSlider &, int start) { return start + 2; }},
    {"HomeMissesTheLeftEnd", Qt::Key_Home, [](const QSlider &s, int) { return s.minimum(); }},
    {"EndMissesTheRightEnd", Qt::Key_End, [](const QSlider &s, int) { return s.maximum(); }},
};

INSTANTIATE_TEST_SUITE_P(Window, SliderKeyTest, testing::ValuesIn(kSliderKeyCases),
                         [](const auto &row) { return std::string(row.param.fault); });

// Keys as the platform delivers them: to the window, which hands them to
// the control that has its focus.
void PressOnWindow(TForm1 &form, std::initializer_list<Qt::Key> keys)
{
    for (Qt::Key key : keys)
        QTest::keyClick(form.windowHandle(), key);
}

struct WriteFocusCase {
    const char *fault;
    void (*start)(TForm1 &);  // how the user starts the write
    void (*during)(TForm1 &); // what the user does while it runs
    const char *rate;
    bool reported; // the write ends with a message box
    QWidget *(*focusAfter)(TForm1 &);
};

void PrintTo(const WriteFocusCase &c, std::ostream *out)
{
    *out << c.fault;
}

class WriteFocusTest : public MainWindowTest, public testing::WithParamInterface<WriteFocusCase> {};

// The write button is disabled while it writes. The focus stays with it, as
// on the desktop the program is modelled on, rather than going on to the
// editor, where the next Return or Space would change the practice text.
TEST_P(WriteFocusTest, StaysOnTheWriteButton)
{
    const WriteFocusCase &c = GetParam();
    const QByteArray text = "E E";
    SetText(text);
    form_.ComboBox1->setEditText(c.rate);
    form_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
    QObject::connect(form_.ProgressBar1, &QProgressBar::valueChanged, &form_,
                     [this, during = c.during](int position) {
                         if (position == 2)
                             during(form_);
                     });
    SeenBox box;
    if (c.reported)
        AcceptNextBox(box);
    c.start(form_);
    EXPECT_EQ(box.seen, c.reported);
    form_.ProgressBar1->disconnect(&form_);
    EXPECT_TRUE(form_.Button1->isEnabled());
    form_.activateWindow(); // as the window manager does when a box is gone
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == c.focusAfter(form_); }))
        << "focus on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                        : QStringLiteral("nothing"))
               .toStdString();
    if (c.reported || c.focusAfter(form_) != form_.Button1)
        return;
    PressOnWindow(form_, {Qt::Key_Return, Qt::Key_Space});
    EXPECT_EQ(form_.Memo1Text(), text) << "keys after the write";
}

constexpr auto ReturnOnWriteButton = [](TForm1 &form) {
    form.Button1->setFocus();
    PressOnWindow(form, {Qt::Key_Return});
};
constexpr auto SpaceOnWriteButton = [](TForm1 &form) {
    form.Button1->setFocus();
    PressOnWindow(form, {Qt::Key_Space});
};
constexpr auto ClickOnWriteButton = [](TForm1 &form) {
    QTest::mouseClick(form.Button1, Qt::LeftButton);
};
constexpr auto Nothing = [](TForm1 &) {};
constexpr auto ReturnAndSpace = [](TForm1 &form) {
    PressOnWindow(form, {Qt::Key_Return, Qt::Key_Space});
};
constexpr auto ClickInTheEditor = [](TForm1 &form) {
    QTest::mouseClick(form.Memo1->viewport(), Qt::LeftButton);
};

const WriteFocusCase kWriteFocusCases[] = {
    {"ReturnWriteHandsFocusToEditor", ReturnOnWriteButton, Nothing, "44100", false, WriteButton},
    {"SpaceWriteHandsFocusToEditor", SpaceOnWriteButton, Nothing, "44100", false, WriteButton},
    {"ClickWriteHandsFocusToEditor", ClickOnWriteButton, Nothing, "44100", false, WriteButton},
    {"KeysDuringWriteReachEditor", ReturnOnWriteButton, ReturnAndSpace, "44100", false,
     WriteButton},
    {"RefusedRateLeavesFocusInEditor", ReturnOnWriteButton, Nothing, "48000", true, WriteButton},
    {"UnreadableRateLeavesFocusInEditor", ReturnOnWriteButton, Nothing, "abc", true, WriteButton},
    {"ClickInEditorDuringWriteIsOverridden", ReturnOnWriteButton, ClickInTheEditor, "44100", false,
     Editor},
};

INSTANTIATE_TEST_SUITE_P(Window, WriteFocusTest, testing::ValuesIn(kWriteFocusCases),
                         [](const auto &row) { return std::string(row.param.fault); });

TEST_F(MainWindowTest, EnterInTheEditorIsALineBreak)
{
    SetText("E");
    form_.Memo1->setFocus();
    form_.Memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(form_.Memo1, Qt::Key_Return);
    QTest::keyClick(form_.Memo1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form_.Memo1Text(), "E\r\n\r\n");
}

} // namespace
} // namespace tonvera::test
