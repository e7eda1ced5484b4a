/*
 * Makes a radio contact by filling a template of five overs with values drawn once for the whole
 * contact. BuildQso picks the template, DrawContact draws two calls and derives each operator's
 * country, name and town from the call, and Filled puts the values in for each over. Tables and
 * filled overs are UTF-8; an over is converted to Windows-1251 only after filling, and punctuation
 * is stripped last, from the joined text. The draws share one drawIndex, so their order decides
 * which contact a given sequence of indexes yields.
 */
#include "QsoText.h"

#include "Callsigns.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tonvera {

namespace {

// Takes one index from 0 to size - 1, so items must not be empty. The result refers into items,
// which therefore has to outlive it; the callers pass constant tables.
template <typename Array> const auto &Pick(const Array &items, const RandomIndex &drawIndex)
{
    return items[std::size_t(drawIndex(int(items.size())))];
}

// The templates are written in UTF-8 for the reader; only Cyrillic and
// ASCII occur, and Cyrillic maps onto Windows-1251 by a fixed offset.
std::string Windows1251(std::string_view utf8)
{
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Unsigned, because a plain char may be negative above 0x7F and would then pass for ASCII.
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            bytes += char(lead);
            continue;
        }
        // Joins the low five bits of the first byte and the low six of the second. К is D0 9A:
        // 0x10 << 6 is 0x400, with 0x1A it is 0x41A, and less 0x410 plus 0xC0 that gives CA. A
        // three-byte character, such as a long dash or a curly quote, would come out wrong, so
        // keep them out of the templates.
        const unsigned code =
            ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
        // Ё stands outside the unbroken run from А to я in both encodings, so the offset does not
        // fit it.
        bytes += code == 0x401 ? '\xA8' : char(code - 0x410 + 0xC0); // Ё, А..я
    }
    return bytes;
}

// Each language's contacts: their overs ({A} calls, {B} answers), and the
// words both stations use.
struct Words {
    // Two contacts of five overs; station A sends the first, third and fifth, B the other two.
    // {RA} and {NA} are the report and name A sends, {RB} and {NB} those B sends.
    std::array<std::array<std::string_view, 5>, 2> contacts;
    // A repeated entry raises its odds: with CQ twice and ВСЕМ once, ВСЕМ comes up for one index
    // in three.
    std::array<std::string_view, 3> cq; // the general call, drawn once
    std::array<std::string_view, 5> antennas;
    std::array<std::string_view, 6> weather;
    std::array<std::string_view, 3> greetings;
    bool cyrillic; // names and towns in Cyrillic
};

// The entries must differ from one another, or the two stations could be given equal reports.
constexpr std::array<std::string_view, 6> kReports = {"599", "589", "579", "569", "559", "449"};
constexpr std::array<std::string_view, 6> kRigs = {"IC7300", "FT991", "K3",
                                                   "TS590",  "FT817", "UW3DI"};

// A placeholder has to be spelt as in the table in Filled; an unknown one would stay in the text,
// braces and all.
constexpr Words kEnglish = {
    {{{"{CQ} {CQ} {CQ} DE {A} {A} {A} K", "{A} DE {B} {B} <AR>",
       "{B} DE {A} = {G} DR OM ES TNX FER CALL = UR RST {RA} {RA} = NAME {NA} {NA} = QTH {TA} "
       "{TA} = HW? <AR> {B} DE {A} K",
       "{A} DE {B} = R R TNX {NA} = UR RST {RB} = NAME {NB} {NB} = QTH {TB} {TB} = RIG {RIG} ANT "
       "{ANT} = WX {WX} = HW? <AR> {A} DE {B} K",
       "{B} DE {A} = R TNX FER QSO {NB} = 73 ES GL <SK> {B} DE {A} TU"},
      {"{CQ} {CQ} DE {A} {A} K", "{A} DE {B} K",
       "{B} DE {A} = {G} = RST {RA} {RA} = NAME {NA} = QTH {TA} = HW CPY? {B} DE {A} K",
       "{A} DE {B} = FB {NA} = RST {RB} {RB} = NAME {NB} = QTH {TB} = ANT {ANT} = {A} DE {B} K",
       "{B} DE {A} = TNX {NB} = CUL 73 <SK> {B} DE {A} EE"}}},
    {"CQ", "CQ", "CQ"},
    {"DIPOLE", "GP", "YAGI", "LW", "DELTA"},
    {"SUNNY", "CLOUDY", "RAIN", "SNOW", "WARM", "COLD"},
    {"GM", "GA", "GE"},
    false,
};

// Russian operators call CQ on CW mostly, ВСЕМ now and then.
constexpr Words kRussian = {
    {{{"{CQ} {CQ} {CQ} ДЕ {A} {A} {A} К", "{A} ДЕ {B} {B} <AR>",
       "{B} ДЕ {A} = {G} = СПАСИБО ЗА ВЫЗОВ = ВАШ RST {RA} {RA} = ИМЯ {NA} {NA} = QTH {TA} {TA} = "
       "КАК ПРИНЯЛИ? <AR> {B} ДЕ {A} К",
       "{A} ДЕ {B} = ВСЕ ПРИНЯЛ = СПАСИБО {NA} = ВАШ RST {RB} = ИМЯ {NB} {NB} = QTH {TB} {TB} = "
       "ТРАНСИВЕР {RIG} АНТЕННА {ANT} = ПОГОДА {WX} = <AR> {A} ДЕ {B} К",
       "{B} ДЕ {A} = СПАСИБО ЗА СВЯЗЬ {NB} = 73 = ДО ВСТРЕЧИ <SK> {B} ДЕ {A}"},
      {"{CQ} {CQ} ДЕ {A} {A} К", "{A} ДЕ {B} К",
       "{B} ДЕ {A} = {G} ДОРОГОЙ ДРУГ = RST {RA} = ИМЯ {NA} = QTH {TA} = КАК СЛЫШНО? {B} ДЕ {A} К",
       "{A} ДЕ {B} = ПРИНЯЛ ВСЕ {NA} = RST {RB} {RB} = ИМЯ {NB} = QTH {TB} = АНТЕННА {ANT} = {A} "
       "ДЕ {B} К",
       "{B} ДЕ {A} = СПАСИБО {NB} = 73 = ВСЕГО ХОРОШЕГО <SK> {B} ДЕ {A}"}}},
    {"CQ", "CQ", "ВСЕМ"},
    {"ДИПОЛЬ", "ВЕРТИКАЛ", "ЯГИ", "ЛУЧ", "ДЕЛЬТА"},
    {"ЯСНО", "ОБЛАЧНО", "ДОЖДЬ", "СНЕГ", "ТЕПЛО", "ХОЛОДНО"},
    {"ДОБРОЕ УТРО", "ДОБРЫЙ ДЕНЬ", "ДОБРЫЙ ВЕЧЕР"},
    true,
};

// The operators of a country, in Latin and Cyrillic letters, word for word:
// their names and towns, and the prefixes its calls have (as Callsigns.cpp
// draws them).
struct Country {
    std::string_view prefixes, names, cyrillicNames, towns, cyrillicTowns;
};

// Words are parted by exactly one blank, as WordCount and Word expect. Each name list needs at
// least two entries so that DrawOperator can avoid a clash, and the last country also serves calls
// that match no prefix.
constexpr std::array<Country, 38> kCountries = {{
    {"DL DJ DK", "HANS KARL PETER UWE", "ХАНС КАРЛ ПЕТЕР УВЕ", "BERLIN HAMBURG MUNICH",
     "БЕРЛИН ГАМБУРГ МЮНХЕН"},
    {"F", "JEAN PIERRE MICHEL", "ЖАН ПЬЕР МИШЕЛЬ", "PARIS LYON NANTES", "ПАРИЖ ЛИОН НАНТ"},
    {"G M", "JOHN DAVID PAUL", "ДЖОН ДЭВИД ПОЛ", "LONDON LEEDS BRISTOL", "ЛОНДОН ЛИДС БРИСТОЛЬ"},
    {"I IK IZ", "PAOLO MARCO LUCA", "ПАОЛО МАРКО ЛУКА", "ROME MILAN FLORENCE",
     "РИМ МИЛАН ФЛОРЕНЦИЯ"},
    {"EA", "LUIS JOSE CARLOS", "ЛУИС ХОСЕ КАРЛОС", "MADRID SEVILLA VALENCIA",
     "МАДРИД СЕВИЛЬЯ ВАЛЕНСИЯ"},
    {"OH", "MATTI JUHA PEKKA", "МАТТИ ЮХА ПЕККА", "HELSINKI TAMPERE", "ХЕЛЬСИНКИ ТАМПЕРЕ"},
    {"SM", "ERIK LARS ANDERS", "ЭРИК ЛАРС АНДЕРС", "STOCKHOLM UPPSALA", "СТОКГОЛЬМ УППСАЛА"},
    {"OK", "JIRI KAREL", "ИРЖИ КАРЕЛ", "PRAGUE BRNO", "ПРАГА БРНО"},
    {"OM", "MILAN JOZEF", "МИЛАН ЙОЗЕФ", "BRATISLAVA KOSICE", "БРАТИСЛАВА КОШИЦЕ"},
    {"SP SQ", "JERZY PIOTR ADAM", "ЕЖИ ПЕТР АДАМ", "WARSAW KRAKOW GDANSK",
     "ВАРШАВА КРАКОВ ГДАНЬСК"},
    {"HA", "LASZLO ISTVAN", "ЛАСЛО ИШТВАН", "BUDAPEST DEBRECEN", "БУДАПЕШТ ДЕБРЕЦЕН"},
    {"YO", "ION MIHAI", "ИОН МИХАЙ", "BUCHAREST CLUJ", "БУХАРЕСТ КЛУЖ"},
    {"LZ", "IVAN GEORGI", "ИВАН ГЕОРГИ", "SOFIA VARNA", "СОФИЯ ВАРНА"},
    {"YU", "DRAGAN ZORAN", "ДРАГАН ЗОРАН", "BELGRADE NIS", "БЕЛГРАД НИШ"},
    {"9A", "TOMISLAV IVO", "ТОМИСЛАВ ИВО", "ZAGREB SPLIT", "ЗАГРЕБ СПЛИТ"},
    {"S5", "JANEZ MARKO", "ЯНЕЗ МАРКО", "LJUBLJANA MARIBOR", "ЛЮБЛЯНА МАРИБОР"},
    {"OE", "FRANZ JOSEF", "ФРАНЦ ЙОЗЕФ", "VIENNA GRAZ", "ВЕНА ГРАЦ"},
    {"HB", "URS BEAT", "УРС БЕАТ", "ZURICH BERN", "ЦЮРИХ БЕРН"},
    {"ON", "LUC DIRK", "ЛЮК ДИРК", "BRUSSELS GHENT", "БРЮССЕЛЬ ГЕНТ"},
    {"PA", "JAN KEES", "ЯН КЕС", "AMSTERDAM UTRECHT", "АМСТЕРДАМ УТРЕХТ"},
    {"OZ", "JENS NIELS", "ЙЕНС НИЛЬС", "COPENHAGEN AARHUS", "КОПЕНГАГЕН ОРХУС"},
    {"LA", "OLE KNUT", "УЛЕ КНУТ", "OSLO BERGEN", "ОСЛО БЕРГЕН"},
    {"ES", "TOOMAS JAAN", "ТООМАС ЯАН", "TALLINN TARTU", "ТАЛЛИН ТАРТУ"},
    {"YL", "JANIS ANDRIS", "ЯНИС АНДРИС", "RIGA LIEPAJA", "РИГА ЛИЕПАЯ"},
    {"LY", "JONAS DARIUS", "ЙОНАС ДАРЮС", "VILNIUS KAUNAS", "ВИЛЬНЮС КАУНАС"},
    {"UR UT", "TARAS BOGDAN", "ТАРАС БОГДАН", "KYIV LVIV", "КИЕВ ЛЬВОВ"},
    {"EW", "ALES VASIL", "АЛЕСЬ ВАСИЛЬ", "MINSK GOMEL", "МИНСК ГОМЕЛЬ"},
    {"UN", "ASKAR ERLAN", "АСКАР ЕРЛАН", "ALMATY ASTANA", "АЛМАТЫ АСТАНА"},
    {"4X", "DAVID MOSHE", "ДАВИД МОШЕ", "HAIFA ELAT", "ХАЙФА ЭЙЛАТ"},
    {"JA", "HIRO TAKASHI", "ХИРО ТАКАСИ", "TOKYO OSAKA", "ТОКИО ОСАКА"},
    {"K W N AA", "BOB JIM MIKE TOM", "БОБ ДЖИМ МАЙК ТОМ", "DALLAS BOSTON DENVER",
     "ДАЛЛАС БОСТОН ДЕНВЕР"},
    {"VE", "GARY DAVE", "ГЭРИ ДЕЙВ", "TORONTO OTTAWA", "ТОРОНТО ОТТАВА"},
    {"VK", "BRUCE IAN", "БРЮС ЙЕН", "SYDNEY PERTH", "СИДНЕЙ ПЕРТ"},
    {"ZL", "ROSS KEVIN", "РОСС КЕВИН", "AUCKLAND NELSON", "ОКЛЕНД НЕЛЬСОН"},
    {"PY", "JOAO PAULO", "ЖОАН ПАУЛУ", "CURITIBA RECIFE", "КУРИТИБА РЕСИФИ"},
    {"LU", "JUAN DIEGO", "ХУАН ДИЕГО", "CORDOBA ROSARIO", "КОРДОВА РОСАРИО"},
    {"EI", "SEAN PATRICK", "ШОН ПАТРИК", "DUBLIN CORK", "ДУБЛИН КОРК"},
    {"4L", "GIORGI DAVIT", "ГИОРГИ ДАВИТ", "TBILISI BATUMI", "ТБИЛИСИ БАТУМИ"},
}};

// Russian operators, and their towns by the call area's digit.
constexpr Country kRussia = {"", "OLEG IGOR SERGEY ANDREY YURI VIKTOR NIKOLAI PAVEL",
                             "ОЛЕГ ИГОРЬ СЕРГЕЙ АНДРЕЙ ЮРИЙ ВИКТОР НИКОЛАЙ ПАВЕЛ", "", ""};
// Indexed directly by the digit, 0 to 9, so the rows must keep their order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kRussianTowns = {{
    {"CHITA KHABAROVSK VLADIVOSTOK", "ЧИТА ХАБАРОВСК ВЛАДИВОСТОК"},
    {"PSKOV NOVGOROD MURMANSK", "ПСКОВ НОВГОРОД МУРМАНСК"},
    {"KALININGRAD SOVETSK", "КАЛИНИНГРАД СОВЕТСК"},
    {"MOSCOW TULA KURSK TVER", "МОСКВА ТУЛА КУРСК ТВЕРЬ"},
    {"KAZAN SAMARA SARATOV", "КАЗАНЬ САМАРА САРАТОВ"},
    {"MOSCOW", "МОСКВА"},
    {"ROSTOV KRASNODAR VOLGOGRAD", "РОСТОВ КРАСНОДАР ВОЛГОГРАД"},
    {"NALCHIK PYATIGORSK", "НАЛЬЧИК ПЯТИГОРСК"},
    {"PERM UFA CHELYABINSK", "ПЕРМЬ УФА ЧЕЛЯБИНСК"},
    {"OMSK TOMSK NOVOSIBIRSK", "ОМСК ТОМСК НОВОСИБИРСК"},
}};

// Counts blanks and adds one: "DL DJ DK" has two blanks, so three words. An empty list would count
// as one word.
std::size_t WordCount(std::string_view words)
{
    return std::size_t(std::count(words.begin(), words.end(), ' ')) + 1;
}

// Cuts off index words from the front, then takes what stands before the next blank. For "DL DJ
// DK" and 1, "DL " goes and "DJ" is returned; the last word runs to the end. The index must be
// below WordCount. The view points into the table, nothing is copied.
std::string_view Word(std::string_view words, std::size_t index)
{
    for (; index > 0; --index)
        words.remove_prefix(words.find(' ') + 1);
    return words.substr(0, words.find(' '));
}

// The operator's own call: R3/DL1ABC is DL1ABC abroad, UA9XYZ/P is UA9XYZ.
std::string_view HomeCall(std::string_view call)
{
    // The longest part between slashes wins, and the first of equal ones: R3/DL1ABC has parts of 2
    // and 6 signs. The result is a view into call.
    std::string_view home;
    for (std::size_t start = 0; start <= call.size();) {
        const std::size_t end = std::min(call.find('/', start), call.size());
        if (end - start > home.size())
            home = call.substr(start, end - start);
        start = end + 1;
    }
    return home;
}

// The digit after the prefix keeps a short prefix from claiming a longer one's calls: IK2ABC does
// not match I, since K follows, but matches IK. The order of the countries therefore does not
// matter here. The size test comes first, so the sign after the prefix exists when it is read.
bool HasPrefix(std::string_view home, std::string_view prefix)
{
    return home.size() > prefix.size() && home.substr(0, prefix.size()) == prefix &&
           home[prefix.size()] >= '0' && home[prefix.size()] <= '9';
}

// Russia's calls are R and UA to UI; the others by their country's prefixes.
const Country *ForeignCountry(std::string_view home)
{
    // The second letter parts UA to UI from UR, UT and UN, which are in the country table. A null
    // result means Russia and nothing else.
    if (home[0] == 'R' || (home[0] == 'U' && home[1] >= 'A' && home[1] <= 'I'))
        return nullptr;
    for (const Country &country : kCountries)
        for (std::size_t i = 0; i < WordCount(country.prefixes); ++i)
            if (HasPrefix(home, Word(country.prefixes, i)))
                return &country;
    // An unmatched call still gets a country, so the caller can take null as Russian.
    return &kCountries.back();
}

// Both views point into the constant tables, not into the call they were drawn for.
struct Operator {
    std::string_view name, town;
};

// A name and a town of the call's country, the name not the other
// operator's.
Operator DrawOperator(std::string_view call, bool cyrillic, std::string_view otherName,
                      const RandomIndex &drawIndex)
{
    const std::string_view home = HomeCall(call);
    const Country *foreign = ForeignCountry(home);
    // kRussia supplies only the names; its towns are empty and are replaced below by those of the
    // call area.
    const Country &country = foreign ? *foreign : kRussia;
    const std::string_view names = cyrillic ? country.cyrillicNames : country.names;
    std::string_view towns = cyrillic ? country.cyrillicTowns : country.towns;
    if (!foreign) {
        // The first digit of the home call is the area: UA9XYZ gives row 9, with Omsk, Tomsk and
        // Novosibirsk. A Russian home call must contain a digit, as the lookup depends on it.
        const auto area = home.find_first_of("0123456789");
        const auto &byArea = kRussianTowns[std::size_t(home[area] - '0')];
        towns = cyrillic ? byArea.second : byArea.first;
    }
    const std::size_t count = WordCount(names);
    std::size_t name = std::size_t(drawIndex(int(count)));
    // Compared as text, since different countries can share a name, as DAVID does. On a clash the
    // next name is taken, wrapping at the end, rather than drawing again, so the number of draws
    // stays the same. The first operator is drawn with an empty otherName, which equals no word.
    if (Word(names, name) == otherName)
        name = (name + 1) % count;
    return {Word(names, name), Word(towns, std::size_t(drawIndex(int(WordCount(towns)))))};
}

// Every placeholder drawn once for the contact, so both stations keep their
// calls, names and towns from over to over.
struct Contact {
    // Owned strings, because Filled keeps pointers to them while it builds an over.
    std::string a, b, nameA, nameB, townA, townB, reportA, reportB, rig, antenna, weather, greeting,
        cq;
};

// Reordering these draws would change the contact made from the same sequence of indexes.
Contact DrawContact(const Words &words, bool signs, const RandomIndex &drawIndex)
{
    Contact contact;
    // Both calls come before the operators, whose country is read from them.
    contact.a = DrawCallsign(drawIndex, signs);
    contact.b = DrawCallsign(drawIndex, signs);
    const Operator a = DrawOperator(contact.a, words.cyrillic, {}, drawIndex);
    // Gets the first operator's name so that the two differ.
    const Operator b = DrawOperator(contact.b, words.cyrillic, a.name, drawIndex);
    contact.nameA = a.name;
    contact.nameB = b.name;
    contact.townA = a.town;
    contact.townB = b.town;
    // Each hears the other differently.
    const std::size_t report = std::size_t(drawIndex(int(kReports.size())));
    // Steps 1 to 5 places on from the first report, modulo 6, so it never lands on the same one
    // and needs no second try. With report 4 and a draw of 3, (4 + 1 + 3) % 6 is 2: 559 and 579.
    const std::size_t other =
        (report + 1 + std::size_t(drawIndex(int(kReports.size()) - 1))) % kReports.size();
    contact.reportA = kReports[report];
    contact.reportB = kReports[other];
    contact.rig = Pick(kRigs, drawIndex);
    contact.antenna = Pick(words.antennas, drawIndex);
    contact.weather = Pick(words.weather, drawIndex);
    contact.greeting = Pick(words.greetings, drawIndex);
    contact.cq = Pick(words.cq, drawIndex);
    return contact;
}

// Scans the over once from left to right. Inserted values are not scanned again, so their content
// cannot be taken for a placeholder.
std::string Filled(std::string_view over, const Contact &contact)
{
    // Names include the closing brace, so {A} does not match the start of {ANT} and the order of
    // the rows is free.
    const std::pair<std::string_view, const std::string *> fields[] = {
        {"{A}", &contact.a},         {"{B}", &contact.b},        {"{NA}", &contact.nameA},
        {"{NB}", &contact.nameB},    {"{TA}", &contact.townA},   {"{TB}", &contact.townB},
        {"{RA}", &contact.reportA},  {"{RB}", &contact.reportB}, {"{RIG}", &contact.rig},
        {"{ANT}", &contact.antenna}, {"{WX}", &contact.weather}, {"{G}", &contact.greeting},
        {"{CQ}", &contact.cq},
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
        // Copies a single byte, also from the middle of a Cyrillic letter; no UTF-8 byte above
        // ASCII equals a brace, so letters stay whole.
        if (!replaced)
            text += over[i++];
    }
    return text;
}

// Without punctuation: "=" goes as a word, "?" from its word, and a
// procedure sign keeps its letters; the blanks between overs stay.
std::string WithoutPunctuation(std::string_view text)
{
    // Splits at each blank, so two blanks in a row give an empty word between them. "R = RST"
    // becomes "R RST", "HW?" becomes "HW" and "<AR>" becomes "AR".
    std::string plain;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        std::string word;
        for (const char c : text.substr(start, end - start))
            if (c != '<' && c != '>' && c != '?' && c != '=')
                word += c;
        // Only a word emptied by the stripping is dropped, along with its blank. One that was
        // empty already stands between two blanks and is kept, which preserves the gap between
        // overs.
        const bool dropped = word.empty() && end > start;
        if (!dropped) {
            // The blank goes before a word rather than after it, so none trails at the end.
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

// The template is drawn before the contact's values, and the same contact fills all five overs.
std::string BuildQso(QsoLanguage language, bool signs, const RandomIndex &drawIndex)
{
    const Words &words = language == QsoLanguage::English ? kEnglish : kRussian;
    const auto &overs = Pick(words.contacts, drawIndex);
    const Contact contact = DrawContact(words, signs, drawIndex);
    std::string text;
    for (const std::string_view over : overs) {
        if (!text.empty())
            text += "  ";
        // Filling comes first because the names, towns and words it inserts are UTF-8 too;
        // converting the template alone would mix two encodings.
        text += Windows1251(Filled(over, contact));
    }
    // Works on the joined Windows-1251 text, where the signs it strips are still single ASCII
    // bytes.
    return signs ? text : WithoutPunctuation(text);
}

} // namespace tonvera
