#include "CoursePage.h"

#include "LessonPlayer.h"
#include "MarkedCopy.h"
#include "Texts.h"

#include "CopyReport.h"
#include "KochAdvice.h"
#include "KochOrder.h"
#include "LessonAnnouncement.h"
#include "LessonRecord.h"
#include "SettingsFile.h"
#include "TextEncoding.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cstddef>
#include <exception>
#include <iterator>
#include <utility>

namespace tonvera::trainer {

namespace {

// The lesson's lines of train's announcement, without the last break.
QString Announcement(const LessonPlan &plan, const CourseSettings &settings)
{
    return FromLocal(LessonAnnouncement(plan, settings.content, settings.groups, settings.size,
                                        settings.duration, settings.sound))
        .trimmed();
}

const Warn kQuiet = [](const std::string &) {};

} // namespace

CoursePage::CoursePage(QWidget *parent)
    : QWidget(parent), player_(new LessonPlayer(this)), announcement_(new QLabel(this)),
      status_(new QLabel(this)), start_(new QPushButton(Tr("Start lesson"), this)),
      hearNew_(new QPushButton(Tr("Hear the new sign"), this)),
      check_(new QPushButton(Tr("Check"), this)), pause_(new QPushButton(Tr("Pause"), this)),
      lessonKind_(new QComboBox(this)), lessonValue_(new QLineEdit(this)),
      chooseWords_(new QPushButton(Tr("Choose a file..."), this)), copy_(new QPlainTextEdit(this)),
      result_(new QTextBrowser(this))
{
    // In LessonChoice::Kind's order.
    lessonKind_->addItems({Tr("the course's next lesson"), Tr("the first signs of the Koch order"),
                           Tr("signs of your choice"), Tr("letters"), Tr("digits"),
                           Tr("letters and digits"), Tr("words from a file"), Tr("callsigns"),
                           Tr("a QSO")});
    lessonKind_->setObjectName(QStringLiteral("lesson"));
    lessonValue_->setObjectName(QStringLiteral("lessonValue"));
    chooseWords_->setObjectName(QStringLiteral("chooseWords"));
    auto *lessonLabel = new QLabel(Tr("&Lesson:"), this);
    lessonLabel->setBuddy(lessonKind_);
    // The names the tests and a screen reader's scripts find them by.
    announcement_->setObjectName(QStringLiteral("announcement"));
    status_->setObjectName(QStringLiteral("status"));
    start_->setObjectName(QStringLiteral("start"));
    check_->setObjectName(QStringLiteral("check"));
    pause_->setObjectName(QStringLiteral("pause"));
    copy_->setObjectName(QStringLiteral("copy"));
    result_->setObjectName(QStringLiteral("result"));
    announcement_->setWordWrap(true);
    announcement_->setTextInteractionFlags(Qt::TextSelectableByKeyboard |
                                           Qt::TextSelectableByMouse);
    status_->setWordWrap(true);
    copy_->setAccessibleName(Tr("Your copy"));
    copy_->setPlaceholderText(Tr("Type what you hear as it plays."));
    copy_->setTabChangesFocus(true);
    result_->setAccessibleName(Tr("The checked copy"));
    start_->setToolTip(Tr("Ctrl+Return"));
    check_->setToolTip(Tr("Ctrl+Return once the sound has ended"));
    pause_->setToolTip(Tr("Ctrl+P"));

    auto *lesson = new QHBoxLayout;
    lesson->addWidget(lessonLabel);
    lesson->addWidget(lessonKind_);
    lesson->addWidget(lessonValue_, 1);
    lesson->addWidget(chooseWords_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(start_);
    buttons->addWidget(pause_);
    buttons->addWidget(hearNew_);
    buttons->addWidget(check_);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lesson);
    layout->addWidget(announcement_);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    layout->addWidget(copy_, 1);
    layout->addWidget(result_, 2);
    // Tab as the page is read: the lesson's choice, then its buttons.
    QWidget *const readingOrder[] = {lessonKind_, lessonValue_, chooseWords_, start_, pause_,
                                     hearNew_,    check_,       copy_,        result_};
    for (std::size_t i = 1; i < std::size(readingOrder); ++i)
        setTabOrder(readingOrder[i - 1], readingOrder[i]);

    // Wherever the focus is in the window while this page is shown.
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(keys, this, nullptr, nullptr, Qt::WindowShortcut),
                &QShortcut::activated, this, &CoursePage::PressedReturn);
    connect(new QShortcut(Qt::Key_Escape, this, nullptr, nullptr, Qt::WindowShortcut),
            &QShortcut::activated, this, [this] {
                if (state_ == State::Playing)
                    player_->Stop();
            });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this, nullptr, nullptr,
                          Qt::WindowShortcut),
            &QShortcut::activated, this, &CoursePage::TogglePause);
    connect(pause_, &QPushButton::clicked, this, &CoursePage::TogglePause);
    connect(lessonKind_, &QComboBox::currentIndexChanged, this, &CoursePage::LessonChosen);
    // Planned as it is typed, so that Tab from the field reaches Start.
    connect(lessonValue_, &QLineEdit::textEdited, this, [this] {
        if (state_ == State::Ready || state_ == State::Checked)
            Refresh();
    });
    connect(chooseWords_, &QPushButton::clicked, this, &CoursePage::ChooseWords);
    connect(start_, &QPushButton::clicked, this, &CoursePage::StartLesson);
    connect(hearNew_, &QPushButton::clicked, this, &CoursePage::HearNewSigns);
    connect(check_, &QPushButton::clicked, this, &CoursePage::CheckCopy);
    connect(player_, &LessonPlayer::lessonStarted, this, [this] {
        inIntro_ = false;
        copy_->setReadOnly(false);
        const QString copying = Tr("Copy as you hear it.");
        // Said once the pause ends, when it comes during one.
        if (player_->Paused())
            beforePause_ = copying;
        else
            status_->setText(copying);
    });
    connect(player_, &LessonPlayer::finished, this, &CoursePage::SoundEnded);
    connect(player_, &LessonPlayer::stopped, this, &CoursePage::SoundStopped);
    connect(player_, &LessonPlayer::failed, this, &CoursePage::SoundFailed);
    LessonChosen();
    SetState(State::Ready);
}

void CoursePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (state_ == State::Ready || state_ == State::Checked)
        Refresh();
}

void CoursePage::Refresh()
{
    if (lessonValue_->isEnabled() && lessonValue_->text().trimmed().isEmpty()) {
        // Asked for, not yet wrong.
        announcement_->clear();
        status_->setText(Tr("Fill in the field beside «Lesson»: {1}.",
                            {lessonValue_->placeholderText().toLocal8Bit().toStdString()}));
        status_->setAccessibleDescription({});
        unplanned_ = true;
        start_->setEnabled(false);
        hearNew_->setEnabled(false);
        return;
    }
    try {
        settings_ = CourseSettingsOf(ReadSettings(), Choice());
        order_ = std::string(KochOrderFor(settings_.sound.signs,
                                          settings_.latin ? Script::Latin : Script::Cyrillic));
        const std::filesystem::path path = DefaultHistoryPath();
        std::error_code unknown;
        before_.clear();
        if (std::filesystem::exists(path, unknown) || unknown)
            before_ = CourseLessons(History(path, HistoryAccess::Read), kQuiet);
        plan_ = PlanOf(settings_, before_);
        announcement_->setText(Announcement(plan_, settings_));
        hearNew_->setEnabled(state_ != State::Playing && !NewSigns(plan_).empty());
        start_->setEnabled(true);
        if (std::exchange(unplanned_, false)) {
            status_->clear();
            status_->setAccessibleDescription({});
        }
    } catch (const std::exception &error) {
        // No lesson can be planned: none is announced.
        announcement_->clear();
        ShowProblem(FromLocal(error.what()));
        unplanned_ = true;
        start_->setEnabled(false);
        hearNew_->setEnabled(false);
    }
}

LessonChoice CoursePage::Choice() const
{
    return {LessonChoice::Kind(lessonKind_->currentIndex()), lessonValue_->text().toStdString()};
}

void CoursePage::LessonChosen()
{
    using Kind = LessonChoice::Kind;
    const Kind kind = Choice().kind;
    const QString asked = kind == Kind::Koch    ? Tr("how many signs, such as 5")
                          : kind == Kind::Chars ? Tr("the signs to practise")
                          : kind == Kind::Words ? Tr("the words' file, one a line")
                                                : QString();
    lessonValue_->setEnabled(!asked.isEmpty());
    chooseWords_->setVisible(kind == Kind::Words);
    lessonValue_->setPlaceholderText(asked);
    lessonValue_->setAccessibleName(asked);
    if (isVisible() && (state_ == State::Ready || state_ == State::Checked))
        Refresh();
}

void CoursePage::ChooseWords()
{
    const QString chosen =
        QFileDialog::getOpenFileName(this, Tr("The words' file"), lessonValue_->text(),
                                     Tr("Word lists (*.txt *.words);;All files (*)"));
    if (chosen.isEmpty())
        return;
    lessonValue_->setText(chosen);
    Refresh();
}

void CoursePage::StartLesson()
{
    if (state_ == State::Playing)
        return;
    try {
        Refresh();
        if (!start_->isEnabled())
            return;
        // Opened before the sound: a history that cannot be kept stops the
        // lesson before the learner has listened to anything.
        history_.emplace(DefaultHistoryPath(), HistoryAccess::Write);
        before_ = CourseLessons(*history_, kQuiet);
        plan_ = PlanOf(settings_, before_);
        QStringList announced{Announcement(plan_, settings_)};
        text_ = LessonTextOf(settings_, plan_, *history_,
                             [&](const std::string &warning) { announced << FromLocal(warning); });
        announcement_->setText(announced.join(QLatin1Char('\n')));
    } catch (const std::exception &error) {
        history_.reset();
        ShowProblem(FromLocal(error.what()));
        return;
    }
    const std::string newSigns = NewSigns(plan_);
    const bool intro = settings_.intro && !newSigns.empty();
    const SessionSound sound = SoundOf(settings_.sound, settings_.conditions, intro);
    introOnly_ = false;
    // What is typed while the new signs are heard alone is no copy, as in
    // train: the field takes the copy once the lesson itself starts.
    inIntro_ = intro;
    copy_->clear();
    result_->clear();
    result_->setAccessibleDescription({});
    SetState(State::Playing);
    status_->setText(FromLocal(ListenLine(newSigns, intro)).trimmed());
    player_->Play(intro ? IntroOf(newSigns) : std::string(), sound.intro, sound.introConditions,
                  text_, sound.lesson, settings_.conditions);
}

void CoursePage::TogglePause()
{
    if (state_ != State::Playing)
        return;
    if (player_->Paused()) {
        player_->Resume();
        pause_->setText(Tr("Pause"));
        status_->setText(beforePause_);
    } else {
        player_->Pause();
        pause_->setText(Tr("Continue"));
        beforePause_ = status_->text();
        status_->setText(Tr("Paused: Ctrl+P or «Continue» goes on, Esc stops."));
    }
    if (!introOnly_)
        copy_->setFocus();
}

void CoursePage::HearNewSigns()
{
    if (state_ == State::Playing)
        return;
    const SessionSound sound = SoundOf(settings_.sound, settings_.conditions, true);
    introOnly_ = true;
    SetState(State::Playing);
    status_->setText(Tr("The new sign alone three times."));
    player_->Play({}, {}, {}, IntroOf(NewSigns(plan_)), sound.intro, sound.introConditions);
}

void CoursePage::SoundEnded()
{
    if (introOnly_) {
        SetState(State::Ready);
        status_->clear();
        return;
    }
    SetState(State::Copying);
    status_->setText(Tr("The sound has ended: Ctrl+Return or «Check» checks the copy."));
}

void CoursePage::SoundStopped()
{
    history_.reset();
    SetState(State::Ready);
    status_->setText(introOnly_ ? QString() : Tr("Stopped: nothing was kept."));
}

void CoursePage::SoundFailed(const QString &why)
{
    history_.reset();
    SetState(State::Ready);
    ShowProblem(why);
}

void CoursePage::CheckCopy()
{
    if (state_ != State::Copying || !history_)
        return;
    const std::string copied =
        ToWindows1251(copy_->toPlainText().toStdString(), TextEncoding::Utf8);
    if (IsEmptyCopy(copied) &&
        QMessageBox::question(this, Tr("Nothing was copied"),
                              Tr("Nothing was copied. Keep this lesson anyway, scored 0%?"),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes) {
        history_.reset();
        SetState(State::Ready);
        status_->setText(Tr("The copy is empty: the lesson was not kept."));
        return;
    }
    try {
        const tonvera::CopyCheck check = tonvera::CheckCopy(text_, copied, settings_.sound.signs);
        const Lesson lesson =
            CheckedLesson(plan_, check, text_, copied, settings_.sound, settings_.conditionsText);
        const CourseAdvice advice = AdviceAfter(lesson, before_, order_);
        const QString review = !IsReview(settings_) ? QString()
                               : settings_.content == Content::Signs
                                   ? Tr("A review: kept, but it does not move the course level.")
                                   : Tr("A drill: kept, but it does not move the course level.");
        QStringList after{FromLocal(Totals(check))};
        if (!review.isEmpty())
            after << review;
        after << Tr("next: {1}", {AdviceText(advice, Reader::Person)});
        QString html = MarkedCopyHtml(check);
        for (const QString &paragraph : after)
            html += QStringLiteral("<p>%1</p>").arg(paragraph.toHtmlEscaped());
        result_->setHtml(html);
        // The columns of marks come to a screen reader as signs run
        // together: it reads each group and mark in words instead.
        result_->setAccessibleDescription(FromLocal(MarksInWords(check)) +
                                          after.join(QLatin1Char('\n')));
        history_->Record(lesson);
        history_.reset();
        SetState(State::Checked);
        result_->setFocus();
        status_->setText(Tr("The lesson is kept in your history."));
        Q_EMIT lessonKept();
        Refresh();
    } catch (const std::exception &error) {
        // The marked copy stays shown: nothing the learner did is lost.
        history_.reset();
        SetState(State::Checked);
        result_->setFocus();
        ShowProblem(Tr("{1}; the lesson was not kept", {error.what()}));
    }
}

void CoursePage::SetState(State state)
{
    state_ = state;
    const bool playing = state == State::Playing;
    start_->setEnabled(!playing);
    hearNew_->setEnabled(!playing && !NewSigns(plan_).empty());
    check_->setEnabled(state == State::Copying);
    pause_->setEnabled(playing);
    pause_->setText(Tr("Pause"));
    // The lesson under way, until it is checked, is what was chosen when it
    // started.
    const bool choosing = state == State::Ready || state == State::Checked;
    lessonKind_->setEnabled(choosing);
    lessonValue_->setEnabled(choosing && !lessonValue_->placeholderText().isEmpty());
    chooseWords_->setEnabled(choosing);
    if (!playing)
        inIntro_ = false;
    copy_->setReadOnly(state == State::Checked || (playing && (introOnly_ || inIntro_)));
    if (playing && !introOnly_)
        copy_->setFocus();
    else if (state == State::Copying)
        copy_->setFocus();
    else if (state == State::Checked || state == State::Ready)
        start_->setFocus();
}

void CoursePage::ShowProblem(const QString &text)
{
    status_->setText(
        QStringLiteral("<span style=\"color:#b00000\">%1</span>").arg(text.toHtmlEscaped()));
    status_->setAccessibleDescription(text);
}

void CoursePage::PressedReturn()
{
    if (state_ == State::Copying)
        CheckCopy();
    else if (state_ != State::Playing)
        StartLesson();
}

} // namespace tonvera::trainer
