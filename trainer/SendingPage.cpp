#include "SendingPage.h"

#include "KeyPosition.h"
#include "KeyedListener.h"
#include "MarkedCopy.h"
#include "MorseListener.h"
#include "Texts.h"

#include "CopyCheck.h"
#include "CopyReport.h"
#include "CourseLesson.h"
#include "DecodeReport.h"
#include "KochOrder.h"
#include "LessonRecord.h"
#include "SendingAdvice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include <exception>

namespace tonvera::trainer {

namespace {

// The Koch level of the course's next lesson, as the course page announces
// it: a learner sends the signs they are learning to copy.
std::optional<int> CourseLevel()
{
    try {
        const CourseSettings course = CourseSettingsOf(ReadSettings());
        const std::string_view order =
            KochOrderFor(course.sound.signs, course.latin ? Script::Latin : Script::Cyrillic);
        const LearnerRecord record =
            ReadLearnerRecord(DefaultHistoryPath(), [](const std::string &) {});
        return CourseLesson(order, record.course, course.courseWpm).koch;
    } catch (const std::exception &) {
        return std::nullopt; // the course page says what is wrong
    }
}

// The key's X keysym, as send's settings name the keys; without the
// platform's own (a synthesised event), the key as Qt names it, Ctrl the
// left one.
keyinput::Keysym KeysymOf(const QKeyEvent &key)
{
    if (key.nativeVirtualKey() != 0)
        return keyinput::Keysym(key.nativeVirtualKey());
    switch (key.key()) {
    case Qt::Key_Control:
        return 0xffe3;
    case Qt::Key_Shift:
        return 0xffe1;
    case Qt::Key_Alt:
        return 0xffe9;
    default:
        if (key.key() >= 0x20 && key.key() <= 0x7e)
            return QChar(key.key()).toLower().unicode();
        return 0;
    }
}

} // namespace

SendingPage::SendingPage(QWidget *parent)
    : QWidget(parent), listener_(new MorseListener(this)), keyed_(new KeyedListener(this)),
      kind_(new QComboBox(this)), koch_(new QSpinBox(this)), groups_(new QSpinBox(this)),
      ownText_(new QLineEdit(this)), newText_(new QPushButton(Tr("New text"), this)),
      toSend_(new QLabel(this)), input_(new QComboBox(this)), recording_(new QLineEdit(this)),
      keyName_(new QLineEdit(this)),
      echo_(new QCheckBox(Tr("Echo: hear each word and key it back"), this)),
      start_(new QPushButton(Tr("Start sending"), this)), done_(new QPushButton(Tr("Done"), this)),
      status_(new QLabel(this)), copy_(new QPlainTextEdit(this)), result_(new QTextBrowser(this))
{
    // The names the tests and a screen reader's scripts find them by.
    kind_->setObjectName(QStringLiteral("sendKind"));
    koch_->setObjectName(QStringLiteral("sendKoch"));
    ownText_->setObjectName(QStringLiteral("ownText"));
    newText_->setObjectName(QStringLiteral("newSendText"));
    toSend_->setObjectName(QStringLiteral("toSend"));
    input_->setObjectName(QStringLiteral("sendInput"));
    recording_->setObjectName(QStringLiteral("sendRecording"));
    keyName_->setObjectName(QStringLiteral("sendKey"));
    echo_->setObjectName(QStringLiteral("sendEcho"));
    start_->setObjectName(QStringLiteral("startSending"));
    done_->setObjectName(QStringLiteral("endSending"));
    status_->setObjectName(QStringLiteral("sendStatus"));
    copy_->setObjectName(QStringLiteral("sentCopy"));
    result_->setObjectName(QStringLiteral("sendResult"));

    kind_->addItems({Tr("Koch code groups"), Tr("Callsigns"), Tr("Your own text")});
    koch_->setRange(2, 60);
    koch_->setValue(2);
    groups_->setRange(1, 100);
    groups_->setValue(5);
    input_->addItems({Tr("The sound input (a practice oscillator into the microphone)"),
                      Tr("A recording (a sound file)"),
                      Tr("The keyboard or a key adapter (Ctrl, [ and ] as paddles, Space)"),
                      Tr("A key on a serial port or MIDI")});
    recording_->setPlaceholderText(Tr("A sound file: WAV, FLAC, Ogg or MP3"));
    recording_->setAccessibleName(Tr("Sound file"));
    keyName_->setPlaceholderText(Tr("serial:/dev/ttyUSB0, midi or midi:NAME"));
    keyName_->setAccessibleName(Tr("Key"));
    toSend_->setWordWrap(true);
    toSend_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    QFont large = toSend_->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    toSend_->setFont(large);
    status_->setWordWrap(true);
    copy_->setReadOnly(true);
    copy_->setAccessibleName(Tr("Your sending as read"));
    result_->setAccessibleName(Tr("The checked sending"));
    start_->setToolTip(Tr("Ctrl+Return"));
    done_->setToolTip(Tr("Esc"));

    auto *form = new QFormLayout;
    form->addRow(Tr("Send:"), kind_);
    form->addRow(Tr("Koch level:"), koch_);
    form->addRow(Tr("Groups:"), groups_);
    form->addRow(Tr("Text:"), ownText_);
    form->addRow(Tr("Keyed into:"), input_);
    form->addRow(Tr("Recording:"), recording_);
    form->addRow(Tr("Key:"), keyName_);
    form->addRow(QString(), echo_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(newText_);
    buttons->addWidget(start_);
    buttons->addWidget(done_);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(toSend_);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    layout->addWidget(copy_, 1);
    layout->addWidget(result_, 2);
    // Tab goes down the form and on to the buttons, as the page reads.
    QWidget *order[] = {kind_,    koch_, groups_,  ownText_, input_, recording_,
                        keyName_, echo_, newText_, start_,   done_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    const auto chosen = [this] {
        EnableChoices(true);
        settings_.reset(); // a new text for the new choice
    };
    connect(kind_, &QComboBox::currentIndexChanged, this, chosen);
    connect(input_, &QComboBox::currentIndexChanged, this, chosen);
    connect(input_, &QComboBox::currentIndexChanged, this, [this] {
        if (ChosenInput() == Input::Key)
            ShowRememberedKey();
    });
    connect(koch_, &QSpinBox::valueChanged, this, [this, chosen] {
        kochChosen_ = true;
        chosen();
    });
    connect(groups_, &QSpinBox::valueChanged, this, chosen);
    connect(echo_, &QCheckBox::toggled, this, &SendingPage::ShowText);
    connect(ownText_, &QLineEdit::textEdited, this, chosen);
    connect(newText_, &QPushButton::clicked, this, &SendingPage::MakeText);
    connect(start_, &QPushButton::clicked, this, &SendingPage::StartSending);
    connect(done_, &QPushButton::clicked, this, &SendingPage::StopSending);
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(keys, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
                &QShortcut::activated, this, &SendingPage::StartSending);
    connect(new QShortcut(Qt::Key_Escape, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, this, &SendingPage::StopSending);
    const auto read = [this](const QByteArray &piece) {
        copy_->moveCursor(QTextCursor::End);
        copy_->insertPlainText(FromWindows1251(std::string_view(piece.data(), piece.size())));
    };
    connect(listener_, &MorseListener::read, this, read);
    connect(listener_, &MorseListener::finished, this, &SendingPage::Judge);
    connect(listener_, &MorseListener::failed, this, &SendingPage::Failed);
    connect(keyed_, &KeyedListener::read, this, read);
    connect(keyed_, &KeyedListener::finished, this, &SendingPage::Judge);
    connect(keyed_, &KeyedListener::failed, this, &SendingPage::Failed);
    connect(keyed_, &KeyedListener::answered, this, [this](const QByteArray &item, bool right) {
        copy_->moveCursor(QTextCursor::End);
        copy_->insertPlainText(
            right
                ? Tr(" - right\n")
                : Tr(" - wrong, it was {1}\n",
                     {FromWindows1251(std::string_view(item.data(), item.size())).toStdString()}));
    });
    connect(keyed_, &KeyedListener::echoed, this, &SendingPage::JudgeEcho);
    connect(keyed_, &KeyedListener::unheard, this, [this](const QString &why) {
        ShowProblem(Tr("No sidetone: {1}; the keying is read all the same", {why.toStdString()}));
    });
    chosen();
    SetSending(false);
}

void SendingPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ShowRememberedKey();
    if (koch_->isEnabled() && !kochChosen_ && !Listening())
        if (const std::optional<int> level = CourseLevel(); level && *level != koch_->value()) {
            koch_->setValue(*level);
            kochChosen_ = false; // still the course's, not the learner's
        }
    // A settings line spoilt or mended since the text was made is said now,
    // not first when the sending starts.
    if (!Listening()) {
        bool readable = true;
        try {
            SendingSettingsOf(ReadSettings(), Choice());
        } catch (const std::exception &) {
            readable = false;
        }
        if (!readable || !settings_)
            MakeText();
    }
}

void SendingPage::ShowText()
{
    if (!settings_)
        return;
    // The echo's words are heard, not read: each is shown once keyed back.
    toSend_->setText(KeyedInput() && echo_->isChecked() && !revealed_
                         ? Tr("Listen...")
                         : FromWindows1251(settings_->text));
}

void SendingPage::ShowRememberedKey()
{
    if (keyShown_ && !keyName_->text().isEmpty())
        return;
    try {
        const SendingSettings remembered = SendingSettingsOf(ReadSettings(), Choice());
        if (keyName_->text().isEmpty())
            keyName_->setText(QString::fromLocal8Bit(remembered.key));
        if (!keyShown_)
            echo_->setChecked(remembered.echo);
        keyShown_ = true;
    } catch (const std::exception &) {
        // Said when a text is made from them.
    }
}

SendingPage::Input SendingPage::ChosenInput() const
{
    return Input(input_->currentIndex());
}

SendingChoice SendingPage::Choice() const
{
    SendingChoice choice;
    choice.kind = SendingChoice::Kind(kind_->currentIndex());
    choice.koch = koch_->value();
    choice.groups = groups_->value();
    choice.text = ownText_->text().toStdString();
    return choice;
}

void SendingPage::MakeText()
{
    if (Choice().kind == SendingChoice::Kind::Text && ownText_->text().trimmed().isEmpty()) {
        settings_.reset();
        toSend_->clear();
        ShowProblem(Tr("Type the text you will send."));
        ownText_->setFocus();
        return;
    }
    try {
        settings_ = SendingSettingsOf(ReadSettings(), Choice());
        revealed_ = false;
        ShowText();
        status_->setText(Tr("Key it when you are ready: Ctrl+Return starts."));
        status_->setAccessibleDescription({});
    } catch (const std::exception &error) {
        settings_.reset();
        toSend_->clear();
        ShowProblem(FromLocal(error.what()));
    }
}

bool SendingPage::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        !keyed_->Listening() || !settings_)
        return QWidget::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<const QKeyEvent *>(event);
    std::optional<keyer::Contact> contact = keyinput::ContactOfKey(settings_->keys, KeysymOf(*key));
    if (!contact) // a key of another layout, by its place in the US one
        if (const std::optional<keyinput::Keysym> us = UsLayoutKeysym(key->nativeScanCode()))
            contact = keyinput::ContactOfKey(settings_->keys, *us);
    if (!contact)
        return QWidget::eventFilter(watched, event);
    if (!key->isAutoRepeat())
        keyed_->Key(*contact, event->type() == QEvent::KeyPress, std::int64_t(key->timestamp()));
    return true;
}

bool SendingPage::Listening() const
{
    return listener_->Listening() || keyed_->Listening();
}

bool SendingPage::KeyedInput() const
{
    return ChosenInput() == Input::Keyboard || ChosenInput() == Input::Key;
}

std::unique_ptr<keyinput::KeySource> SendingPage::OpenKey()
{
    const QString named = keyName_->text().trimmed();
    if (named.isEmpty()) {
        ShowProblem(Tr("Name the key: serial:/dev/ttyUSB0, midi or midi:NAME."));
        keyName_->setFocus();
        return nullptr;
    }
    const std::string name = named.toLocal8Bit().toStdString();
    std::unique_ptr<keyinput::KeySource> key;
    try {
        key = keyinput::OpenKeySource(name);
    } catch (const keyinput::KeyInputError &error) {
        ShowProblem(FromLocal(error.what()));
    } catch (const std::invalid_argument &) {
        ShowProblem(Tr("The key {1} is neither serial:PORT nor midi[:PORT]", {name}));
    }
    if (!key) {
        keyName_->setFocus();
        return nullptr;
    }
    // The next session opens it again, in the window as in the terminal.
    // Keyed all the same when it cannot be remembered, and the learner told.
    keyNotKept_.clear();
    if (name != settings_->key)
        try {
            SetSendSetting("key", name);
            settings_->key = name;
        } catch (const std::exception &error) {
            keyNotKept_ = Tr("The key is not remembered for next time: {1}",
                             {FromLocal(error.what()).toStdString()});
        }
    return key;
}

void SendingPage::StopSending()
{
    listener_->Stop();
    keyed_->Stop();
}

void SendingPage::StartSending()
{
    if (Listening())
        return;
    if (!settings_)
        MakeText();
    if (!settings_)
        return;
    if (ChosenInput() == Input::Recording && recording_->text().isEmpty()) {
        ShowProblem(Tr("Name the sound file of the recording to judge."));
        recording_->setFocus();
        return;
    }
    std::unique_ptr<keyinput::KeySource> key;
    if (ChosenInput() == Input::Key && !(key = OpenKey()))
        return;
    try {
        // Opened before the keying: a history that cannot be kept stops the
        // session before the learner has keyed anything.
        history_.emplace(DefaultHistoryPath(), HistoryAccess::Write);
    } catch (const std::exception &error) {
        ShowProblem(FromLocal(error.what()));
        return;
    }
    copy_->clear();
    result_->clear();
    revealed_ = false;
    ShowText();
    SetSending(true);
    if (KeyedInput()) {
        const std::string quiet = std::to_string(int(settings_->stopAfter));
        if (echo_->isChecked())
            status_->setText(Tr("Listen, then key back what you hear: «Done», Esc or {1} s "
                                "without keying ends it.",
                                {quiet}));
        else if (key)
            status_->setText(Tr("Key it now on {1}: «Done», Esc or {2} s without keying ends it.",
                                {keyName_->text().trimmed().toStdString(), quiet}));
        else
            status_->setText(
                Tr("Key it now on the keyboard: «Done», Esc or {1} s without keying ends it.",
                   {quiet}));
        if (key && !keyNotKept_.isEmpty())
            status_->setText(status_->text() + QLatin1Char('\n') + keyNotKept_);
        if (!key)
            qApp->installEventFilter(this);
        if (echo_->isChecked())
            keyed_->StartEcho(settings_->keying, settings_->decoder, settings_->text,
                              settings_->stopAfter, std::move(key));
        else
            keyed_->Start(settings_->keying, settings_->decoder, settings_->text,
                          settings_->stopAfter, std::move(key));
    } else if (ChosenInput() == Input::Recording) {
        status_->setText(Tr("Reading the recording..."));
        listener_->ReadFile(recording_->text().toLocal8Bit().toStdString(), settings_->decoder,
                            settings_->text);
    } else {
        status_->setText(Tr("Key it now: «Done», Esc or {1} s without a tone ends it.",
                            {std::to_string(int(settings_->stopAfter))}));
        listener_->Record(settings_->decoder, settings_->stopAfter, settings_->text);
    }
}

void SendingPage::Judge(const QByteArray &copied, std::optional<double> toneHz,
                        const SentTimingResult &judged)
{
    SetSending(false);
    if (!history_ || !settings_)
        return;
    if (!toneHz && KeyedInput()) {
        history_.reset();
        ShowProblem(Tr("Nothing was keyed; nothing is kept."));
        return;
    }
    if (!toneHz) {
        history_.reset();
        ShowProblem(Tr("{1}: no Morse tone found between 300 and 3000 Hz",
                       {ChosenInput() == Input::Recording ? recording_->text().toStdString()
                                                          : Tr("the sound input").toStdString()}));
        return;
    }
    const std::string read(copied.constData(), std::size_t(copied.size()));
    const SignTable table = settings_->decoder.table;
    try {
        const CopyCheck check = CheckCopy(settings_->text, read, table);
        QString report = FromLocal(Totals(check)) + QStringLiteral("\n\n") +
                         FromLocal(TimingText(judged.timing));
        for (const std::string &line : SendingAdvice(judged.timing, judged.speed))
            report += Tr("Advice: {1}\n", {line});
        result_->setHtml(MarkedCopyHtml(check) +
                         QStringLiteral("<p style=\"white-space:pre-wrap\">") +
                         report.toHtmlEscaped() + QStringLiteral("</p>"));
        history_->Record(SendingLessonOf(check, settings_->text, read, table, judged.timing));
        history_.reset();
        status_->setText(Tr("The sending lesson is kept in your history."));
        Q_EMIT lessonKept();
    } catch (const std::exception &error) {
        // The marked sending stays shown: nothing the learner did is lost.
        history_.reset();
        ShowProblem(Tr("{1}; the lesson was not kept", {error.what()}));
    }
    // The next lesson is a new one, as each send makes it.
    if (Choice().kind != SendingChoice::Kind::Text)
        settings_.reset();
}

void SendingPage::JudgeEcho(const QByteArray &sent, const QByteArray &copied,
                            const QString &summary)
{
    SetSending(false);
    if (!history_ || !settings_)
        return;
    if (sent.isEmpty()) {
        history_.reset();
        ShowProblem(Tr("Nothing was keyed; nothing is kept."));
        return;
    }
    const std::string tried(sent.constData(), std::size_t(sent.size()));
    const std::string read(copied.constData(), std::size_t(copied.size()));
    const SignTable table = settings_->decoder.table;
    try {
        const CopyCheck check = CheckCopy(tried, read, table);
        revealed_ = true;
        ShowText();
        const QString report = summary + QStringLiteral("\n\n") + FromLocal(Totals(check));
        result_->setHtml(MarkedCopyHtml(check) +
                         QStringLiteral("<p style=\"white-space:pre-wrap\">") +
                         report.toHtmlEscaped() + QStringLiteral("</p>"));
        history_->Record(SendingLessonOf(check, tried, read, table, {}));
        history_.reset();
        status_->setText(Tr("The sending lesson is kept in your history."));
        Q_EMIT lessonKept();
    } catch (const std::exception &error) {
        history_.reset();
        ShowProblem(Tr("{1}; the lesson was not kept", {error.what()}));
    }
    if (Choice().kind != SendingChoice::Kind::Text)
        settings_.reset();
}

void SendingPage::Failed(const QString &why)
{
    SetSending(false);
    history_.reset();
    // Without a sound server a recording can still be judged.
    ShowProblem(ChosenInput() == Input::SoundInput
                    ? Tr("{1}; a recording can still be judged", {why.toStdString()})
                    : why);
}

void SendingPage::SetSending(bool sending)
{
    if (!sending)
        qApp->removeEventFilter(this);
    EnableChoices(!sending);
    newText_->setEnabled(!sending);
    start_->setEnabled(!sending);
    done_->setEnabled(sending);
    if (sending)
        done_->setFocus();
    else
        start_->setFocus();
}

void SendingPage::EnableChoices(bool enabled)
{
    const SendingChoice choice = Choice();
    kind_->setEnabled(enabled);
    input_->setEnabled(enabled);
    koch_->setEnabled(enabled && choice.kind == SendingChoice::Kind::Koch);
    groups_->setEnabled(enabled && choice.kind != SendingChoice::Kind::Text);
    ownText_->setEnabled(enabled && choice.kind == SendingChoice::Kind::Text);
    recording_->setEnabled(enabled && ChosenInput() == Input::Recording);
    keyName_->setEnabled(enabled && ChosenInput() == Input::Key);
    echo_->setEnabled(enabled && KeyedInput());
}

void SendingPage::ShowProblem(const QString &text)
{
    status_->setText(
        QStringLiteral("<span style=\"color:#b00000\">%1</span>").arg(text.toHtmlEscaped()));
    status_->setAccessibleDescription(text);
}

} // namespace tonvera::trainer
