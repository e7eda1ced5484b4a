#pragma once

// One prepared SQLite statement, finalised when it goes out of scope. Errors
// go to the caller's handler, which says which file they concern.

#include <cstdint>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace tonvera {

class Statement {
public:
    using OnError = std::function<void(const std::string &what)>; // must not return

    Statement(sqlite3 *db, std::string_view sql, OnError onError);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &Bind(int index, std::string_view text);
    Statement &Bind(int index, std::int64_t number);
    Statement &Bind(int index, double number);
    Statement &Bind(int index, std::optional<double> number);
    Statement &Bind(int index, std::optional<int> number);
    // NULL for an empty text.
    Statement &BindOrNull(int index, std::string_view text);

    // True while a row is there to read.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    // Makes the statement ready to run again with new values.
    void Reset();

    std::string Text(int column) const;
    std::int64_t Integer(int column) const;
    double Real(int column) const;
    bool IsNull(int column) const;

private:
    void Check(int result) const;

    sqlite3 *db_;
    sqlite3_stmt *statement_ = nullptr;
    OnError onError_;
};

} // namespace tonvera
