#pragma once

// Reads a text character by character into the signs to key, in the table
// the run keys: each character is one sign (or none), but a procedure sign
// in angle brackets gathers the patterns of its letters into one.

#include "SignTables.h"
#include "WordBreak.h"

#include <string>
#include <string_view>

namespace tonvera {

class SignReader {
public:
    explicit SignReader(SignTable table) : table_(table) {}

    // Calls key(character, pattern) for each sign c completes: c with its
    // pattern (empty when it has none, a blank or a line break included), or
    // a whole procedure sign as kProsignOpen with its letters' patterns run
    // together. A procedure sign ends at ">", at a word break (which
    // then follows it), at its ninth letter (which is then keyed on its own)
    // or at Flush; characters inside it without a pattern are left out.
    template <typename KeyFunction> void Read(char c, KeyFunction &&key)
    {
        if (!open_) {
            if (table_ != SignTable::Window && c == kProsignOpen)
                open_ = true;
            else
                key(c, FindPattern(c, table_));
            return;
        }
        if (c == kProsignClose)
            return Flush(key);
        if (IsWordBreak(c)) {
            Flush(key);
            return key(c, std::string_view());
        }
        const std::string_view pattern = FindPattern(c, table_);
        if (pattern.empty())
            return;
        if (letters_ == kMaxProsignLetters) {
            Flush(key);
            return key(c, pattern);
        }
        pattern_ += pattern;
        ++letters_;
    }

    // Keys a procedure sign still open.
    template <typename KeyFunction> void Flush(KeyFunction &&key)
    {
        if (!open_)
            return;
        open_ = false;
        if (!pattern_.empty())
            key(kProsignOpen, std::string_view(pattern_));
        pattern_.clear();
        letters_ = 0;
    }

private:
    SignTable table_;
    bool open_ = false;
    std::string pattern_;
    std::size_t letters_ = 0;
};

} // namespace tonvera
