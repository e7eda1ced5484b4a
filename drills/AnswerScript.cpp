#include "AnswerScript.h"

#include <charconv>

namespace tonvera {

std::vector<ScriptedAnswer> ParseAnswerScript(std::string_view text)
{
    std::vector<ScriptedAnswer> answers;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.starts_with('#'))
            continue;
        ScriptedAnswer answer;
        const auto [past, error] =
            std::from_chars(line.data(), line.data() + line.size(), answer.delayMs);
        const std::size_t digits = std::size_t(past - line.data());
        if (error != std::errc() || answer.delayMs < 0 ||
            answer.delayMs > kLongestScriptedDelayMs || digits + 1 >= line.size() ||
            line[digits] != ' ')
            throw AnswerScriptError(number);
        answer.answer = std::string(line.substr(digits + 1));
        answers.push_back(std::move(answer));
    }
    return answers;
}

} // namespace tonvera
