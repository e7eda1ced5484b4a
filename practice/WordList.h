#pragma once

// Words to practise, from a list of one word a line: the words a run can
// key whole, in capitals (the Morse table has no small Cyrillic letters).

#include "LessonBuilder.h"
#include "SignTables.h"

#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

// The words of a Windows-1251 text (separated by blanks, tabs and line
// breaks), small letters made capitals and Ё made Е; a word with a
// character table cannot key is left out, and so is a repeated word.
std::vector<std::string> KeyableWords(std::string_view text, SignTable table);

// Each group one word, drawn evenly.
NextGroup WordGroups(std::vector<std::string> words);

} // namespace tonvera
