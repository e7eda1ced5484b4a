// The contest's rules and its session, in-process: the callers drawn by a
// stand-in that always draws its highest (or lowest) value, the exchanges,
// the log's check and the rate worked out by hand from the rules.

#include "Contest.h"
#include "ContestLog.h"
#include "ContestSession.h"

#include <gtest/gtest.h>

#include <cctype>

namespace tonvera {
namespace {

int Highest(int n)
{
    return n - 1;
}

int Lowest(int)
{
    return 0;
}

// Calls one after the other, over again at the end.
std::function<std::string()> CallsOf(std::vector<std::string> calls)
{
    return [calls = std::move(calls), next = std::size_t(0)]() mutable {
        return calls[next++ % calls.size()];
    };
}

std::vector<std::string> CallsKeyed(const std::vector<Caller> &callers)
{
    std::vector<std::string> calls;
    for (const Caller &caller : callers)
        calls.push_back(caller.call);
    return calls;
}

TEST(Contest, RussianCallsOblastsAndCountries)
{
    for (const auto &[call, russian] :
         std::vector<std::pair<std::string, bool>>{{"RA3AA", true},
                                                   {"R1ABC", true},
                                                   {"UA9XYZ", true},
                                                   {"UI8ABC", true},
                                                   {"UJ8AB", false},
                                                   {"UR5AB", false},
                                                   {"DL1ABC", false},
                                                   {"4X1AB", false}}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(IsRussianCall(call), russian);
    }
    // The oblasts of the call's area, drawn among as many as it has.
    struct Oblast {
        const char *call;
        bool highest;
        int codes;
        const char *oblast;
    };
    for (const Oblast &c : {Oblast{"UA3AAA", false, 18, "MA"}, Oblast{"UA3AAA", true, 18, "TB"},
                            Oblast{"RA9CCC", true, 8, "YN"}, Oblast{"R2AB", false, 1, "KA"},
                            Oblast{"UA0XYZ", true, 10, "KT"}, Oblast{"RK6AB", false, 5, "RO"}}) {
        SCOPED_TRACE(c.call);
        int drawnAmong = 0;
        EXPECT_EQ(DrawOblast(c.call,
                             [&](int n) {
                                 drawnAmong = n;
                                 return c.highest ? n - 1 : 0;
                             }),
                  c.oblast);
        EXPECT_EQ(drawnAmong, c.codes);
    }
    for (const auto &[call, country] :
         std::vector<std::pair<std::string, std::string>>{{"DL1ABC", "DL"},
                                                          {"DJ1AB", "DL"},
                                                          {"W1AW", "K"},
                                                          {"AA1AB", "K"},
                                                          {"N2XX", "K"},
                                                          {"M0ABC", "G"},
                                                          {"UT2AB", "UR"},
                                                          {"UA9XYZ", "UA"},
                                                          {"R3AB", "UA"},
                                                          {"9A2XY", "9A"},
                                                          {"4X1AB", "4X"},
                                                          {"OM3AB", "OM"}}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(CountryOf(call), country);
    }
}

TEST(CallPlaces, CountriesContinentsAndCqZonesOfTheCallsDrawn)
{
    // Zones as the field's country file (cty.dat) files each prefix; the
    // call areas of the United States and Canada as the CQ zone map and the
    // ADIF list of Canada's provinces give them; Russia's areas 8, 9 and 0 by
    // the region's letter, as the country file's exceptions.
    using enum Continent;
    const std::pair<const char *, CallPlace> cases[] = {
        {"DL1ABC", {"DL", Europe, 14}},      {"DK5XY", {"DL", Europe, 14}},
        {"F5ABC", {"F", Europe, 14}},        {"M0ABC", {"G", Europe, 14}},
        {"IZ2AB", {"I", Europe, 15}},        {"EA3ABC", {"EA", Europe, 14}},
        {"EA8ABC", {"EA8", Africa, 33}},     {"OH2AB", {"OH", Europe, 15}},
        {"SM5ABC", {"SM", Europe, 14}},      {"OM3AB", {"OM", Europe, 15}},
        {"SQ9AB", {"SP", Europe, 15}},       {"YO3ABC", {"YO", Europe, 20}},
        {"LZ1AB", {"LZ", Europe, 20}},       {"9A2XY", {"9A", Europe, 15}},
        {"S51ABC", {"S5", Europe, 15}},      {"HB9ABC", {"HB", Europe, 14}},
        {"UT2AB", {"UR", Europe, 16}},       {"EW1AB", {"EW", Europe, 16}},
        {"EI7AB", {"EI", Europe, 14}},       {"UN7AB", {"UN", Asia, 17}},
        {"4X1AB", {"4X", Asia, 20}},         {"4L1AB", {"4L", Asia, 21}},
        {"JA1ABC", {"JA", Asia, 25}},        {"W1AW", {"K", NorthAmerica, 5}},
        {"K6ABC", {"K", NorthAmerica, 3}},   {"N9XY", {"K", NorthAmerica, 4}},
        {"AA4AB", {"K", NorthAmerica, 5}},   {"VE3ABC", {"VE", NorthAmerica, 4}},
        {"VE7AB", {"VE", NorthAmerica, 3}},  {"VE2AB", {"VE", NorthAmerica, 2}},
        {"VK2ABC", {"VK", Oceania, 30}},     {"VK6AB", {"VK", Oceania, 29}},
        {"ZL1AB", {"ZL", Oceania, 32}},      {"PY2ABC", {"PY", SouthAmerica, 11}},
        {"LU1AB", {"LU", SouthAmerica, 13}}, {"UA3ABC", {"UA", Europe, 16}},
        {"RK6AB", {"UA", Europe, 16}},       {"UA2FAA", {"UA2", Europe, 15}},
        {"RA9SA", {"UA9", Asia, 16}},        {"UA9CA", {"UA9", Asia, 17}},
        {"RW9MA", {"UA9", Asia, 17}},        {"UA9PA", {"UA9", Asia, 18}},
        {"RA8HA", {"UA9", Asia, 18}},        {"UA9FA", {"UA", Europe, 17}},
        {"RA0TA", {"UA9", Asia, 18}},        {"ZS1AB", {"ZS", Europe, 15}},
    };
    for (const auto &[call, place] : cases) {
        SCOPED_TRACE(call);
        EXPECT_EQ(PlaceOf(call), place);
    }
    EXPECT_EQ(HomeOf(""), (CallPlace{"UA", Europe, 16}));
    EXPECT_EQ(HomeOf("K6ABC"), (CallPlace{"K", NorthAmerica, 3}));
}

TEST(Contest, LoggedLinesAsCallReportAndExchange)
{
    struct Case {
        const char *line;
        const char *answered;
        ContestExchange exchange;
        ContestCopy logged;
    };
    const Case cases[] = {
        {"MO", "UA3AAA", ContestExchange::Oblast, {"UA3AAA", "599", "MO"}},
        {"5NN MO", "UA3AAA", ContestExchange::Oblast, {"UA3AAA", "599", "MO"}},
        {"  579   MO ", "UA3AAA", ContestExchange::Oblast, {"UA3AAA", "579", "MO"}},
        {"UA3AAB 599 MO", "UA3AAA", ContestExchange::Oblast, {"UA3AAB", "599", "MO"}},
        {"UA3AAB MO", "UA3AAA", ContestExchange::Oblast, {"UA3AAB", "599", "MO"}},
        {"1T5", "DL1BBB", ContestExchange::Oblast, {"DL1BBB", "599", "105"}},
        {"579 007", "DL1BBB", ContestExchange::Oblast, {"DL1BBB", "579", "7"}},
        {"DL1BBB 5NN 12", "UA3AAA", ContestExchange::Oblast, {"DL1BBB", "599", "12"}},
        {"0TN", "UA3AAA", ContestExchange::Serial, {"UA3AAA", "599", "9"}},
        {"05", "UA3AAA", ContestExchange::Zone, {"UA3AAA", "599", "5"}},
        {"5NN 1N", "DL1BBB", ContestExchange::Zone, {"DL1BBB", "599", "19"}},
        {"", "UA3AAA", ContestExchange::Oblast, {"UA3AAA", "599", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ParseLogged(c.line, c.answered, c.exchange), c.logged);
    }
}

TEST(Contest, CallersAnswerRepeatCallAgainAndLeave)
{
    // The highest draws: activity's callers to a CQ, none a lid, each
    // calling 6 rounds, the last oblast of its area or serial 500.
    Contest contest(3, 0, ContestExchange::Oblast, Highest,
                    CallsOf({"UA3AAA", "DL1BBB", "RA9CCC", "K1DDD"}));
    EXPECT_FALSE(contest.AnyoneCalling());
    contest.Cq();
    const std::vector<Caller> first = contest.Round();
    EXPECT_EQ(CallsKeyed(first), (std::vector<std::string>{"UA3AAA", "DL1BBB", "RA9CCC"}));
    EXPECT_EQ(first[0].pitchOffsetHz, 300);
    EXPECT_EQ(first[0].speedPercent, 120);
    EXPECT_TRUE(first[0].de);
    EXPECT_EQ(first[0].joinMs, 1500); // late the first time
    EXPECT_EQ(contest.Round()[0].joinMs, 0);

    struct Case {
        const char *typed;
        Contest::Reply reply;
        std::string keyed; // by the station answering
        std::size_t calling = 0;
    };
    const Case cases[] = {
        {"UA3AAB", Contest::Reply::Repeat, "DE UA3AAA UA3AAA"},
        {"UA3AA", Contest::Reply::Repeat, "DE UA3AAA UA3AAA"},
        {"UA1ABC", Contest::Reply::None, ""}, // 3 of 6 letters wrong
        {"XX1XX", Contest::Reply::None, ""},
        {"RA9?", Contest::Reply::Again, "", 1},
        {"ZZ?", Contest::Reply::None, ""},
        {"RA9CCC", Contest::Reply::Exchange, "5NN YN"},
        {"DL1BBB", Contest::Reply::Exchange, "5NN 500"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const Contest::Outcome outcome = contest.Answer(c.typed);
        EXPECT_EQ(outcome.reply, c.reply);
        if (!c.keyed.empty()) {
            EXPECT_EQ(outcome.station.call, c.keyed);
        }
        EXPECT_EQ(outcome.calling, c.calling);
    }
    ASSERT_TRUE(contest.Answered());
    EXPECT_EQ(contest.Answered()->sent, (ContestCopy{"DL1BBB", "599", "500"}));
    // Worked: it leaves, and a CQ brings the callers up to 3 again.
    contest.Leave();
    EXPECT_FALSE(contest.Answered());
    contest.Cq();
    EXPECT_EQ(CallsKeyed(contest.Round()), (std::vector<std::string>{"UA3AAA", "RA9CCC", "K1DDD"}));
    EXPECT_EQ(CallsKeyed(contest.Answer("K1?").calling ? contest.Round() : std::vector<Caller>{}),
              (std::vector<std::string>{"K1DDD"}));
}

TEST(Contest, LidsBreakOffCallOverTheSendingAndCallersGiveUp)
{
    // The lowest draws: one caller to a CQ, a lid, its call broken off in
    // every round, 3 rounds before it gives up.
    Contest lids(1, 100, ContestExchange::Serial, Lowest, CallsOf({"UA3AAA", "DL1BBB"}));
    lids.Cq();
    EXPECT_EQ(CallsKeyed(lids.Round()), (std::vector<std::string>{"UA3"}));
    EXPECT_EQ(CallsKeyed(lids.BreakingIn()), (std::vector<std::string>{"UA3AAA"}));
    EXPECT_EQ(lids.Answer("UA3AAA").station.call, "5NN 1");
    EXPECT_TRUE(lids.BreakingIn().empty()); // the station answered is no lid to itself
    lids.Leave();
    lids.Cq();
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(lids.Round().size(), 1u);
    EXPECT_TRUE(lids.Round().empty());
    EXPECT_FALSE(lids.AnyoneCalling());
}

TEST(Contest, AStationCallingAgainSendsItsOblastAgain)
{
    // Draws that differ each time: the second UA3AAA would draw another
    // oblast.
    int drawn = 0;
    Contest contest(
        1, 0, ContestExchange::Oblast, [&](int n) { return drawn++ % n; }, CallsOf({"UA3AAA"}));
    std::vector<std::string> exchanges;
    for (int i = 0; i < 3; ++i) {
        contest.Cq();
        contest.Answer("UA3AAA");
        ASSERT_TRUE(contest.Answered());
        exchanges.push_back(contest.Answered()->sent.exchange);
        contest.Leave();
    }
    EXPECT_EQ(exchanges, std::vector<std::string>(3, exchanges[0]));
}

TEST(Contest, LogCheckedAndScored)
{
    const auto contact = [](ContestCopy sent, std::optional<ContestCopy> logged) {
        return Contact{std::move(sent), std::move(logged), 0};
    };
    const std::vector<Contact> log = {
        contact({"UA3AAA", "599", "MO"}, ContestCopy{"UA3AAA", "599", "MO"}),
        contact({"DL1BBB", "599", "12"}, ContestCopy{"DL1BBB", "599", "12"}),
        contact({"DJ2CC", "599", "5"}, ContestCopy{"DJ2CC", "599", "5"}),
        contact({"K1DDD", "599", "7"}, ContestCopy{"K1DDX", "599", "7"}),
        contact({"RA9CCC", "599", "NS"}, ContestCopy{"RA9CCC", "599", "OM"}),
        contact({"UA3AAA", "599", "MO"}, ContestCopy{"UA3AAA", "599", "MO"}),
        contact({"VE3EEE", "599", "9"}, std::nullopt),
        contact({"RA3XX", "599", "MO"}, ContestCopy{"RA3XX", "599", "MO"}),
        contact({"JA1FFF", "599", "3"}, ContestCopy{"JA1FFF", "579", "3"}),
    };
    const ContestScore score = CheckLog(log, ContestExchange::Oblast);
    struct Row {
        ContactMark mark;
        int points;
        bool newMultiplier;
    };
    const Row rows[] = {
        {ContactMark::Right, 10, true},           {ContactMark::Right, 3, true},
        {ContactMark::Right, 3, false},           {ContactMark::WrongCall, -5, false},
        {ContactMark::WrongExchange, -10, false}, {ContactMark::Dupe, 0, false},
        {ContactMark::NotLogged, 0, false},       {ContactMark::Right, 10, false},
        {ContactMark::WrongExchange, -5, false},
    };
    ASSERT_EQ(score.contacts.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(score.contacts[i].mark, rows[i].mark);
        EXPECT_EQ(score.contacts[i].points, rows[i].points);
        EXPECT_EQ(score.contacts[i].newMultiplier, rows[i].newMultiplier);
    }
    EXPECT_EQ(score.right, 4);
    EXPECT_EQ(score.errors, 3);
    EXPECT_EQ(score.dupes, 1);
    EXPECT_EQ(score.notLogged, 1);
    EXPECT_EQ(score.points, 6);      // 10 + 3 + 3 - 5 - 10 + 10 - 5
    EXPECT_EQ(score.multipliers, 2); // MO and DL
    EXPECT_EQ(score.score, 12);

    // Serial, as WPX on 20 m: a point for Russia and Europe, 3 for another
    // continent; each prefix a multiplier; errors never below 0.
    const ContestScore serial =
        CheckLog({contact({"UA3AAA", "599", "12"}, ContestCopy{"UA3AAA", "599", "12"}),
                  contact({"R9XX", "599", "3"}, ContestCopy{"R9XX", "599", "3"}),
                  contact({"DL1BBB", "599", "4"}, ContestCopy{"DL1BBB", "599", "4"}),
                  contact({"DL1CCC", "599", "5"}, ContestCopy{"DL1CCC", "599", "5"}),
                  contact({"S51DD", "599", "6"}, ContestCopy{"S51DD", "599", "6"}),
                  contact({"JA1EEE", "599", "7"}, ContestCopy{"JA1EEE", "599", "7"})},
                 ContestExchange::Serial);
    EXPECT_EQ(serial.points, 1 + 1 + 1 + 1 + 1 + 3);
    EXPECT_EQ(serial.multipliers, 5); // UA3, R9, DL1, S51, JA1
    EXPECT_EQ(serial.score, 40);
    // Between the United States and Canada 2 points, at home 1.
    const ContestScore american =
        CheckLog({contact({"VE3AAA", "599", "1"}, ContestCopy{"VE3AAA", "599", "1"}),
                  contact({"W1BBB", "599", "2"}, ContestCopy{"W1BBB", "599", "2"})},
                 ContestExchange::Serial, HomeOf("K6XYZ"));
    EXPECT_EQ(american.points, 3);
    const ContestScore lost =
        CheckLog({contact({"UA3AAA", "599", "MO"}, ContestCopy{"UA3AXA", "599", "MO"})},
                 ContestExchange::Oblast);
    EXPECT_EQ(lost.points, 0);
    EXPECT_EQ(lost.score, 0);
}

TEST(Contest, ZonesSentCheckedAndScoredFromWhereTheOperatorIs)
{
    // Each station sends its own zone.
    Contest contest(1, 0, ContestExchange::Zone, Highest, CallsOf({"UA9PA", "K6ABC"}));
    for (const auto &[call, zone] : {std::pair("UA9PA", "18"), std::pair("K6ABC", "3")}) {
        contest.Cq();
        contest.Answer(call);
        ASSERT_TRUE(contest.Answered());
        EXPECT_EQ(contest.Answered()->sent.exchange, zone);
        contest.Leave();
    }
    const auto right = [](const char *call, const char *zone) {
        return Contact{{call, "599", zone}, ContestCopy{call, "599", zone}, 0};
    };
    // From European Russia: 0 points for Russia, 1 for Europe, 3 for the
    // others; each zone and each country a multiplier.
    const std::vector<Contact> log = {
        right("UA3AAA", "16"), // UA and 16
        right("DL1BBB", "14"), // DL and 14
        right("DJ1CC", "14"),  // nothing new
        right("UA2FDD", "15"), // UA2 and 15
        right("UA9PEE", "18"), // UA9 and 18
        right("K6FFF", "3"),   // K and 3
        {{"JA1GGG", "599", "25"}, ContestCopy{"JA1GGG", "599", "26"}, 0},
    };
    const ContestScore score = CheckLog(log, ContestExchange::Zone);
    const int points[] = {0, 1, 1, 1, 3, 3, -3};
    const bool multiplied[] = {true, true, false, true, true, true, false};
    ASSERT_EQ(score.contacts.size(), std::size(points));
    for (std::size_t i = 0; i < std::size(points); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(score.contacts[i].points, points[i]);
        EXPECT_EQ(score.contacts[i].newMultiplier, multiplied[i]);
    }
    EXPECT_EQ(score.points, 6);
    EXPECT_EQ(score.multipliers, 10);
    EXPECT_EQ(score.score, 60);

    // From California: the United States 0, North America 1, Europe and
    // Asia 3.
    const ContestScore west = CheckLog(log, ContestExchange::Zone, HomeOf("K6XYZ"));
    EXPECT_EQ(west.points, 3 + 3 + 3 + 3 + 3 + 0 - 3);
    // The Russian DX contest's from Germany: 10 for Russia, 2 for Germany, 3
    // for Europe, 5 for the others; from Asiatic Russia Europe is 5, Asia 3.
    const std::vector<Contact> rdxc = {right("UA3AAA", "MO"), right("DL1BBB", "12"),
                                       right("F5CCC", "3"), right("JA1DDD", "4")};
    const auto pointsOf = [&](const char *home) {
        std::vector<int> each;
        for (const CheckedContact &checked :
             CheckLog(rdxc, ContestExchange::Oblast, HomeOf(home)).contacts)
            each.push_back(checked.points);
        return each;
    };
    EXPECT_EQ(pointsOf(""), (std::vector<int>{10, 3, 3, 5}));
    EXPECT_EQ(pointsOf("DL1XYZ"), (std::vector<int>{10, 2, 3, 5}));
    EXPECT_EQ(pointsOf("RA9OA"), (std::vector<int>{10, 5, 5, 3}));
}

TEST(Contest, RateOverTheLastTenMinutesAndTheRun)
{
    std::vector<Contact> log(4);
    log[0].logged = log[1].logged = log[3].logged = ContestCopy{};
    log[0].atS = 60;
    log[1].atS = 120;
    log[2].atS = 400; // not logged: no contact counted
    log[3].atS = 700;
    EXPECT_EQ(RatePerHour(log, 720, 600), 12); // 120 and 700 in 600 s
    EXPECT_EQ(RatePerHour(log, 720, 0), 15);   // 3 in 720 s
    EXPECT_EQ(RatePerHour(log, 300, 600), 24); // 2 in 300 s: the run so far
    EXPECT_EQ(RatePerHour({}, 0, 600), 0);
}

TEST(ContestLog, CabrilloWithTheContactsLoggedOnly)
{
    const std::vector<Contact> log = {
        {{"UA3AAA", "599", "MO"}, ContestCopy{"UA3AAA", "599", "MO"}, 90},
        {{"K1DDD", "599", "7"}, std::nullopt, 200},
        {{"DL1BBB", "599", "12"}, ContestCopy{"DL1BXB", "579", "12"}, 3600.5},
    };
    EXPECT_EQ(CabrilloLog(log, ContestExchange::Oblast, 0, "R3XYZ"),
              "START-OF-LOG: 3.0\n"
              "CONTEST: RDXC\n"
              "CALLSIGN: R3XYZ\n"
              "CATEGORY-OPERATOR: SINGLE-OP\n"
              "CATEGORY-MODE: CW\n"
              "CREATED-BY: tonvera-cli\n"
              "QSO: 14000 CW 1970-01-01 0001 R3XYZ         599 001    UA3AAA        599 MO\n"
              "QSO: 14000 CW 1970-01-01 0100 R3XYZ         599 003    DL1BXB        579 12\n"
              "END-OF-LOG:\n");
    EXPECT_NE(CabrilloLog({}, ContestExchange::Serial, 0, "R3XYZ").find("CONTEST: CQ-WPX-CW\n"),
              std::string::npos);
    // The zone exchange: the operator's own zone sent.
    const std::string zones = CabrilloLog(log, ContestExchange::Zone, 0, "K6XYZ", 3);
    EXPECT_NE(zones.find("CONTEST: CQ-WW-CW\n"), std::string::npos) << zones;
    EXPECT_NE(zones.find(" K6XYZ         599 3      UA3AAA        599 MO\n"), std::string::npos)
        << zones;
}

// What was sent, the operator's and the stations', in order.
class HeardOnTheBand : public ContestSounder {
public:
    DrillTime Send(const std::string &text, const std::vector<Caller> &under) override
    {
        std::string sent = "> " + text;
        for (const Caller &caller : under)
            sent += " / " + caller.call;
        sent.push_back('\n');
        heard += sent;
        return DrillClock::now();
    }
    DrillTime Stations(const std::vector<Caller> &stations) override
    {
        for (const std::string &call : CallsKeyed(stations))
            heard += call + ";";
        heard.push_back('\n');
        return DrillClock::now();
    }
    std::string heard;
};

class GivenLines : public DrillAnswers {
public:
    explicit GivenLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    std::optional<DrillAnswer> Key(DrillTime soundEnd, std::optional<DrillTime>) override
    {
        if (next_ == lines_.size())
            return std::nullopt;
        return DrillAnswer{lines_[next_++], soundEnd};
    }
    std::optional<DrillAnswer> Line(DrillTime soundEnd, std::optional<DrillTime> deadline) override
    {
        return Key(soundEnd, deadline);
    }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

class ShownLines : public ContestSessionView {
public:
    void Asking(bool exchange) override { shown += exchange ? "exchange: " : "call: "; }
    void CqCalled() override { shown += "CQ\n"; }
    void Answered(const std::string &call) override { shown += call + " answers\n"; }
    void ExchangeAgain() override { shown += "again\n"; }
    void NoOneCalls() override { shown += "no one\n"; }
    void NoAnswer() override { shown += "no answer\n"; }
    void Repeated() override { shown += "repeated\n"; }
    void PartAsked(const std::string &part, std::size_t calling) override
    {
        shown += part + "? " + std::to_string(calling) + "\n";
    }
    void Dupe(const std::string &call) override { shown += call + " dupe\n"; }
    void Logged(int number, const ContestCopy &logged, int, int) override
    {
        shown += std::to_string(number) + " " + logged.call + " " + logged.report + " " +
                 logged.exchange + "\n";
    }
    void Stopped() override { shown += "stopped\n"; }
    std::string shown;
};

std::string Capitals(std::string_view text)
{
    std::string capitals(text);
    for (char &c : capitals)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return capitals;
}

TEST(ContestSession, ContactsRightWrongDupeAndNotLoggedKept)
{
    // One caller to each CQ, no lids; the highest draws: UA3AAA sends TB,
    // DL1BBB 500, RA9CCC YN.
    ContestSessionSetup setup;
    setup.activity = 1;
    setup.lidsPercent = 0;
    setup.byCode = Capitals;
    HeardOnTheBand sound;
    GivenLines answers({"UA3AAA", "CQ", "ua3aaa", "tb", "DL1BBB", "?", "5NN 499", "UA3AAA", "TB",
                        "RA9CCX", "RA9CCC"});
    ShownLines shown;
    const ContestSessionResult result = RunContestSession(
        setup, Highest, CallsOf({"UA3AAA", "DL1BBB", "UA3AAA", "RA9CCC"}), sound, answers, shown);
    EXPECT_EQ(shown.shown, "call: no one\n"
                           "call: CQ\n"
                           "call: UA3AAA answers\n"
                           "exchange: 1 UA3AAA 599 TB\n"
                           "call: DL1BBB answers\n"
                           "exchange: again\n"
                           "exchange: 2 DL1BBB 599 499\n"
                           "call: UA3AAA dupe\n"
                           "exchange: 3 UA3AAA 599 TB\n"
                           "call: repeated\n"
                           "call: RA9CCC answers\n"
                           "exchange: stopped\n");
    EXPECT_EQ(sound.heard, "> CQ TEST\nUA3AAA;\n"
                           "> UA3AAA 5NN 001\n5NN TB;\n> TU TEST\nDL1BBB;\n"
                           "> DL1BBB 5NN 002\n5NN 500;\n5NN 500;\n> TU TEST\nUA3AAA;\n"
                           "> UA3AAA 5NN 003\n5NN TB;\n> TU TEST\nRA9CCC;\n"
                           "DE RA9CCC RA9CCC;\n> RA9CCC 5NN 004\n5NN YN;\n");
    ASSERT_EQ(result.contacts.size(), 4u);
    const std::vector<ContactMark> marks = {ContactMark::Right, ContactMark::WrongExchange,
                                            ContactMark::Dupe, ContactMark::NotLogged};
    for (std::size_t i = 0; i < marks.size(); ++i)
        EXPECT_EQ(result.score.contacts[i].mark, marks[i]) << i + 1;
    EXPECT_EQ(result.score.score, 7); // (10 - 3) x 1
    EXPECT_EQ(result.lesson.source, "drill-contest");
    EXPECT_EQ(result.lesson.signs, 4);
    EXPECT_EQ(result.lesson.errors, 3);
    EXPECT_DOUBLE_EQ(result.lesson.accuracy, 25);
    EXPECT_EQ(result.lesson.score, 7);
    EXPECT_EQ(result.lesson.sent, "UA3AAA 599 TB, DL1BBB 599 500, UA3AAA 599 TB, RA9CCC 599 YN");
    EXPECT_EQ(result.lesson.copied, "UA3AAA 599 TB, DL1BBB 599 499, UA3AAA 599 TB, -");
}

TEST(ContestSession, TheZoneSentIsTheOperatorsOwn)
{
    for (const auto &[myCall, sent] :
         {std::pair("", "> DL1BBB 5NN 16\n"), std::pair("K6ABC", "> DL1BBB 5NN 3\n")}) {
        ContestSessionSetup setup;
        setup.activity = 1;
        setup.lidsPercent = 0;
        setup.exchange = ContestExchange::Zone;
        setup.myCall = myCall;
        setup.byCode = Capitals;
        HeardOnTheBand sound;
        GivenLines answers({"CQ", "DL1BBB", "14"});
        ShownLines shown;
        const ContestSessionResult result =
            RunContestSession(setup, Highest, CallsOf({"DL1BBB"}), sound, answers, shown);
        EXPECT_NE(sound.heard.find(sent), std::string::npos) << sound.heard;
        EXPECT_NE(sound.heard.find("\n5NN 14;\n"), std::string::npos) << sound.heard;
        // 1 point from Europe, 3 from America; DL and 14 the multipliers.
        EXPECT_EQ(result.score.score, (*myCall ? 3 : 1) * 2) << myCall;
    }
}

TEST(ContestSession, LidsHeardUnderTheSending)
{
    // Two lids to each CQ (the highest draws call both; all lids).
    ContestSessionSetup setup;
    setup.activity = 2;
    setup.lidsPercent = 100;
    setup.byCode = Capitals;
    HeardOnTheBand sound;
    GivenLines answers({"CQ", "DL1BBB"});
    ShownLines shown;
    RunContestSession(setup, Highest, CallsOf({"UA3AAA", "DL1BBB"}), sound, answers, shown);
    EXPECT_NE(sound.heard.find("> DL1BBB 5NN 001 / UA3AAA\n"), std::string::npos) << sound.heard;
}

} // namespace
} // namespace tonvera
