// Every command line and input file the option and reader fuzzing found a
// fault with, run against the ordinary build: each must end as its row
// says, in its own words, without a crash. The rows are in
// tests/fuzz/corpus/cases.txt (see the comment at its top).

#include "CliRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tonvera::test {
namespace {

struct CorpusCase {
    std::string name;
    int status = 0;
    std::string err;
    std::vector<std::string> args;
    std::optional<std::string> inputFile;
};

// gtest shows a case by its name.
void PrintTo(const CorpusCase &c, std::ostream *out)
{
    *out << c.name;
}

const std::filesystem::path kCorpus = TONVERA_FUZZ_CORPUS;

// \xHH, \t and \\ as the bytes they stand for; {inputs} as the inputs'
// folder.
std::string Unescaped(std::string_view field)
{
    std::string bytes;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field.substr(i).starts_with("{inputs}")) {
            bytes += (kCorpus / "inputs").string();
            i += std::string_view("{inputs}").size() - 1;
        } else if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 'x') {
            bytes += char(std::stoi(std::string(field.substr(i + 2, 2)), nullptr, 16));
            i += 3;
        } else if (field[i] == '\\' && i + 1 < field.size()) {
            bytes += field[i + 1] == 't' ? '\t' : field[i + 1];
            ++i;
        } else {
            bytes += field[i];
        }
    }
    return bytes;
}

std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

std::vector<CorpusCase> LoadCorpus()
{
    std::vector<CorpusCase> cases;
    std::ifstream file(kCorpus / "cases.txt");
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() < 4)
            throw std::runtime_error("a malformed corpus line: " + line);
        CorpusCase c{fields[0], std::stoi(fields[1]), Unescaped(fields[2]), {}, {}};
        for (std::size_t i = 3; i < fields.size(); ++i) {
            if (fields[i].starts_with("<"))
                c.inputFile = (kCorpus / "inputs" / fields[i].substr(1)).string();
            else
                c.args.push_back(Unescaped(fields[i]));
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

class CliFuzzCorpusTest : public testing::TestWithParam<CorpusCase> {
protected:
    TempDir dir_;
};

TEST_P(CliFuzzCorpusTest, EndsAsItsRowSays)
{
    const CorpusCase &c = GetParam();
    // A history of its own, and no sound server: a lesson that would be
    // played fails in one line instead.
    const CliResult run =
        RunCli(dir_.path(), {.args = c.args,
                             .inputFile = c.inputFile,
                             .outputPipe = true,
                             .environment = {{"XDG_DATA_HOME", (dir_ / "data").string()},
                                             {"PULSE_SERVER", (dir_ / "no-server").string()}}});
    EXPECT_EQ(run.signal, 0) << run.err;
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, c.err.empty() ? "" : c.err + "\n");
    if (c.status == 2) {
        EXPECT_EQ(run.out, "") << "a refusal writes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CliFuzzCorpusTest, testing::ValuesIn(LoadCorpus()),
                         [](const testing::TestParamInfo<CorpusCase> &row) {
                             return row.param.name;
                         });

} // namespace
} // namespace tonvera::test
