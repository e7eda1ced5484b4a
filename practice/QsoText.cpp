#include "QsoText.h"

#include "Callsigns.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tonvera {

namespace {

template <typename Array> std::string_view Pick(const Array &items, const RandomIndex &drawIndex)
{
    return items[std::size_t(drawIndex(int(items.size())))];
}

// The templates are written in UTF-8 for the reader; only Cyrillic and
// ASCII occur, and Cyrillic maps onto Windows-1251 by a fixed offset.
std::string Windows1251(std::string_view utf8)
{
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            bytes += char(lead);
            continue;
        }
        const unsigned code =
            ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
        bytes += code == 0x401 ? '\xA8' : char(code - 0x410 + 0xC0); // Ё, А..я
    }
    return bytes;
}

struct Words {
    std::array<std::string_view, 5> overs; // {A} calls, {B} answers
    std::array<std::string_view, 12> names;
    std::array<std::string_view, 12> towns;
    std::array<std::string_view, 6> weather;
    std::array<std::string_view, 3> greetings;
};

constexpr std::array<std::string_view, 6> kReports = {"599", "579", "589", "559", "449", "5NN"};
constexpr std::array<std::string_view, 6> kRigs = {"IC7300", "FT991", "K3",
                                                   "TS590",  "FT817", "UW3DI"};
constexpr std::array<std::string_view, 5> kAntennas = {"DIPOLE", "GP", "YAGI", "LW", "DELTA"};

constexpr Words kEnglish = {
    {"CQ CQ CQ DE {A} {A} {A} K", "{A} DE {B} {B} <AR>",
     "{B} DE {A} = {G} DR OM ES TNX FER CALL = UR RST {R} {R} = NAME {NA} {NA} = QTH {TA} {TA} = "
     "HW? <AR> {B} DE {A} K",
     "{A} DE {B} = R R TNX {NA} = UR RST {R} = NAME {NB} {NB} = QTH {TB} {TB} = RIG {RIG} ANT "
     "{ANT} = WX {WX} = HW? <AR> {A} DE {B} K",
     "{B} DE {A} = R TNX FER QSO {NB} = 73 ES GL <SK> {B} DE {A} TU"},
    {"JOHN", "BOB", "MIKE", "TOM", "HANS", "PETER", "JAN", "LUIS", "PAOLO", "ERIK", "JIM", "KARL"},
    {"BERLIN", "PARIS", "LONDON", "ROME", "MADRID", "OSLO", "PRAGUE", "VIENNA", "DALLAS", "TOKYO",
     "RIGA", "WARSAW"},
    {"SUNNY", "CLOUDY", "RAIN", "SNOW", "WARM", "COLD"},
    {"GM", "GA", "GE"},
};

constexpr Words kRussian = {
    {"ВСЕМ ВСЕМ ВСЕМ ДЕ {A} {A} {A} К", "{A} ДЕ {B} {B} <AR>",
     "{B} ДЕ {A} = {G} = СПАСИБО ЗА ВЫЗОВ = ВАШ RST {R} {R} = ИМЯ {NA} {NA} = QTH {TA} {TA} = "
     "КАК ПРИНЯЛИ? <AR> {B} ДЕ {A} К",
     "{A} ДЕ {B} = ВСЕ ПРИНЯЛ = СПАСИБО {NA} = ВАШ RST {R} = ИМЯ {NB} {NB} = QTH {TB} {TB} = "
     "ТРАНСИВЕР {RIG} АНТЕННА {ANT} = ПОГОДА {WX} = <AR> {A} ДЕ {B} К",
     "{B} ДЕ {A} = СПАСИБО ЗА СВЯЗЬ {NB} = 73 = ДО ВСТРЕЧИ <SK> {B} ДЕ {A}"},
    {"ОЛЕГ", "ИГОРЬ", "СЕРГЕЙ", "АНДРЕЙ", "ЮРИЙ", "ВИКТОР", "НИКОЛАЙ", "ПАВЕЛ", "ДМИТРИЙ",
     "АЛЕКСЕЙ", "ВЛАДИМИР", "МИХАИЛ"},
    {"МОСКВА", "ТУЛА", "КАЗАНЬ", "ОМСК", "ТВЕРЬ", "САМАРА", "ПСКОВ", "ЧИТА", "КУРСК", "УФА",
     "ПЕРМЬ", "ТОМСК"},
    {"ЯСНО", "ОБЛАЧНО", "ДОЖДЬ", "СНЕГ", "ТЕПЛО", "ХОЛОДНО"},
    {"ДОБРОЕ УТРО", "ДОБРЫЙ ДЕНЬ", "ДОБРЫЙ ВЕЧЕР"},
};

// Every placeholder drawn once for the contact, so both stations keep their
// calls, names and towns from over to over.
struct Contact {
    std::string a, b, nameA, nameB, townA, townB, report, rig, antenna, weather, greeting;
};

Contact DrawContact(const Words &words, bool signs, const RandomIndex &drawIndex)
{
    Contact contact;
    contact.a = DrawCallsign(drawIndex, signs);
    contact.b = DrawCallsign(drawIndex, signs);
    contact.nameA = Pick(words.names, drawIndex);
    contact.nameB = Pick(words.names, drawIndex);
    contact.townA = Pick(words.towns, drawIndex);
    contact.townB = Pick(words.towns, drawIndex);
    contact.report = Pick(kReports, drawIndex);
    contact.rig = Pick(kRigs, drawIndex);
    contact.antenna = Pick(kAntennas, drawIndex);
    contact.weather = Pick(words.weather, drawIndex);
    contact.greeting = Pick(words.greetings, drawIndex);
    return contact;
}

std::string Filled(std::string_view over, const Contact &contact)
{
    const std::pair<std::string_view, const std::string *> fields[] = {
        {"{A}", &contact.a},        {"{B}", &contact.b},        {"{NA}", &contact.nameA},
        {"{NB}", &contact.nameB},   {"{TA}", &contact.townA},   {"{TB}", &contact.townB},
        {"{R}", &contact.report},   {"{RIG}", &contact.rig},    {"{ANT}", &contact.antenna},
        {"{WX}", &contact.weather}, {"{G}", &contact.greeting},
    };
    std::string text;
    for (std::size_t i = 0; i < over.size();) {
        bool replaced = false;
        for (const auto &[name, value] : fields)
            if (over.substr(i, name.size()) == name) {
                text += *value;
                i += name.size();
                replaced = true;
                break;
            }
        if (!replaced)
            text += over[i++];
    }
    return text;
}

// Without punctuation: "=" goes as a word, "?" from its word, and a
// procedure sign keeps its letters; the blanks between overs stay.
std::string WithoutPunctuation(std::string_view text)
{
    std::string plain;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        std::string word;
        for (const char c : text.substr(start, end - start))
            if (c != '<' && c != '>' && c != '?' && c != '=')
                word += c;
        const bool dropped = word.empty() && end > start;
        if (!dropped) {
            if (start > 0)
                plain += ' ';
            plain += word;
        }
        if (end == text.size())
            return plain;
        start = end + 1;
    }
}

} // namespace

std::string BuildQso(QsoLanguage language, bool signs, const RandomIndex &drawIndex)
{
    const Words &words = language == QsoLanguage::English ? kEnglish : kRussian;
    const Contact contact = DrawContact(words, signs, drawIndex);
    std::string text;
    for (const std::string_view over : words.overs) {
        if (!text.empty())
            text += "  ";
        text += Windows1251(Filled(over, contact));
    }
    return signs ? text : WithoutPunctuation(text);
}

} // namespace tonvera
