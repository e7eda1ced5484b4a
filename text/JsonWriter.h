#pragma once

// JSON for scripts, written as it goes: the writer puts in the commas, the
// colons and the closing brackets, so a report says only what it holds.
// Compact (no blanks), keys in the order given, numbers in the C form
// whatever the locale, strings as JsonString makes them.

#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

class JsonWriter {
public:
    // { and [; End closes the last one opened.
    JsonWriter &Object();
    JsonWriter &Array();
    JsonWriter &End();
    // The next value's name, inside an object.
    JsonWriter &Key(std::string_view name);

    JsonWriter &String(std::string_view utf8);
    JsonWriter &Integer(long long value);
    // value with decimals (0 to 40) digits after the point ("73.3"); null
    // when it is not finite, which JSON cannot hold.
    JsonWriter &Fixed(double value, int decimals);
    JsonWriter &Bool(bool value);
    JsonWriter &Null();

    // Everything written; every object and array must have been closed.
    const std::string &Text() const { return text_; }

private:
    void BeforeValue();
    JsonWriter &Open(char opener, char closer);

    std::string text_;
    std::string closers_;         // one for each object or array open, innermost last
    std::vector<bool> hasValues_; // the same: whether a value is in it yet
    bool afterKey_ = false;
};

} // namespace tonvera
