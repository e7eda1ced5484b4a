#pragma once

// What the trainer's pages take from the settings file, read exactly as
// tonvera-cli's commands read it: the course page takes train's settings
// ([train] and the common ones), so a lesson in the window sounds as
// "tonvera-cli train" would with the same file; the drills page each
// drill's ([drill signs], [drill] and the common ones).

#include "BandConditions.h"
#include "CodeGroups.h"
#include "ContestSession.h"
#include "CourseLesson.h"
#include "History.h"
#include "KeyboardKeys.h"
#include "Keying.h"
#include "KeyingLoop.h"
#include "LessonBuilder.h"
#include "LessonContent.h"
#include "MorseDecoder.h"
#include "PileupSession.h"
#include "SettingsFile.h"
#include "SignsSession.h"
#include "SpeedSession.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tonvera::trainer {

// What the course page's lesson is made of, as train's options choose it:
// the course's next lesson, or a review (--koch, --chars, --kind) or drill
// (--words, --calls, --qso) that never moves the level.
struct LessonChoice {
    enum class Kind { Course, Koch, Chars, Letters, Digits, Mixed, Words, Calls, Qso };
    Kind kind = Kind::Course;
    std::string value; // Koch: how many signs; Chars: the signs; Words: the file (UTF-8)
};

struct CourseSettings {
    // The lesson as train's options make it of the choice.
    Content content = Content::Signs;
    std::optional<LessonPlan> chosen; // a review's signs
    std::optional<double> duration;
    std::optional<std::uint64_t> seed;
    std::string wordsFile;

    KeyingSettings sound;
    BandConditions conditions;
    std::string conditionsText; // the options that give the band again
    int groups = 10;
    GroupSize size{5, 5};
    bool latin = false;
    bool intro = true;    // the new signs alone before a course lesson
    double courseWpm = 0; // a course lesson counts from this speed
};

// The settings file at its usual place. Throws settings::SettingRefused for
// a bad line, FileError when it cannot be read.
settings::SettingsFile ReadSettings();

// train's settings of file, with the lesson choice asks for. Throws
// cli::UsageError naming the file's line of a value train would refuse, or
// what is wrong with the choice.
CourseSettings CourseSettingsOf(const settings::SettingsFile &file,
                                const LessonChoice &choice = {});

// The lesson's plan as train makes it: the course's next from its lessons
// (newest first), or the review's or drill's.
LessonPlan PlanOf(const CourseSettings &settings, const std::vector<PastLesson> &course);
// Not the course's next lesson: kept, but moving no level.
bool IsReview(const CourseSettings &settings);
// The lesson's text (Windows-1251) as train draws it, weighted by the
// history's recent signs. Throws FileError, HistoryError.
std::string LessonTextOf(const CourseSettings &settings, const LessonPlan &plan,
                         const History &history, const Warn &warn);

enum class DrillKind { Signs, Calls, Words, Pileup, Contest };

// A drill as "tonvera-cli drill ..." would set it up with the same file;
// only the part of its kind is filled.
struct DrillSetup {
    DrillKind kind = DrillKind::Signs;
    // The file's --seed, else drawn anew; the calls and stations draw from it.
    std::unique_ptr<RandomSource> random;
    // Signs: the set-up without its signs (see ChooseStartingSigns), the
    // order they come from and the signs the file chose.
    SignsSessionSetup signs;
    std::string order;
    std::optional<std::string> chosenSigns;
    // Calls and words.
    SpeedSessionSetup speed;
    // The pile-up and the contest.
    PileupSessionSetup pileup;
    ContestSessionSetup contest;
    std::string myCall; // the contest's log's
    BandConditions conditions;
    std::function<std::string()> nextCall;
};

// Throws cli::UsageError naming the file's line of a value the drill would
// refuse, and the errors of the files it names (calls, words).
DrillSetup DrillSetupOf(DrillKind kind, const settings::SettingsFile &file);
// decode's settings of file ([decode] and the common ones), as "tonvera-cli
// decode" reads with them: the decoder's, and the one tone --freq holds it
// to, if any. Throws cli::UsageError naming the file's line.
struct DecodeSettings {
    decode::DecoderSettings decoder;
    std::optional<double> toneHz;
};
DecodeSettings DecodeSettingsOf(const settings::SettingsFile &file);

// What the sending page asks for, as send's options give it.
struct SendingChoice {
    enum class Kind { Koch, Calls, Text } kind = Kind::Koch;
    int koch = 2;
    int groups = 5;
    std::string text; // UTF-8, the learner's own
};

// send's settings of file ([send] and the common ones) and the text choice
// asks to send, as "tonvera-cli send" would make it.
struct SendingSettings {
    decode::DecoderSettings decoder;
    double stopAfter = 5; // seconds without a tone that end the recording
    std::string text;     // Windows-1251
    keyinput::KeyingLoopSettings keying; // the keyer, speed and sidetone keyed with
    keyinput::KeyboardKeys keys;         // the keyboard's keys that are contacts
    std::string key;                     // the key on a port, as --key names it, if any
    bool echo = false;                   // the echo trainer, as --echo
};
// Throws cli::UsageError naming the file's line or what choice lacks.
SendingSettings SendingSettingsOf(const settings::SettingsFile &file, const SendingChoice &choice);

// Sets key to value for every command in the file, as "tonvera-cli config
// set" does, refusing (with SettingRefused or UsageError, nothing written)
// a value train would refuse. Returns the file as it now is.
settings::SettingsFile SetSetting(const std::string &key, const std::string &value);
// Sets key to value under the file's [send], refusing a value send would.
void SetSendSetting(const std::string &key, const std::string &value);

} // namespace tonvera::trainer
