/*
 * Takes one SQLite statement through its cycle: prepare, bind, step, read columns, and reset to go
 * again. The results of preparing, binding and stepping pass through Check, which hands a
 * failure's reason to the handler. Parameters count from 1, columns from 0, and columns may be
 * read only after Step has returned true.
 */
#include "Statement.h"

#include "SqliteReason.h"

namespace tonvera {

Statement::Statement(sqlite3 *db, std::string_view sql, OnError onError)
    : db_(db), onError_(std::move(onError))
{
    Check(sqlite3_prepare_v2(db_, sql.data(), int(sql.size()), &statement_, nullptr));
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

void Statement::Check(int result) const
{
    // SqliteReason reads the connection's last error and errno, so no other call may come between
    // the failure and this.
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        onError_(SqliteReason(db_));
}

Statement &Statement::Bind(int index, std::string_view text)
{
    Check(sqlite3_bind_text(statement_, index, text.data(), int(text.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement &Statement::Bind(int index, std::int64_t number)
{
    Check(sqlite3_bind_int64(statement_, index, number));
    return *this;
}

Statement &Statement::Bind(int index, double number)
{
    Check(sqlite3_bind_double(statement_, index, number));
    return *this;
}

Statement &Statement::Bind(int index, std::optional<double> number)
{
    Check(number ? sqlite3_bind_double(statement_, index, *number)
                 : sqlite3_bind_null(statement_, index));
    return *this;
}

Statement &Statement::Bind(int index, std::optional<int> number)
{
    Check(number ? sqlite3_bind_int64(statement_, index, *number)
                 : sqlite3_bind_null(statement_, index));
    return *this;
}

Statement &Statement::BindOrNull(int index, std::string_view text)
{
    if (text.empty()) {
        Check(sqlite3_bind_null(statement_, index));
        return *this;
    }
    return Bind(index, text);
}

bool Statement::Step()
{
    const int result = sqlite3_step(statement_);
    Check(result);
    return result == SQLITE_ROW;
}

void Statement::Run()
{
    while (Step()) {
    }
}

void Statement::Reset()
{
    // The result would only repeat a failure Step has reported. Bindings outlive a reset, so
    // without the clearing a parameter not bound again would keep its old value instead of NULL.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::string Statement::Text(int column) const
{
    // The size is asked for after the conversion to UTF-8, which can change it. NULL reads as an
    // empty text.
    const auto *text = sqlite3_column_text(statement_, column);
    return text ? std::string(reinterpret_cast<const char *>(text),
                              std::size_t(sqlite3_column_bytes(statement_, column)))
                : std::string();
}

std::int64_t Statement::Integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

double Statement::Real(int column) const
{
    return sqlite3_column_double(statement_, column);
}

bool Statement::IsNull(int column) const
{
    // Ask before Text, Integer or Real: once one of them has converted the column, its type is
    // undefined.
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

} // namespace tonvera
