#pragma once

// The learner's history: one SQLite file per user that keeps every lesson
// checked or trained, with its settings, both texts, the score and each
// sign's count of sent and wrong. The file's schema carries its version in
// PRAGMA user_version and is brought up to date by migrations applied in
// order by a writer; it is kept in WAL mode with a busy timeout, so two
// sessions at once wait for each other instead of failing, readers never
// wait for a writer, and every lesson is written in one transaction, so an
// error, an interrupt or a kill leaves the history as it was or with the
// whole new lesson. Plain C++ over libsqlite3.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace tonvera {

class Statement;
struct ForeignFile;

// Any failure to open, read or write the history; the message is one line
// that names the file.
class HistoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How often one sign was sent and how often it was not copied right.
struct SignCount {
    std::string sign; // UTF-8
    int sent = 0;
    int wrong = 0;
    std::optional<double> reactionMs; // a drill's median reaction time
};

// A sign's median reaction times, one from each drill that sent it.
struct SignReactions {
    std::string sign; // UTF-8
    std::vector<double> mediansMs;
};

// A sign of drill signs as the last drill that sent it left it: its right
// answers in a row (each within the reaction limit), towards mastery.
struct DrilledSign {
    std::string sign; // UTF-8
    int inARow = 0;
};

// The source of a lesson of the learner's own sending, judged by the
// decoder: kept apart from receiving, it counts towards no receiving total.
inline constexpr std::string_view kSendingSource = "send";

struct Lesson {
    std::int64_t id = 0;         // given by the history
    std::string when;            // UTC, "2026-05-01T18:30:00Z"
    std::string source;          // "check" or "train"
    std::optional<int> koch;     // the Koch level, when the lesson was one
    std::string signSet;         // the signs it drew from, UTF-8
    std::optional<double> wpm;   // character speed (the first word's when it rose)
    std::optional<double> wpmTo; // the last word's, when the speed rose from wpm
    std::optional<double> farnsworth;
    std::string spacing; // "classic", "standard", or empty when unknown
    std::string sent;    // UTF-8
    std::string copied;  // UTF-8
    int signs = 0;       // signs sent
    int errors = 0;
    double accuracy = 0; // percent
    std::vector<SignCount> bySign;
    std::optional<int> score; // a drill's points
    // The band's conditions it was heard in, as the options that give them
    // ("--snr 5 --qrm 2 --seed 11"); empty for a clean band.
    std::string conditions;
    // drill signs: every sign of its set as the drill leaves it, kept in
    // place of what an earlier drill left for the same sign.
    std::vector<DrilledSign> drilled;
    // A course lesson's: the speed its signs had to reach to count.
    std::optional<double> courseWpm;
};

// A Koch level the learner chose to stand at: a choice, not a lesson. It
// holds from the lesson after afterLesson (the id of the newest lesson then,
// 0 for none) on.
struct LevelChoice {
    std::string when; // UTC, as Lesson::when
    int level = 0;
    std::int64_t afterLesson = 0;
};

// $XDG_DATA_HOME/tonvera/history.sqlite3, with ~/.local/share for an unset,
// empty or relative XDG_DATA_HOME. Throws HistoryError without a home.
std::filesystem::path DefaultHistoryPath();

// Where a writer says what it did of its own accord (a history other users
// could read made the user's alone): nowhere until a front end sets it.
void SetHistoryNotices(std::function<void(const std::string &notice)> tell);

// The current time as Lesson::when wants it.
std::string UtcNow();

// Read opens an existing history read-only: nothing is written, migrated,
// locked or (where the history cannot be written) created beside it, and an
// older schema is read as it is. Write creates the history and its folder
// when missing, brings its schema up to date and makes sure, before any
// lesson, that the file can be written and is not damaged.
enum class HistoryAccess { Read, Write };

class History {
public:
    // Throws HistoryError for a file that is no history, comes from a newer
    // version, cannot be opened or (for Write) written, or is damaged; the
    // file is then left exactly as it was.
    History(std::filesystem::path path, HistoryAccess access);
    ~History();
    History(const History &) = delete;
    History &operator=(const History &) = delete;

    // Stores the lesson and its signs in one transaction; returns its id.
    // Throws HistoryError, saying whether the lesson is in the history: a
    // commit the disk reported as failed may still have put it there.
    std::int64_t Record(const Lesson &lesson);

    // Keeps the learner's choice of level, after every lesson kept so far.
    // Throws HistoryError; the history is then as it was.
    void ChooseLevel(int level);
    // The latest choice of level, if any.
    std::optional<LevelChoice> LastLevelChoice() const;

    // The last count lessons, newest first, without their signs.
    // The last count lessons of receiving, newest first: every lesson but
    // the learner's own sending.
    std::vector<Lesson> Recent(int count) const;
    // The last count lessons of sending (kSendingSource), newest first.
    std::vector<Lesson> Sending(int count) const;
    // Each sign's counts summed over the last lessons lessons, by sign.
    std::vector<SignCount> SignTotals(int lessons) const;
    // Each sign's reaction times over the last lessons lessons, by sign.
    std::vector<SignReactions> ReactionTimes(int lessons) const;
    // Each sign drill signs has sent, as the last drill that sent it left
    // it, by sign.
    std::vector<DrilledSign> DrilledSigns() const;
    // The count lessons of source with the most points, most first (the
    // older first among equals), without their signs.
    std::vector<Lesson> BestScores(std::string_view source, int count) const;
    // The last count lessons of source that have points, newest first.
    std::vector<Lesson> LastScores(std::string_view source, int count) const;

    const std::filesystem::path &Path() const { return path_; }

    static constexpr int kSchemaVersion = 3;

private:
    [[noreturn]] void Fail(const std::string &what) const;
    [[noreturn]] void FailToOpen(const std::string &why) const;
    std::string OwnedElsewhere(const ForeignFile &file) const;
    [[noreturn]] void FailToWrite(const std::string &why) const;
    [[noreturn]] void FailToRead(const std::string &why) const;
    [[noreturn]] void FailAsDamaged(const std::string &why, bool writing) const;
    [[noreturn]] void FailToCommit(std::int64_t id, const std::string &when,
                                   const std::string &sent, const std::string &why);
    void Connect(const std::string &name, int flags);
    void OpenForReading();
    void OpenForWriting();
    void CheckWritable() const;
    void RefuseNewer() const;
    void RefuseDamaged();
    void Execute(const char *sql);
    void SwitchToWriteAheadLog();
    std::int64_t StoredVersion();
    std::int64_t SchemaVersion();
    void Migrate();
    std::optional<bool> Holds(std::int64_t id, const std::string &when,
                              const std::string &sent) const;
    // The lessons the query's tail ("WHERE ... ORDER BY ... LIMIT ?") picks,
    // its values bound by bind; without their signs.
    std::vector<Lesson> Lessons(const std::string &tail,
                                const std::function<void(Statement &)> &bind) const;

    std::filesystem::path path_;
    sqlite3 *db_ = nullptr;
    std::int64_t schema_ = 0;
};

} // namespace tonvera
