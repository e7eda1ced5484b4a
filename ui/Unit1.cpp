#include "Unit1.h"

#include "AccessibleRelations.h"
#include "AccessibleValues.h"
#include "AfterFirstPaint.h"
#include "AnnouncedLabel.h"
#include "BevelPanel.h"
#include "CodeGroups.h"
#include "EnterPressesButton.h"
#include "ErrorBox.h"
#include "FocusReturn.h"
#include "FrameCentring.h"
#include "PracticeEditor.h"
#include "ScreenFit.h"
#include "TrackBar.h"
#include "WindowFonts.h"
#include "WindowStyle.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTreeView>

namespace tonvera {

namespace {

constexpr QSize kClientSize(792, 515);
constexpr int kStatusBarHeight = 19;

template <typename Widget> Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *CreateLabel(QWidget *parent, const char *name, QPoint position, const QString &text = {})
{
    auto *label = Named(new QLabel(text, parent), name);
    label->move(position);
    label->adjustSize();
    return label;
}

void SetLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize(); // labels size themselves to their text
}

// Qt's save dialog gives a typed name the suffix of each file type chosen
// ("zzz.dkm" becomes "zzz.txt"); here a typed name stays as typed.
void KeepTypedNameOnTypeChange(QFileDialog *dialog)
{
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!types || !name)
        return;
    QObject::disconnect(types, &QComboBox::activated, dialog, nullptr);
    QObject::connect(types, &QComboBox::activated, dialog, [dialog, name](int index) {
        const QString typed = name->text();
        dialog->selectNameFilter(dialog->nameFilters().value(index));
        name->setText(typed);
    });
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kApplicationTitle);
    setFont(WindowFont(11));
    // A fixed window: minimise and close, no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    CreateComponents();
    SetAccessibleNames();
    CreateMenu();
    CreateStatusBar();
    CreateDialogs();
    SetTabOrder();
    ConnectHandlers();
    // Owned by the window; gives the focus back after every dialog.
    new FocusReturn(this);
    MainMenu1Change(); // the menu reports its creation before FormCreate
    FormCreate();

    setFixedSize(kClientSize.width(), kClientSize.height() + MainMenu1->sizeHint().height());
    // Centred, but never with the menu bar out of reach on a small screen.
    CentreFrame(this, QGuiApplication::primaryScreen()->geometry(),
                QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    WarnIfLargerThanScreen(this);
    // The empty editor and the hidden indicator show no letter yet: their
    // large bold face waits until the window is on the screen.
    AfterFirstPaint(this, [this] {
        Memo1->setFont(WindowFont(16, true));
        Label12->setFont(WindowFont(16, true));
        Label12->adjustSize();
    });
}

void TForm1::CreateComponents()
{
    auto *client = Named(new QWidget(this), "Form1Client");
    setCentralWidget(client);

    RadioGroup1 =
        Named(new QGroupBox(QStringLiteral("  Генерация текста  "), client), "RadioGroup1");
    RadioGroup1->setGeometry(8, 16, 185, 145);
    RadioGroup1->setStyle(TheWindowStyle());
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    const QString kinds[] = {QStringLiteral("Только цифры"), QStringLiteral("Только буквы"),
                             QStringLiteral("Цифры и буквы")};
    for (int kind = 0; kind < 3; ++kind) {
        auto *item = new QRadioButton(kinds[kind], RadioGroup1);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(kind));
        item->setGeometry(8, 24 + kind * 40, 170, 17);
        RadioGroup1Items->addButton(item, kind);
    }
    RadioGroup1Items->button(kDigitsOnly)->setChecked(true);
    StatusHints::SetHint(RadioGroup1, QStringLiteral("что хотим сгенерировать"));

    Panel1 = Named(new BevelPanel(client), "Panel1");
    Panel1->setGeometry(0, 262, 792, 234);
    CreatePanelComponents();

    Memo1 = Named(new PracticeEditor(client), "Memo1");
    Memo1->setGeometry(200, 8, 585, 249);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);
    Memo1->viewport()->installEventFilter(this);
    memo1Cache_ = new EditorTextCache(Memo1);

    Button2 = Named(new QPushButton(QStringLiteral("Сгенерировать"), client), "Button2");
    Button2->setGeometry(8, 184, 185, 57);
    StatusHints::SetHint(Button2, QStringLiteral("выполнить операцию генерации текса"));
    EnterPressesButton::Install(Button2);

    // Lies over the group box but belongs to the window.
    CheckBox1 = Named(new QCheckBox(QStringLiteral("En"), client), "CheckBox1");
    CheckBox1->setGeometry(136, 104, 41, 17);
    CheckBox1->setEnabled(false);
    CheckBox1->raise();
}

QSlider *TForm1::CreateTrackBar(const char *name, QRect geometry, int minimum, int maximum,
                                int start, int tickInterval, const QString &hint)
{
    auto *slider = Named(new TrackBar(Panel1), name);
    slider->setStyle(TheWindowStyle());
    slider->setGeometry(geometry);
    slider->setRange(minimum, maximum);
    slider->setValue(start);
    slider->setSingleStep(1);
    slider->setPageStep(2);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tickInterval);
    StatusHints::SetHint(slider, hint);
    return slider;
}

void TForm1::CreatePanelComponents()
{
    Label10 = CreateLabel(Panel1, "Label10", {16, 24}, QStringLiteral("Длина точки"));
    TrackBar5 = CreateTrackBar("TrackBar5", {144, 16, 129, 33}, 10, 300, 30, 10,
                               QStringLiteral("скорость передачи знаков"));
    Label9 = CreateLabel(Panel1, "Label9", {280, 24});
    Label3 = CreateLabel(Panel1, "Label3", {16, 64}, QStringLiteral("Отношение точки к тире"));
    TrackBar2 = CreateTrackBar("TrackBar2", {144, 56, 129, 33}, 3, 6, 3, 1,
                               QStringLiteral("отношение точки к тире"));
    Label4 = CreateLabel(Panel1, "Label4", {280, 64});
    Label2 = CreateLabel(Panel1, "Label2", {16, 104}, QStringLiteral("Частота сигнала"));
    TrackBar1 = CreateTrackBar("TrackBar1", {144, 96, 129, 33}, 300, 3000, 800, 100,
                               QStringLiteral("частота сигнала воспроизводимых знаков"));
    Label1 = CreateLabel(Panel1, "Label1", {280, 104});
    Label5 = CreateLabel(Panel1, "Label5", {16, 144}, QStringLiteral("Всего групп"));
    TrackBar3 = CreateTrackBar("TrackBar3", {144, 136, 129, 33}, 1, 100, 2, 10,
                               QStringLiteral("общее количество групп в тексте"));
    Label6 = CreateLabel(Panel1, "Label6", {280, 144});
    Label7 = CreateLabel(Panel1, "Label7", {16, 184}, QStringLiteral("Знаков в группе"));
    TrackBar4 = CreateTrackBar("TrackBar4", {144, 176, 129, 33}, 1, 10, 5, 1,
                               QStringLiteral("количество знаков в каждой группе"));
    Label8 = CreateLabel(Panel1, "Label8", {280, 184});
    Label11 = CreateLabel(Panel1, "Label11", {424, 24}, QStringLiteral("Частота дискретизации"));

    ComboBox1 = Named(new QComboBox(Panel1), "ComboBox1");
    ComboBox1->setGeometry(592, 16, 145, 21);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMaxVisibleItems(8);
    ComboBox1->addItems(
        {QStringLiteral("11025"), QStringLiteral("22050"), QStringLiteral("44100")});
    ComboBox1->setCurrentIndex(2);
    // Any text can be typed and nothing completes it: "2205" stays "2205".
    ComboBox1->setCompleter(nullptr);
    ControlTheBoxOnce(ComboBox1);
    ComboBox1->lineEdit()->installEventFilter(this);
    StatusHints::SetHint(ComboBox1, QStringLiteral("качество сигнала зависит от дискретизации"));

    // Screen readers announce it when a write has produced the file.
    Label12 = Named(new AnnouncedLabel(QStringLiteral("Все записано!!!"), Panel1), "Label12");
    Label12->move(513, 78);
    QPalette red = Label12->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label12->setPalette(red);
    Label12->hide();

    Button1 =
        Named(new QPushButton(QStringLiteral("Записать в файл  Test.wav"), Panel1), "Button1");
    Button1->setGeometry(480, 137, 193, 57);
    Button1->setFont(WindowFont(12, true));
    StatusHints::SetHint(
        Button1, QStringLiteral("записать содержимое окна в файл Test*. wav текущей директории"));
    EnterPressesButton::Install(Button1);

    ProgressBar1 = Named(new QProgressBar(Panel1), "ProgressBar1");
    ProgressBar1->setGeometry(2, 216, 788, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFocusPolicy(Qt::NoFocus);
    StatusHints::SetHint(ProgressBar1, QStringLiteral("ход выполнения записи файла на диск"));
}

void TForm1::SetAccessibleNames()
{
    // Each setting is named by the label beside it, which a screen reader
    // cannot tie to it by itself; the editor and the box have no such label.
    const std::pair<QWidget *, QLabel *> labelled[] = {{TrackBar5, Label10}, {TrackBar2, Label3},
                                                       {TrackBar1, Label2},  {TrackBar3, Label5},
                                                       {TrackBar4, Label7},  {ComboBox1, Label11}};
    for (const auto &[widget, label] : labelled) {
        widget->setAccessibleName(label->text());
        label->setBuddy(widget); // the label relation, through which Linux names a combo box
    }
    // On Linux the box itself is named by its value; its edit field, which
    // takes the focus, carries the label's name.
    ComboBox1->lineEdit()->setAccessibleName(Label11->text());
    Memo1->setAccessibleName(QStringLiteral("Текст для записи"));
    CheckBox1->setAccessibleName(QStringLiteral("Латинские буквы"));
    ProgressBar1->setAccessibleName(QStringLiteral("Ход записи"));
    // The blanks only place the caption on the frame line.
    RadioGroup1->setAccessibleName(RadioGroup1->title().trimmed());
}

void TForm1::CreateMenu()
{
    MainMenu1 = Named(menuBar(), "MainMenu1");
    N1 = Named(MainMenu1->addMenu(QStringLiteral("Файл")), "N1");
    N3 = Named(N1->addAction(QStringLiteral("Новый")), "N3");
    N4 = Named(N1->addAction(QStringLiteral("Открыть...")), "N4");
    N5 = Named(N1->addAction(QStringLiteral("Сохранить как...")), "N5");
    N6 = Named(N1->addSeparator(), "N6");
    N7 = Named(N1->addAction(QStringLiteral("Выход")), "N7");
    N2 = Named(MainMenu1->addMenu(QStringLiteral("Правка")), "N2");
    N9 = Named(N2->addAction(QStringLiteral("Вырезать")), "N9");
    N10 = Named(N2->addAction(QStringLiteral("Копировать")), "N10");
    N11 = Named(N2->addAction(QStringLiteral("Вставить")), "N11");
    N12 = Named(N2->addAction(QStringLiteral("Выделить все")), "N12");
    // No drop-down: choosing it runs its command at once.
    N8 = Named(MainMenu1->addAction(QStringLiteral("Справка")), "N8");
}

void TForm1::CreateStatusBar()
{
    StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(kStatusBarHeight);
    StatusBar1Panel = Named(new QLabel(StatusBar1), "StatusBar1Panel");
    StatusBar1Panel->setAlignment(Qt::AlignCenter);
    StatusBar1->addWidget(StatusBar1Panel, 1);
    setStatusBar(StatusBar1);
    new StatusHints(StatusBar1Panel); // owned by the panel
}

void TForm1::CreateDialogs()
{
    // The dialogs themselves are built when first asked for: each costs more
    // to build than the rest of the window, and the first showing of the
    // window needs neither.
    savePath_ = QStringLiteral("test1.dkm");
}

QFileDialog *TForm1::FileDialog(QFileDialog::AcceptMode mode)
{
    QFileDialog *&dialog = mode == QFileDialog::AcceptOpen ? OpenDialog1 : SaveDialog1;
    if (dialog)
        return dialog;
    const QString txt = QStringLiteral("Файлы типа *.txt (*.txt)");
    const QString dkm = QStringLiteral("Файлы типа *.dkm (*.dkm)");
    const QString all = QStringLiteral("Все файлы... (*)");
    dialog = Named(new QFileDialog(this),
                   mode == QFileDialog::AcceptOpen ? "OpenDialog1" : "SaveDialog1");
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile); // no check that the file exists
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                       QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(mode == QFileDialog::AcceptOpen ? QStringList{txt, dkm, all}
                                                           : QStringList{dkm, txt, all});
    dialog->setModal(true);
    // The size, kind and date of a file are shown whole ("Текстовый
    // документ", not "Тек…ент"); the name takes the width that is left.
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (mode == QFileDialog::AcceptSave)
        KeepTypedNameOnTypeChange(dialog);
    return dialog;
}

void TForm1::SetTabOrder()
{
    const QList<QWidget *> order = {RadioGroup1Items->button(0),
                                    RadioGroup1Items->button(1),
                                    RadioGroup1Items->button(2),
                                    TrackBar1,
                                    TrackBar2,
                                    TrackBar3,
                                    TrackBar4,
                                    TrackBar5,
                                    ComboBox1,
                                    Button1,
                                    Memo1,
                                    Button2,
                                    CheckBox1};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TForm1::ConnectHandlers()
{
    // A slider reports every movement and the end of every drag, moved or not.
    const auto onMovement = [this](QSlider *slider, void (TForm1::*handler)()) {
        connect(slider, &QSlider::valueChanged, this, Guarded(this, handler));
        connect(slider, &QSlider::sliderReleased, this, Guarded(this, handler));
    };
    onMovement(TrackBar1, &TForm1::TrackBar1Change);
    onMovement(TrackBar2, &TForm1::TrackBar2Change);
    onMovement(TrackBar3, &TForm1::TrackBar3Change);
    onMovement(TrackBar4, &TForm1::TrackBar4Change);
    onMovement(TrackBar5, &TForm1::TrackBar5Change);

    connect(RadioGroup1Items, &QButtonGroup::idClicked, this,
            Guarded(this, &TForm1::RadioGroup1Click));
    connect(ComboBox1, &QComboBox::activated, this, Guarded(this, &TForm1::ComboBox1Click));
    // Made on the buttons themselves: a screen reader would say that a button
    // controls whatever object its clicks are connected to, here the window.
    connect(Button1, &QPushButton::clicked, Button1, Guarded(this, &TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, Button2, Guarded(this, &TForm1::Button2Click));

    connect(N1, &QMenu::aboutToShow, this, Guarded(this, &TForm1::MainMenu1Change));
    connect(N2, &QMenu::aboutToShow, this, Guarded(this, &TForm1::MainMenu1Change));
    const std::pair<QAction *, void (TForm1::*)()> commands[] = {
        {N3, &TForm1::N3Click},   {N4, &TForm1::N4Click},   {N5, &TForm1::N5Click},
        {N7, &TForm1::N7Click},   {N8, &TForm1::N8Click},   {N9, &TForm1::N9Click},
        {N10, &TForm1::N10Click}, {N11, &TForm1::N11Click}, {N12, &TForm1::N12Click}};
    for (const auto &[action, handler] : commands)
        connect(action, &QAction::triggered, this, Guarded(this, handler));

    // After the slots that write the value labels, so that a screen reader
    // hears each move with the label's new text.
    const std::pair<QSlider *, QLabel *> values[] = {{TrackBar1, Label1},
                                                     {TrackBar2, Label4},
                                                     {TrackBar3, Label6},
                                                     {TrackBar4, Label8},
                                                     {TrackBar5, Label9}};
    for (const auto &[slider, label] : values)
        SpeakValueAs(slider, label);
}

void TForm1::FormCreate()
{
    SetLabelText(Label1, QStringLiteral("%1 Гц").arg(TrackBar1->value()));
    SetLabelText(Label8, QString::number(TrackBar4->value()));
    SetLabelText(Label6, QString::number(TrackBar3->value()));
    SetLabelText(Label4, QStringLiteral("1 / %1").arg(TrackBar2->value()));
    SetLabelText(Label9, QStringLiteral("%1 мСек").arg(TrackBar5->value()));
}

void TForm1::TrackBar1Change()
{
    StatusBar1Panel->setText(QStringLiteral("Частота %1 Гц").arg(TrackBar1->value()));
    SetLabelText(Label1, QStringLiteral("%1 Гц").arg(TrackBar1->value()));
    HideWrittenIndicator();
}

void TForm1::TrackBar2Change()
{
    SetLabelText(Label4, QStringLiteral("1 / %1").arg(TrackBar2->value()));
    HideWrittenIndicator();
}

void TForm1::TrackBar3Change()
{
    SetLabelText(Label6, QString::number(TrackBar3->value()));
    HideWrittenIndicator();
}

void TForm1::TrackBar4Change()
{
    SetLabelText(Label8, QString::number(TrackBar4->value()));
    HideWrittenIndicator();
}

void TForm1::TrackBar5Change()
{
    SetLabelText(Label9, QStringLiteral("%1 мСек").arg(TrackBar5->value()));
    HideWrittenIndicator();
}

void TForm1::Button2Click()
{
    RandomSource random; // reseeded from the clock at every press
    Memo1->clear();
    HideWrittenIndicator();
    const std::string text =
        BuildCodeGroups(RadioGroup1Items->checkedId(), CheckBox1->isChecked(), TrackBar3->value(),
                        TrackBar4->value(), std::ref(random));
    SetEditorBytes(*Memo1, QByteArrayView(text.data(), qsizetype(text.size())));
}

void TForm1::RadioGroup1Click()
{
    const int kind = RadioGroup1Items->checkedId();
    CheckBox1->setEnabled(kind == kLettersOnly || kind == kDigitsAndLetters);
    HideWrittenIndicator();
}

void TForm1::FormClick()
{
    HideWrittenIndicator();
}

void TForm1::MainMenu1Change()
{
    HideWrittenIndicator();
}

void TForm1::ComboBox1Click()
{
    HideWrittenIndicator();
}

void TForm1::Memo1Click()
{
    HideWrittenIndicator();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the rate's edit field chooses no list entry.
    if (watched == ComboBox1->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    if (watched == Memo1->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        Guarded(this, &TForm1::Memo1Click)();
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::IsBareWindowAt(QPoint position) const
{
    const QWidget *client = centralWidget();
    const QPoint inClient = client->mapFrom(this, position);
    return client->rect().contains(inClient) && client->childAt(inClient) == nullptr;
}

// Clicks that no control takes reach the window; only those on its bare
// background count as a click on the window.
void TForm1::mousePressEvent(QMouseEvent *event)
{
    bareWindowPressed_ =
        event->button() == Qt::LeftButton && IsBareWindowAt(event->position().toPoint());
    event->accept();
}

void TForm1::mouseReleaseEvent(QMouseEvent *event)
{
    if (std::exchange(bareWindowPressed_, false) && event->button() == Qt::LeftButton &&
        IsBareWindowAt(event->position().toPoint()))
        Guarded(this, &TForm1::FormClick)();
    event->accept();
}

} // namespace tonvera
