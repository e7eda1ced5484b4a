// Contacts as operators make them: each operator's name and town from the
// country of the call, two different names and reports, several contacts
// in each language, and a Russian contact in Russian words (ДИПОЛЬ) calling
// CQ mostly and ВСЕМ now and then.

#include "QsoText.h"

#include "TextEncoding.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tonvera {
namespace {

std::vector<std::string> Words(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The word after the first "key" in words, or "".
std::string After(const std::vector<std::string> &words, const std::string &key)
{
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == key)
            return words[i + 1];
    return "";
}

// One contact read as a listener reads it: each station's call, and the
// name, town and report it sends.
struct Heard {
    std::vector<std::string> overs; // the contact's overs, in UTF-8
    std::string callA, callB, nameA, nameB, townA, townB, reportToB, reportToA, antenna;
};

Heard Hear(QsoLanguage language, int seed)
{
    RandomSource random(static_cast<unsigned>(seed));
    const std::string text = Windows1251ToUtf8(BuildQso(language, true, std::ref(random)));
    Heard heard;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find("  ", start), text.size());
        heard.overs.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    const std::string de = language == QsoLanguage::English ? "DE" : "ДЕ";
    const std::string name = language == QsoLanguage::English ? "NAME" : "ИМЯ";
    const std::string antenna = language == QsoLanguage::English ? "ANT" : "АНТЕННА";
    const auto a = Words(heard.overs.at(2)), b = Words(heard.overs.at(3));
    heard.callA = After(Words(heard.overs.at(0)), de);
    heard.callB = After(Words(heard.overs.at(1)), de);
    heard.nameA = After(a, name);
    heard.nameB = After(b, name);
    heard.townA = After(a, "QTH");
    heard.townB = After(b, "QTH");
    heard.reportToB = After(a, "RST");
    heard.reportToA = After(b, "RST");
    heard.antenna = After(b, antenna);
    return heard;
}

// The operator's own call: DL1ABC of R3/DL1ABC, UA9XYZ of UA9XYZ/P.
std::string Home(const std::string &call)
{
    std::string home, part;
    std::istringstream in(call);
    while (std::getline(in, part, '/'))
        if (part.size() > home.size())
            home = part;
    return home;
}

constexpr int kContacts = 400;

TEST(Qso, OperatorsNeverShareANameAndHearEachOtherDifferently)
{
    for (const QsoLanguage language : {QsoLanguage::English, QsoLanguage::Russian})
        for (int seed = 0; seed < kContacts; ++seed) {
            const Heard heard = Hear(language, seed);
            SCOPED_TRACE(heard.overs.at(2) + " | " + heard.overs.at(3));
            ASSERT_FALSE(heard.nameA.empty());
            ASSERT_FALSE(heard.reportToB.empty());
            EXPECT_NE(heard.nameA, heard.nameB);
            EXPECT_NE(heard.reportToA, heard.reportToB);
        }
}

// Names and towns are those of the call's country: a Russian call a Russian
// operator in a Russian town of its call area, a foreign one never a Russian
// name or town (the contact IK5ULW … ИМЯ НИКОЛАЙ … QTH ТОМСК was possible).
TEST(Qso, NamesAndTownsFollowTheCallsCountry)
{
    const std::set<std::string> russianNames = {"ОЛЕГ", "ИГОРЬ",  "СЕРГЕЙ",  "АНДРЕЙ",
                                                "ЮРИЙ", "ВИКТОР", "НИКОЛАЙ", "ПАВЕЛ"};
    const struct {
        const char *country;
        std::vector<std::string> prefixes; // of the home call, before its digit
        std::set<std::string> towns;
    } countries[] = {
        {"Japan", {"JA"}, {"ТОКИО", "ОСАКА"}},
        {"Australia", {"VK"}, {"СИДНЕЙ", "ПЕРТ"}},
        {"Italy", {"I", "IK", "IZ"}, {"РИМ", "МИЛАН", "ФЛОРЕНЦИЯ"}},
        {"Germany", {"DL", "DJ", "DK"}, {"БЕРЛИН", "ГАМБУРГ", "МЮНХЕН"}},
        {"Russia's centre",
         {"R", "RA", "RC", "RD", "RG", "RK", "RM", "RN", "RT", "RU", "RV", "RW", "RX", "RZ", "UA",
          "UB", "UC", "UD", "UI"},
         {"МОСКВА", "ТУЛА", "КУРСК", "ТВЕРЬ"}},
    };
    std::set<std::string> seen;
    for (int seed = 0; seed < kContacts * 5; ++seed) {
        const Heard heard = Hear(QsoLanguage::Russian, seed);
        for (const auto &[call, name, town] : {std::tuple(heard.callA, heard.nameA, heard.townA),
                                               std::tuple(heard.callB, heard.nameB, heard.townB)}) {
            SCOPED_TRACE(call + " " + name + " " + town);
            const std::string home = Home(call);
            const std::size_t digit = home.find_first_of("0123456789");
            const std::string prefix = home.substr(0, digit);
            const bool russian = prefix[0] == 'R' || (prefix[0] == 'U' && prefix.size() == 2 &&
                                                      prefix[1] >= 'A' && prefix[1] <= 'I');
            EXPECT_EQ(russianNames.count(name) == 1, russian);
            for (const auto &country : countries) {
                const bool centre = std::string(country.country) == "Russia's centre";
                if (centre && home[digit] != '3')
                    continue;
                for (const std::string &p : country.prefixes)
                    if (p == prefix) {
                        seen.insert(country.country);
                        EXPECT_EQ(country.towns.count(town), 1u) << country.country;
                    }
            }
        }
    }
    EXPECT_EQ(seen.size(), std::size(countries)) << "too few contacts to meet every country";
}

TEST(Qso, EachLanguageHasSeveralContactsAndRussianOnesSpeakRussian)
{
    const std::set<std::string> russianAntennas = {"ДИПОЛЬ", "ВЕРТИКАЛ", "ЯГИ", "ЛУЧ", "ДЕЛЬТА"};
    for (const QsoLanguage language : {QsoLanguage::English, QsoLanguage::Russian}) {
        std::set<std::size_t> shapes; // the words of the first over
        std::set<std::string> calls;  // the general call's word
        for (int seed = 0; seed < kContacts; ++seed) {
            const Heard heard = Hear(language, seed);
            const auto first = Words(heard.overs.at(0));
            shapes.insert(first.size());
            calls.insert(first.at(0));
            if (language == QsoLanguage::Russian && !heard.antenna.empty()) {
                EXPECT_EQ(russianAntennas.count(heard.antenna), 1u) << heard.antenna;
            }
        }
        EXPECT_GT(shapes.size(), 1u) << "one contact template only";
        EXPECT_EQ(calls, (language == QsoLanguage::English ? std::set<std::string>{"CQ"}
                                                           : std::set<std::string>{"CQ", "ВСЕМ"}));
    }
}

} // namespace
} // namespace tonvera
