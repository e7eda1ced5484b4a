#include "Migrations.h"

namespace tonvera {

namespace {

constexpr const char *kMigrations[] = {
    // 0 -> 1: lessons and their signs.
    R"(
CREATE TABLE lessons (
    id         INTEGER PRIMARY KEY,
    taken_at   TEXT NOT NULL,
    source     TEXT NOT NULL,
    koch_level INTEGER,
    sign_set   TEXT NOT NULL,
    wpm        REAL,
    farnsworth REAL,
    spacing    TEXT NOT NULL,
    sent       TEXT NOT NULL,
    copied     TEXT NOT NULL,
    signs      INTEGER NOT NULL,
    errors     INTEGER NOT NULL,
    accuracy   REAL NOT NULL
);
CREATE TABLE lesson_signs (
    lesson_id INTEGER NOT NULL REFERENCES lessons(id) ON DELETE CASCADE,
    sign      TEXT NOT NULL,
    sent      INTEGER NOT NULL,
    wrong     INTEGER NOT NULL,
    PRIMARY KEY (lesson_id, sign)
);
)",
    // 1 -> 2: the last word's speed of a lesson whose speed rose.
    R"(
ALTER TABLE lessons ADD COLUMN wpm_to REAL;
)",
    // 2 -> 3: a drill's median reaction time for each sign, a drill's
    // points, the band's conditions a lesson was heard in, each sign drill
    // signs has sent with its right answers in a row (for the next drill to
    // go on from), the Koch levels the learner chose, each after the lessons
    // before it, and the course's speed a course lesson was taken at.
    R"(
ALTER TABLE lesson_signs ADD COLUMN reaction_ms REAL;
ALTER TABLE lessons ADD COLUMN score INTEGER;
ALTER TABLE lessons ADD COLUMN conditions TEXT;
ALTER TABLE lessons ADD COLUMN course_wpm REAL;
CREATE TABLE IF NOT EXISTS drilled_signs (
    sign        TEXT PRIMARY KEY,
    in_a_row    INTEGER NOT NULL,
    lesson_id   INTEGER NOT NULL REFERENCES lessons(id) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS level_choices (
    id           INTEGER PRIMARY KEY,
    chosen_at    TEXT NOT NULL,
    koch_level   INTEGER NOT NULL,
    after_lesson INTEGER NOT NULL
);
)",
};

} // namespace

std::span<const char *const> HistoryMigrations()
{
    return kMigrations;
}

} // namespace tonvera
