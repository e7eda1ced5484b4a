/*
 * Builds JSON text piece by piece through chained calls, placing commas and closing brackets
 * itself from two stacks that grow and shrink together, one entry for each open object or array.
 */
#include "JsonWriter.h"

#include "CDecimal.h"
#include "JsonString.h"

#include <cmath>

namespace tonvera {

// For {"a":1,"b":2}, the key "b" adds the comma and sets afterKey_, so the 2 after it adds none. A
// value outside any container needs no comma either.
void JsonWriter::BeforeValue()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (hasValues_.empty())
        return;
    if (hasValues_.back())
        text_ += ',';
    hasValues_.back() = true;
}

JsonWriter &JsonWriter::Open(char opener, char closer)
{
    BeforeValue();
    text_ += opener;
    closers_ += closer;
    hasValues_.push_back(false);
    return *this;
}

JsonWriter &JsonWriter::Object()
{
    return Open('{', '}');
}

JsonWriter &JsonWriter::Array()
{
    return Open('[', ']');
}

// Needs an open object or array: back() on an empty stack is undefined.
JsonWriter &JsonWriter::End()
{
    text_ += closers_.back();
    closers_.pop_back();
    hasValues_.pop_back();
    return *this;
}

JsonWriter &JsonWriter::Key(std::string_view name)
{
    BeforeValue();
    text_ += JsonString(name);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter &JsonWriter::String(std::string_view utf8)
{
    BeforeValue();
    text_ += JsonString(utf8);
    return *this;
}

JsonWriter &JsonWriter::Integer(long long value)
{
    BeforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonWriter &JsonWriter::Fixed(double value, int decimals)
{
    // JSON has no NaN or infinity. Null() calls BeforeValue itself, so this must come first.
    if (!std::isfinite(value))
        return Null();
    BeforeValue();
    text_ += CDecimal(value, decimals);
    return *this;
}

JsonWriter &JsonWriter::Bool(bool value)
{
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::Null()
{
    BeforeValue();
    text_ += "null";
    return *this;
}

} // namespace tonvera
