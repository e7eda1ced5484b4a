#include "SettingsPage.h"

#include "LessonSettings.h"
#include "Texts.h"

#include "SettingsFile.h"

#include "Course.h"
#include "History.h"
#include "KochOrder.h"
#include "LessonRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <exception>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace tonvera::trainer {

namespace {

QSpinBox *Spin(int lowest, int highest, const QString &suffix, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setRange(lowest, highest);
    box->setSuffix(suffix);
    return box;
}

// The values of --signs, in the order the list shows them after the
// default (letters and digits), which has no value of its own.
constexpr const char *kSignTables[] = {"itu", "ru"};

int TableIndex(SignTable table)
{
    return table == SignTable::International ? 1 : table == SignTable::Russian ? 2 : 0;
}

// Where the course stands, from the history as it is now.
CourseStanding StandingNow(const CourseSettings &course)
{
    const std::filesystem::path path = DefaultHistoryPath();
    std::error_code unknown;
    if (!std::filesystem::exists(path, unknown) && !unknown)
        return {};
    return StandingOf(CourseLessons(History(path, HistoryAccess::Read), [](const std::string &) {}),
                      course.courseWpm);
}

} // namespace

SettingsPage::SettingsPage(QWidget *parent)
    : QWidget(parent), wpm_(Spin(5, 60, Tr(" WPM"), this)),
      farnsworth_(Spin(0, 60, Tr(" WPM"), this)), freq_(Spin(300, 3000, Tr(" Hz"), this)),
      ramp_(Spin(0, 20, Tr(" ms"), this)), groups_(Spin(1, 10000, {}, this)),
      size_(Spin(1, 10, {}, this)), latin_(new QCheckBox(Tr("Latin letters"), this)),
      signs_(new QComboBox(this)), level_(Spin(kFirstKochLevel, kFirstKochLevel, {}, this)),
      save_(new QPushButton(Tr("&Save"), this)),
      choose_(new QPushButton(Tr("Start the course t&here"), this)), status_(new QLabel(this))
{
    farnsworth_->setSpecialValueText(Tr("none"));
    signs_->addItems(
        {Tr("letters and digits"), Tr("with punctuation (ITU)"), Tr("with punctuation (Russian)")});
    auto *form = new QFormLayout;
    form->addRow(Tr("Signs' s&peed:"), wpm_);
    form->addRow(Tr("&Overall speed (Farnsworth):"), farnsworth_);
    form->addRow(Tr("&Tone:"), freq_);
    form->addRow(Tr("Soft &keying:"), ramp_);
    form->addRow(Tr("&Groups in a lesson:"), groups_);
    form->addRow(Tr("Signs in a g&roup:"), size_);
    form->addRow(QString(), latin_);
    form->addRow(Tr("S&igns:"), signs_);
    save_->setObjectName(QStringLiteral("save"));
    groups_->setObjectName(QStringLiteral("groups"));
    level_->setObjectName(QStringLiteral("level"));
    choose_->setObjectName(QStringLiteral("choose-level"));
    auto *level = new QHBoxLayout;
    level->addWidget(level_);
    level->addWidget(choose_);
    level->addStretch();
    // A row of a layout gets no buddy of its own: without one its & shows.
    auto *levelLabel = new QLabel(Tr("Koch &level:"), this);
    levelLabel->setBuddy(level_);
    form->addRow(levelLabel, level);
    status_->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(save_, 0, Qt::AlignLeft);
    layout->addWidget(status_);
    layout->addStretch();
    setTabOrder(choose_, save_); // the level's row comes before Save
    connect(save_, &QPushButton::clicked, this, &SettingsPage::Save);
    connect(choose_, &QPushButton::clicked, this, &SettingsPage::ChooseLevel);
}

void SettingsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Refresh();
}

void SettingsPage::Refresh()
{
    Say({});
}

QString SettingsPage::Reload()
{
    // Fields the settings file could not fill would show values it does
    // not hold, and Save would offer to write them.
    const auto fillable = [this](bool enabled) {
        for (QWidget *field :
             std::initializer_list<QWidget *>{wpm_, farnsworth_, freq_, ramp_, groups_, size_,
                                              latin_, signs_, level_, save_, choose_})
            field->setEnabled(enabled);
    };
    bool filled = false;
    try {
        const CourseSettings course = CourseSettingsOf(ReadSettings());
        wpm_->setValue(int(course.sound.CharacterWpm() + 0.5));
        farnsworth_->setValue(course.sound.effectiveWpm);
        freq_->setValue(course.sound.toneFrequency);
        ramp_->setValue(int(course.sound.rampMs + 0.5));
        groups_->setValue(course.groups);
        size_->setValue(course.size.shortest);
        latin_->setChecked(course.latin);
        signs_->setCurrentIndex(TableIndex(course.sound.signs));
        filled = true; // what follows reads the history
        const std::string_view order =
            KochOrderFor(course.sound.signs, course.latin ? Script::Latin : Script::Cyrillic);
        level_->setMaximum(int(order.size()));
        level_->setValue(LevelNow(StandingNow(course)).value_or(kFirstKochLevel));
        fillable(true);
        return {};
    } catch (const std::exception &error) {
        fillable(filled);
        return FromLocal(error.what());
    }
}

void SettingsPage::Say(const QString &done)
{
    const QString problem = Reload();
    status_->setText(done.isEmpty() || problem.isEmpty() ? done + problem
                                                         : done + QStringLiteral("\n") + problem);
}

void SettingsPage::ChooseLevel()
{
    try {
        History(DefaultHistoryPath(), HistoryAccess::Write).ChooseLevel(level_->value());
        status_->setText(
            Tr("The course now stands at Koch level {1}.", {std::to_string(level_->value())}));
        Q_EMIT saved();
    } catch (const std::exception &error) {
        status_->setText(FromLocal(error.what()));
    }
}

void SettingsPage::Save()
{
    CourseSettings now;
    try {
        now = CourseSettingsOf(ReadSettings());
    } catch (const std::exception &error) {
        status_->setText(FromLocal(error.what()));
        return;
    }
    std::vector<std::pair<std::string, std::string>> changes;
    const auto changed = [&](const char *key, int value, int was) {
        if (value != was)
            changes.emplace_back(key, std::to_string(value));
    };
    changed("wpm", wpm_->value(), int(now.sound.CharacterWpm() + 0.5));
    changed("farnsworth", farnsworth_->value(), now.sound.effectiveWpm);
    changed("freq", freq_->value(), now.sound.toneFrequency);
    changed("ramp", ramp_->value(), int(now.sound.rampMs + 0.5));
    changed("groups", groups_->value(), now.groups);
    changed("size", size_->value(), now.size.shortest);
    if (latin_->isChecked() != now.latin)
        changes.emplace_back("latin", latin_->isChecked() ? "yes" : "no");
    if (signs_->currentIndex() != TableIndex(now.sound.signs)) {
        if (signs_->currentIndex() == 0) {
            status_->setText(Tr("Letters and digits alone: remove the line «signs» from {1}.",
                                {settings::SettingsPath()}));
            return;
        }
        changes.emplace_back("signs", kSignTables[signs_->currentIndex() - 1]);
    }
    QString done;
    try {
        for (const auto &[key, value] : changes)
            SetSetting(key, value);
        done = changes.empty() ? Tr("Nothing has changed.") : Tr("Saved.");
        Q_EMIT saved();
    } catch (const std::exception &error) {
        done = FromLocal(error.what());
    }
    Say(done);
}

} // namespace tonvera::trainer
