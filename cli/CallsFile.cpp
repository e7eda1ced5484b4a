#include "CallsFile.h"

#include "InputFile.h"
#include "QuotedValue.h"
#include "Translation.h"

#include "SameCode.h"
#include "SignTables.h"
#include "TextEncoding.h"

#include <algorithm>
#include <stdexcept>

namespace tonvera::cli {

std::vector<std::string> CallsOfFile(const std::string &name, SignTable table, const char *command)
{
    const std::string text = ToWindows1251(InputFile(name, command).ReadAll(), TextEncoding::Auto);
    std::vector<std::string> calls;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos)
            continue;
        const std::string call =
            LatinByCode(line.substr(first, line.find_last_not_of(" \t\r") - first + 1), table);
        if (std::all_of(call.begin(), call.end(),
                        [&](char c) { return !FindPattern(c, table).empty(); }))
            calls.push_back(call);
    }
    if (calls.empty())
        throw std::runtime_error(
            Substituted(_("{1} holds no call that can be keyed"), {Quoted(name)}));
    return calls;
}

} // namespace tonvera::cli
