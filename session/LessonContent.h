#pragma once

// What a lesson's groups are drawn from when not random signs, shared by
// groups and train: words of a list, callsigns or whole contacts.

#include "TextEncoding.h"
#include "Warning.h"

#include "LessonBuilder.h"
#include "SignTables.h"

#include <optional>
#include <string>

namespace tonvera {

enum class Content { Signs, Words, Calls, Qso };

struct ContentJob {
    Content content = Content::Words;
    std::string wordsFile; // as the learner named it, for the messages
    TextEncoding wordsEncoding = TextEncoding::Auto;
    bool latin = false;             // contacts in English
    std::optional<double> duration; // words longer than it are left out
    KeyingSettings settings;        // the speed the duration is measured at
};

// The groups of a Words, Calls or Qso job; words is the words file's text,
// one a line. Throws FileError when no word can be keyed or fits, and tells
// warn how many words are left out.
NextGroup ContentGroups(const ContentJob &job, std::string_view words, const Warn &warn);

} // namespace tonvera
