// What the history's checks before writing cost: a writer opens the file
// and runs SQLite's full integrity check; a reader only opens it. Histories
// of 100 to 10,000 lessons of 500 signs (a 5-minute lesson at 20 WPM, sent
// and copied), as years of daily practice make.

#include "History.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

using tonvera::History;
using tonvera::HistoryAccess;

std::filesystem::path MakeHistory(int lessons)
{
    std::string folder = (std::filesystem::temp_directory_path() / "tonvera-bench-XXXXXX");
    if (!::mkdtemp(folder.data()))
        throw std::filesystem::filesystem_error("mkdtemp", folder,
                                                std::error_code(errno, std::generic_category()));
    const std::filesystem::path path = std::filesystem::path(folder) / "history.sqlite3";
    History(path, HistoryAccess::Write); // the schema
    sqlite3 *db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    std::mt19937 random(18);
    const std::string signs = "KMURESNAPTLWIJZFOYVG";
    for (int lesson = 0; lesson < lessons; ++lesson) {
        std::string text;
        for (int sign = 0; sign < 500; ++sign)
            text += signs[random() % signs.size()];
        const std::string insert =
            "INSERT INTO lessons (taken_at, source, koch_level, sign_set, wpm, spacing, sent, "
            "copied, signs, errors, accuracy) VALUES ('2026-01-01T00:00:00Z', 'train', 20, '" +
            signs + "', 20, 'classic', '" + text + "', '" + text + "', 500, 5, 99)";
        sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr);
        for (const char sign : signs)
            sqlite3_exec(db,
                         ("INSERT INTO lesson_signs VALUES (last_insert_rowid(), '" +
                          std::string(1, sign) + "', 25, 1)")
                             .c_str(),
                         nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

void Open(benchmark::State &state, HistoryAccess access)
{
    const std::filesystem::path path = MakeHistory(int(state.range(0)));
    for (auto _ : state) {
        const History history(path, access);
        benchmark::DoNotOptimize(&history);
    }
    state.counters["MB"] = double(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove_all(path.parent_path());
}

void OpenForWriting(benchmark::State &state)
{
    Open(state, HistoryAccess::Write);
}

void OpenForReading(benchmark::State &state)
{
    Open(state, HistoryAccess::Read);
}

} // namespace

BENCHMARK(OpenForWriting)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenForReading)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
