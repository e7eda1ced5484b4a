// A lesson of a length of sound: groups are drawn and their sound counted
// until the next would pass the length; the group that passes it is cut,
// later draws may still add a few signs, and in the classic spacing blanks
// fill the rest.

#include "LessonBuilder.h"

#include "MorseKeyer.h"
#include "RampedKeyer.h"
#include "WordBreak.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

namespace tonvera {

namespace {

// Rounds of counting a ramp's words, and how far around the counts they
// give its lesson is sought.
constexpr int kRampRounds = 4;
constexpr std::size_t kRampSpan = 3;

struct Piece {
    std::size_t length = 0; // bytes of the group
    std::int64_t cost = 0;  // samples, with the separator
};

// The samples each piece adds to a lesson of words words. Keyed after the
// pieces before it, a group followed by a word break costs what it costs in
// the row: every gap before its first sign was paid by the group before it.
// Without a ramp one keyer keys the whole lesson; on a ramp each word is
// keyed by the keyer of its speed, as RampedKeyer does. (A piece tried and
// not kept still moves the keyer's clock: in the exact timing a length may
// differ by a rounded sample.)
class LessonLength {
public:
    LessonLength(const KeyingSettings &settings, std::size_t words)
        : settings_(settings), ramp_(settings.speedUp), words_(words)
    {
    }

    std::int64_t LeadIn()
    {
        SampleCount count;
        if (!ramp_.Active())
            KeyerAt(0).Start(count);
        else
            MorseKeyer(AtOneSpeed(settings_, ramp_.fromWpm, settings_.leadInMs)).Start(count);
        return count.samples;
    }

    // The longest start of group, up to a sign, that costs at most room
    // samples with the separator after it: its length and cost, nothing when
    // not even its first sign fits; its first word is numbered word. The
    // group is keyed once, sign by sign, and no further than room, so a
    // group far longer than the lesson costs only what fits of it. The
    // keyer of the start's last word is left as after the separator; a
    // blank before the first sign is keyed by the first word's keyer.
    std::optional<Piece> Fit(std::string_view group, std::size_t word, std::int64_t room)
    {
        SampleCount count;
        std::optional<Piece> best;
        MorseKeyer *keyer = &KeyerAt(word);
        MorseKeyer *bestKeyer = nullptr;
        std::optional<MorseKeyer> bestEnd;
        bool inWord = false, started = false;
        for (std::size_t i = 0; i < group.size() && count.samples <= room; ++i) {
            const char c = group[i];
            if (!IsWordBreak(c) && !inWord) {
                if (started) {
                    keyer->Finish(count);
                    keyer = &KeyerAt(++word);
                }
                started = true;
            }
            inWord = !IsWordBreak(c);
            keyer->Key(c, count);
            if (!inWord)
                continue;
            MorseKeyer end = *keyer; // its tones shared: a copy costs no samples
            SampleCount withSeparator = count;
            for (const char blank : kGroupSeparator)
                end.Key(blank, withSeparator);
            end.Finish(withSeparator);
            if (withSeparator.samples <= room) {
                best = Piece{i + 1, withSeparator.samples};
                bestKeyer = keyer;
                bestEnd = std::move(end);
            }
        }
        SampleCount tried;
        keyer->Finish(tried);
        if (bestKeyer)
            *bestKeyer = std::move(*bestEnd);
        return best;
    }

    // One more blank after the lesson, whose last word is word.
    std::int64_t Blank(std::size_t word)
    {
        SampleCount count;
        MorseKeyer &keyer = KeyerAt(word);
        keyer.Key(' ', count);
        keyer.Finish(count);
        return count.samples;
    }

private:
    MorseKeyer &KeyerAt(std::size_t word)
    {
        if (!ramp_.Active())
            return keyers_.try_emplace(0, settings_).first->second;
        const int wpm = RampWpm(ramp_.fromWpm, ramp_.toWpm, words_, word);
        return keyers_.try_emplace(wpm, AtOneSpeed(settings_, wpm, 0)).first->second;
    }

    KeyingSettings settings_;
    SpeedRamp ramp_;
    std::size_t words_;
    std::map<int, MorseKeyer> keyers_; // by speed; the run's own under 0
};

struct Filled {
    std::string text;
    std::size_t words = 0;
    std::int64_t used = 0; // samples
};

// The first words words of group, without what follows them.
std::string_view FirstWords(std::string_view group, std::size_t words)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < group.size(); ++i)
        if (!IsWordBreak(group[i]) && (i == 0 || IsWordBreak(group[i - 1])) && seen++ == words) {
            group = group.substr(0, i);
            break;
        }
    while (!group.empty() && IsWordBreak(group.back()))
        group.remove_suffix(1);
    return group;
}

// The lesson as LessonLength counts it for words words, of at most limit
// words; groups(i) is the i-th group drawn, the same on every call.
template <typename Groups>
Filled Fill(const Groups &groups, std::int64_t budget, const KeyingSettings &settings,
            std::size_t words, std::size_t limit = SIZE_MAX)
{
    LessonLength length(settings, words);
    std::int64_t used = length.LeadIn();
    Filled lesson;
    for (std::size_t i = 0, misses = 0; misses < kTimedLessonTries; ++i) {
        if (lesson.words == limit)
            break;
        // Read where it was drawn: a group far longer than the lesson is not
        // copied, only what fits of it.
        const std::string_view drawn = groups(i);
        if (drawn.empty())
            break; // a source with nothing to key would never fill the time
        std::string_view group = drawn;
        if (limit != SIZE_MAX)
            group = FirstWords(drawn, limit - lesson.words);
        const std::optional<Piece> piece = length.Fit(group, lesson.words, budget - used);
        misses = piece ? 0 : misses + 1;
        if (!piece)
            continue;
        group = group.substr(0, piece->length); // a contact may be cut between its words
        lesson.text.append(group).append(kGroupSeparator);
        lesson.words += CountWords(group);
        used += piece->cost;
    }
    // Only where a blank is a pause of its own; in the standard spacing a run
    // of blanks is one word gap.
    if (settings.spacing == Spacing::Classic && settings.effectiveWpm == 0) {
        const std::size_t last = lesson.words > 0 ? lesson.words - 1 : 0;
        for (std::int64_t blank = length.Blank(last); used + blank <= budget;
             blank = length.Blank(last)) {
            lesson.text += ' ';
            used += blank;
        }
    }
    lesson.used = used;
    return lesson;
}

} // namespace

std::vector<std::string> GroupsThatFit(std::vector<std::string> groups, double seconds,
                                       const KeyingSettings &settings)
{
    LessonLength length(settings, 0);
    const std::int64_t room =
        std::int64_t(std::floor(seconds * settings.sampleRate)) - length.LeadIn();
    std::erase_if(groups, [&](const std::string &group) {
        const std::optional<Piece> piece = length.Fit(group, 0, room);
        return !piece || piece->length < group.size();
    });
    return groups;
}

std::string BuildTimedGroups(const NextGroup &next, double seconds, const KeyingSettings &settings,
                             const RandomIndex &drawIndex)
{
    const SpeedRamp ramp = settings.speedUp;
    const auto budget = std::int64_t(std::floor(seconds * settings.sampleRate));
    if (!ramp.Active()) {
        // Read once each, in turn: only the group being fitted is kept.
        std::optional<DrawnGroup> current;
        const auto inTurn = [&](std::size_t) {
            current = next(drawIndex);
            return current->Text();
        };
        return Fill(inTurn, budget, settings, 0).text;
    }
    // Every count of words reads the same groups again.
    std::vector<DrawnGroup> drawn;
    const auto groups = [&](std::size_t i) {
        while (drawn.size() <= i)
            drawn.push_back(next(drawIndex));
        return drawn[i].Text();
    };
    // Each word's speed depends on how many words the lesson has. Counting
    // at the middle speed, then again at the speeds each count gives, comes
    // near the count (or swings around it); of the counts near those, the
    // lesson is the longest of exactly as many words as its speeds assume.
    const KeyingSettings middle =
        AtOneSpeed(settings, (ramp.fromWpm + ramp.toWpm) / 2, settings.leadInMs);
    Filled lesson = Fill(groups, budget, middle, 0);
    lesson = Fill(groups, budget, settings, lesson.words);
    std::size_t fewest = lesson.words, most = lesson.words;
    for (int round = 1; round < kRampRounds; ++round) {
        lesson = Fill(groups, budget, settings, lesson.words);
        fewest = std::min(fewest, lesson.words);
        most = std::max(most, lesson.words);
    }
    std::optional<Filled> best;
    for (std::size_t count = fewest > kRampSpan ? fewest - kRampSpan : 1; count <= most + kRampSpan;
         ++count) {
        Filled exact = Fill(groups, budget, settings, count, count);
        if (exact.words == count && (!best || exact.used > best->used))
            best = std::move(exact);
    }
    return best ? best->text : lesson.text;
}

} // namespace tonvera
