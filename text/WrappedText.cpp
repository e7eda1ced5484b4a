#include "WrappedText.h"

#include <algorithm>
#include <span>
#include <vector>

namespace tonvera {

namespace {

// Characters, not bytes: UTF-8's continuation bytes take no column.
std::size_t Columns(std::string_view text)
{
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::size_t Indent(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

bool IsEntry(std::string_view line)
{
    const std::size_t indent = Indent(line);
    return indent > 0 && indent < line.size() && line[indent] == '-';
}

// Where an entry's description starts: after the first gap of two blanks
// past the option's name; npos when it has none on its first line.
std::size_t DescriptionColumn(std::string_view line)
{
    const std::size_t gap = line.find("  ", Indent(line));
    if (gap == std::string_view::npos)
        return gap;
    const std::size_t description = line.find_first_not_of(' ', gap);
    return description == std::string_view::npos ? description
                                                 : Columns(line.substr(0, description));
}

// Fills the words of lines (the first as it is laid out, the rest each
// word after one blank) into lines of at most width, the continuations
// indented by hang, each line broken ending in lineEnd.
void Fill(std::span<const std::string_view> lines, std::size_t hang, std::size_t width,
          std::string_view lineEnd, std::string &out)
{
    std::string line;
    std::size_t columns = 0;
    bool wordOnLine = false;
    const auto add = [&](std::string_view blank, std::string_view word) {
        const std::size_t wide = Columns(word);
        if (wordOnLine && columns + blank.size() + wide + lineEnd.size() > width) {
            out.append(line).append(lineEnd).append("\n");
            line.assign(hang, ' ');
            columns = hang;
            blank = {};
        }
        line.append(blank).append(word);
        columns += blank.size() + wide;
        wordOnLine = true;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view rest = lines[i];
        if (i > 0)
            rest.remove_prefix(Indent(rest));
        while (!rest.empty()) {
            const std::size_t start = rest.find_first_not_of(' ');
            if (start == std::string_view::npos)
                break;
            const std::size_t end = std::min(rest.find(' ', start), rest.size());
            // The first line keeps its own blanks (the column of its
            // description); the lines joined to it one blank between words.
            add(i > 0 && wordOnLine ? " " : rest.substr(0, start), rest.substr(start, end - start));
            rest.remove_prefix(end);
        }
    }
    out.append(line).append("\n");
}

} // namespace

std::string WrappedText(std::string_view text, std::size_t width, std::string_view command)
{
    const std::vector<std::string_view> lines = Lines(text);
    const auto fits = [&](std::string_view line) { return Columns(line) <= width; };
    if (std::all_of(lines.begin(), lines.end(), fits))
        return std::string(text);
    std::string out;
    for (std::size_t i = 0; i < lines.size();) {
        const std::string_view first = lines[i];
        const std::size_t indent = Indent(first);
        std::size_t hang = indent;
        std::size_t end = i + 1;
        if (first.empty()) {
            out.append("\n");
            ++i;
            continue;
        }
        if (IsEntry(first)) {
            const std::size_t next = end < lines.size() ? Indent(lines[end]) : 0;
            const bool continued = end < lines.size() && next > indent &&
                                   next < lines[end].size() && lines[end][next] != '-';
            hang = continued ? next : DescriptionColumn(first);
            if (hang == std::string_view::npos)
                hang = indent + 4;
            while (end < lines.size() && Indent(lines[end]) == hang && hang < lines[end].size() &&
                   lines[end][hang] != '-')
                ++end;
        } else if (indent == 0 && end < lines.size() && Indent(lines[end]) > 0 &&
                   Indent(lines[end]) < lines[end].size()) {
            // "Usage: tonvera-cli ..." over its other forms: continued under them.
            hang = Indent(lines[end]);
        } else if (indent == 0) {
            while (end < lines.size() && !lines[end].empty() && Indent(lines[end]) == 0)
                ++end;
        }
        // A command to type stays one command: its lines continued with a
        // backslash, as a shell reads them.
        const bool shell = !command.empty() && indent > 0 &&
                           first.substr(indent).starts_with(std::string(command) + " ");
        if (shell)
            hang = indent + 4;
        const std::span<const std::string_view> block = std::span(lines).subspan(i, end - i);
        if (std::all_of(block.begin(), block.end(), fits)) {
            for (const std::string_view line : block)
                out.append(line).append("\n");
        } else {
            // A description column past half the width leaves too little room.
            hang = std::min(hang, std::max(indent, width / 2));
            Fill(block, hang, width, shell ? " \\" : "", out);
        }
        i = end;
    }
    if (!text.empty() && text.back() != '\n')
        out.pop_back();
    return out;
}

} // namespace tonvera
