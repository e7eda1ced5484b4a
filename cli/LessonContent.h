#pragma once

// What a lesson's groups are drawn from when not random signs, shared by
// groups and train: words of a file (--words FILE), callsigns (--calls) or
// whole contacts (--qso).

#include "Options.h"
#include "TextEncoding.h"

#include "LessonBuilder.h"
#include "SignTables.h"

#include <optional>
#include <string>

namespace tonvera::cli {

enum class Content { Signs, Words, Calls, Qso };

// Which of the ways to choose what is drawn is given: the signs (--kind,
// --koch, --chars, or none), --words, --calls or --qso. Throws UsageError
// when more than one is.
Content ContentOption(const ParsedArgs &args);

struct ContentJob {
    Content content = Content::Words;
    std::string wordsFile;
    TextEncoding wordsEncoding = TextEncoding::Auto;
    bool latin = false;             // --qso in English
    std::optional<double> duration; // words longer than it are left out
    KeyingSettings settings;        // the speed the duration is measured at
};

// The groups of a Words, Calls or Qso job. Reads the words file; throws
// FileError, and says on standard error how many words are left out.
NextGroup ContentGroups(const ContentJob &job, const char *command);

} // namespace tonvera::cli
