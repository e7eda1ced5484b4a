#include "CopyCheck.h"

#include "Capitals.h"
#include "MorseTable.h"
#include "SignReader.h"
#include "WordBreak.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace tonvera {

namespace {

// A learner may write in small letters, Cyrillic too; a sent text is keyed
// as the table folds it.
char Folded(char c, bool copied, SignTable table)
{
    return KeyedAs(copied ? Capital(c) : c, table);
}

// Every pattern of a table has at most seven elements, so its code fits a byte.
using Codes = std::array<std::uint8_t, 256>;

Codes CodesOf(SignTable table)
{
    Codes codes{};
    for (int byte = 0; byte < 256; ++byte) {
        const std::string_view pattern = FindPattern(char(byte), table);
        if (pattern.empty() || char(byte) != KeyedAs(char(byte), table))
            continue;
        std::uint8_t code = 1;
        for (const char element : pattern)
            code = std::uint8_t(code * 2 + (element == '-' ? 1 : 0));
        codes[std::size_t(byte)] = code;
    }
    return codes;
}

const Codes &CodeByByte(SignTable table)
{
    static const Codes window = CodesOf(SignTable::Window);
    static const Codes international = CodesOf(SignTable::International);
    static const Codes russian = CodesOf(SignTable::Russian);
    return table == SignTable::Window    ? window
           : table == SignTable::Russian ? russian
                                         : international;
}

// Signs are compared by their pattern: a procedure sign may be longer than a
// byte's code holds, so each pattern of one check gets a small number of its
// own. Past the numbers a byte holds (only distinct procedure signs by the
// hundred get there), the rest share the last one.
class PatternNumbers {
public:
    // The number of a one-character sign, remembered by its byte: most
    // signs are these, and a lookup by pattern for each would cost more
    // than the rest of reading.
    std::uint8_t OfSign(char sign, std::string_view pattern)
    {
        std::uint8_t &number = bySign_[static_cast<unsigned char>(sign)];
        if (number == 0)
            number = Of(pattern);
        return number;
    }

    std::uint8_t Of(std::string_view pattern)
    {
        const auto found = numbers_.find(pattern);
        if (found != numbers_.end())
            return found->second;
        const auto number = std::uint8_t(std::min<std::size_t>(numbers_.size() + 1, 255));
        numbers_.emplace(std::string(pattern), number);
        return number;
    }

private:
    std::map<std::string, std::uint8_t, std::less<>> numbers_;
    std::array<std::uint8_t, 256> bySign_{};
};

// The signs of a text without its blanks, each with the group it was in.
struct Signs {
    std::string shown;               // one byte a sign
    std::vector<std::uint8_t> codes; // the number of each sign's pattern
    std::vector<int> group;          // the index of each sign's group
    int groups = 0;
    bool inGroup = false;

    void Add(char sign, std::uint8_t code)
    {
        if (!inGroup)
            ++groups;
        inGroup = true;
        shown += sign;
        codes.push_back(code);
        group.push_back(groups - 1);
    }
};

// A procedure sign is shown as the one character keyed the same, when the
// table has one (<AR> as +, <BT> as =, <KN> as (), else as kProsignOpen.
char ProsignShown(std::string_view pattern, SignTable table)
{
    for (int byte = 0x20; byte < 0x80; ++byte)
        if (KeyedAs(char(byte), table) == char(byte) && FindPattern(char(byte), table) == pattern)
            return char(byte);
    return kProsignOpen;
}

// The procedure signs a text sends, by the letters written in them (AR for
// <AR>), with their patterns.
using Prosigns = std::map<std::string, std::string, std::less<>>;

// Reads text into signs. A procedure sign in angle brackets is one sign;
// in a copy, a word written as the letters of a procedure sign the lesson
// sent (AR for <AR>) is that sign too, as is one character of its code (+).
Signs SignsOf(std::string_view text, bool copied, SignTable table, PatternNumbers &numbers,
              Prosigns &prosigns)
{
    Signs signs;
    SignReader reader(table);
    std::string letters; // of the procedure sign being read
    bool inProsign = false;
    const auto key = [&](char c, std::string_view pattern) {
        if (IsWordBreak(c)) {
            signs.inGroup = false;
            return;
        }
        if (pattern.empty())
            return; // never keyed, or names no sign: nothing to hear
        if (c != kProsignOpen) {
            const char sign = Folded(c, copied, table);
            return signs.Add(sign, numbers.OfSign(sign, pattern));
        }
        if (!copied)
            prosigns.emplace(letters, pattern);
        signs.Add(ProsignShown(pattern, table), numbers.Of(pattern));
    };
    const auto read = [&](char written) {
        const char c = copied ? Capital(written) : written;
        if (table != SignTable::Window && c == kProsignOpen && !inProsign) {
            inProsign = true;
            letters.clear();
        } else if (inProsign && letters.size() < kMaxProsignLetters &&
                   !FindPattern(c, table).empty()) {
            letters += Folded(c, copied, table);
        }
        reader.Read(c, key);
        if (c == kProsignClose || IsWordBreak(c))
            inProsign = false;
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end =
            std::min(text.size(), std::size_t(std::find_if(text.begin() + std::ptrdiff_t(start),
                                                           text.end(), IsWordBreak) -
                                              text.begin()));
        const std::string_view word = text.substr(start, end - start);
        std::string capitals;
        for (const char c : word)
            capitals += Folded(c, copied, table);
        const auto prosign = copied ? prosigns.find(capitals) : prosigns.end();
        if (prosign != prosigns.end() && !word.empty()) {
            signs.Add(ProsignShown(prosign->second, table), numbers.Of(prosign->second));
        } else {
            for (const char c : word)
                read(c);
        }
        if (end == text.size())
            break;
        read(text[end]);
        start = end + 1;
    }
    reader.Flush(key);
    return signs;
}

// Alignments of the same cost can set a copied sign against the same sign of
// a later sent group, beyond a run of missed signs, where it would as well
// stand against the first of them: the copied group "KMURE" for the sent
// "KMURE SNAPE" as KMUR, SNAP and E missed, then E. Each such sign is moved to
// the front of the run when the copied sign before it is of its copied group
// and stands in the group that starts the run, so a missed group is missed
// whole and a group copied right shows right.
void KeepCopiedGroupsWhole(std::vector<AlignStep> &steps, const Signs &sent, const Signs &copied)
{
    // The signs of each before each step.
    std::vector<std::size_t> sentBefore(steps.size()), copiedBefore(steps.size());
    for (std::size_t step = 0, s = 0, c = 0; step < steps.size(); ++step) {
        sentBefore[step] = s;
        copiedBefore[step] = c;
        s += steps[step] != AlignStep::Extra;
        c += steps[step] != AlignStep::Missing;
    }
    for (std::size_t step = 1; step < steps.size(); ++step) {
        if (steps[step] != AlignStep::Match || steps[step - 1] != AlignStep::Missing)
            continue;
        std::size_t first = step - 1; // of the run of missed signs
        while (first > 0 && steps[first - 1] == AlignStep::Missing)
            --first;
        if (first == 0 || steps[first - 1] == AlignStep::Extra)
            continue;
        const std::size_t runStart = sentBefore[first], matched = sentBefore[step],
                          c = copiedBefore[step];
        if (sent.codes[runStart] != sent.codes[matched] ||
            sent.group[runStart] == sent.group[matched] || copied.group[c - 1] != copied.group[c] ||
            sent.group[sentBefore[first - 1]] != sent.group[runStart])
            continue;
        steps[first] = AlignStep::Match;
        for (std::size_t moved = first + 1; moved <= step; ++moved) {
            steps[moved] = AlignStep::Missing;
            sentBefore[moved] = runStart + (moved - first);
            copiedBefore[moved] = c + 1;
        }
    }
}

// Lays the aligned signs out by the sent groups. A copied group none of whose
// signs stands against a sent one is shown as an extra group of its own;
// other extra signs go with the sent group they were copied in.
std::vector<AlignedGroup> GroupsOf(const std::vector<AlignStep> &steps, const Signs &sent,
                                   const Signs &copied)
{
    std::vector<bool> heardInPlace(std::size_t(copied.groups), false);
    for (std::size_t step = 0, c = 0; step < steps.size(); ++step) {
        if (steps[step] == AlignStep::Missing)
            continue;
        if (steps[step] != AlignStep::Extra)
            heardInPlace[std::size_t(copied.group[c])] = true;
        ++c;
    }

    std::vector<AlignedGroup> groups;
    std::vector<SignMark> pending; // extra signs before the first sent one
    int sentGroup = -1, extraGroup = -1;
    std::size_t sentIndex = 0; // in groups, of the sent group being laid out
    std::size_t s = 0, c = 0;
    for (const AlignStep step : steps) {
        if (step == AlignStep::Extra) {
            const SignMark mark{SignMark::Extra, '\0', copied.shown[c]};
            const int group = copied.group[c++];
            if (!heardInPlace[std::size_t(group)]) {
                if (group != extraGroup)
                    groups.emplace_back();
                extraGroup = group;
                groups.back().marks.push_back(mark);
            } else if (sentGroup < 0) {
                pending.push_back(mark);
            } else {
                groups[sentIndex].marks.push_back(mark);
            }
            continue;
        }
        if (sent.group[s] != sentGroup) {
            sentGroup = sent.group[s];
            extraGroup = -1;
            sentIndex = groups.size();
            groups.emplace_back();
            groups.back().marks = std::exchange(pending, {});
        }
        const char heard = step == AlignStep::Missing ? '\0' : copied.shown[c++];
        const SignMark::Kind kind = step == AlignStep::Match   ? SignMark::Right
                                    : step == AlignStep::Wrong ? SignMark::Wrong
                                                               : SignMark::Missing;
        groups[sentIndex].marks.push_back({kind, sent.shown[s++], heard});
    }
    if (!pending.empty())
        groups.push_back({{}, {}, 0, std::move(pending)});

    for (AlignedGroup &group : groups)
        for (const SignMark &mark : group.marks) {
            if (mark.sent)
                group.sent += mark.sent;
            if (mark.copied)
                group.copied += mark.copied;
            group.errors += mark.kind != SignMark::Right;
        }
    return groups;
}

} // namespace

std::uint8_t SignCode(char c, bool copied, SignTable table)
{
    return CodeByByte(table)[static_cast<unsigned char>(Folded(c, copied, table))];
}

CopyCheck CheckCopy(std::string_view sentText, std::string_view copiedText, SignTable table)
{
    PatternNumbers numbers;
    Prosigns prosigns;
    const Signs sent = SignsOf(sentText, false, table, numbers, prosigns);
    const Signs copied = SignsOf(copiedText, true, table, numbers, prosigns);
    SignAlignment alignment = AlignSigns(sent.codes, copied.codes);
    KeepCopiedGroupsWhole(alignment.steps, sent, copied);

    CopyCheck check;
    check.groups = GroupsOf(alignment.steps, sent, copied);
    check.sentGroups = sent.groups;
    check.signs = int(sent.codes.size());
    check.errors = alignment.distance;
    check.exact = alignment.exact;
    check.accuracy = check.signs == 0
                         ? (check.errors == 0 ? 100.0 : 0.0)
                         : std::max(0.0, 100.0 * (1.0 - double(check.errors) / check.signs));

    std::map<std::pair<char, char>, int> confused;
    std::map<char, SignScore> scores;
    for (const AlignedGroup &group : check.groups)
        for (const SignMark &mark : group.marks) {
            if (mark.kind == SignMark::Extra)
                continue;
            SignScore &score = scores.try_emplace(mark.sent, SignScore{mark.sent}).first->second;
            ++score.sent;
            if (mark.kind != SignMark::Right) {
                ++score.wrong;
                ++confused[{mark.sent, mark.copied}];
            }
        }
    for (const auto &[signs, count] : confused)
        check.confusions.push_back({signs.first, signs.second, count});
    std::stable_sort(check.confusions.begin(), check.confusions.end(),
                     [](const Confusion &a, const Confusion &b) { return a.count > b.count; });
    for (const auto &[sign, score] : scores)
        check.scores.push_back(score);
    return check;
}

} // namespace tonvera
