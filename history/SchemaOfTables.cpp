#include "SchemaOfTables.h"

#include "Migrations.h"
#include "Statement.h"

#include <algorithm>
#include <memory>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace tonvera {

namespace {

// "table lessons", "column lessons.wpm_to", "index ..." for each of the
// file's own tables, columns, indexes, views and triggers; SQLite's
// internal ones (sqlite_autoindex_..., sqlite_sequence) are left out.
std::set<std::string> SchemaNames(sqlite3 *db, const Statement::OnError &onError)
{
    std::set<std::string> names;
    Statement objects(db,
                      "SELECT m.type, m.name, p.name FROM sqlite_schema AS m "
                      "LEFT JOIN pragma_table_info(m.name) AS p ON m.type = 'table' "
                      "WHERE m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                      onError);
    while (objects.Step()) {
        const std::string type = objects.Text(0), name = objects.Text(1);
        names.insert(type + " " + name);
        if (!objects.IsNull(2))
            names.insert("column " + name + "." + objects.Text(2));
    }
    return names;
}

// What the schema holds after each step: [0] nothing, [N] after step N.
std::vector<std::set<std::string>> NamesAfterEachStep()
{
    sqlite3 *opened = nullptr;
    const int result = sqlite3_open(":memory:", &opened);
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> memory(opened, sqlite3_close);
    if (result != SQLITE_OK)
        throw std::bad_alloc();
    const auto fail = [](const std::string &why) {
        throw std::logic_error("the history's schema steps: " + why);
    };
    std::vector<std::set<std::string>> steps{{}};
    for (const char *step : HistoryMigrations()) {
        if (sqlite3_exec(memory.get(), step, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sqlite3_errmsg(memory.get()));
        steps.push_back(SchemaNames(memory.get(), fail));
    }
    return steps;
}

} // namespace

std::int64_t SchemaVersionOfTables(sqlite3 *db,
                                   const std::function<void(const std::string &)> &onError)
{
    static const std::vector<std::set<std::string>> steps = NamesAfterEachStep();
    const std::set<std::string> found = SchemaNames(db, onError);
    std::size_t version = 0;
    while (version + 1 < steps.size() &&
           std::includes(found.begin(), found.end(), steps[version + 1].begin(),
                         steps[version + 1].end()))
        ++version;
    return std::int64_t(version);
}

} // namespace tonvera
