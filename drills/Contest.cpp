#include "Contest.h"

#include "CallPlaces.h"
#include "CallScore.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace tonvera {

namespace {

// Oblasts' codes of each call area (the call's digit): 1 north-west, 2
// Kaliningrad, 3 centre, 4 Volga, 6 south, 7 North Caucasus, 8 and 9 Urals
// and Siberia, 0 the Far East.
std::string_view OblastsOfArea(char digit)
{
    switch (digit) {
    case '1':
        return "SP LO KL AR MU VO NO PS KO";
    case '2':
        return "KA";
    case '3':
        return "MA MO VR TL YR KU BR SM RA TV VL IV KS LP OR BO KG TB";
    case '4':
        return "SA TA NN VG SR PE UL MR CU MI KI UD";
    case '6':
        return "RO KR ST AD KM";
    case '7':
        return "DA SO CN IN KB KC";
    case '8':
        return "SV CB PM BA OB";
    case '9':
        return "NS OM TN TO KE AL HM YN";
    default:
        return "KK IR PK HK AM CT BU SL MG KT";
    }
}

// A contact's points (see CheckLog).
int Points(std::string_view call, ContestExchange exchange, const CallPlace &home)
{
    const CallPlace place = PlaceOf(call);
    const bool sameCountry = place.country == home.country;
    // Between countries of North America a contact counts double.
    const int sameContinent = place.continent != home.continent            ? 0
                              : place.continent == Continent::NorthAmerica ? 2
                                                                           : 1;
    switch (exchange) {
    case ContestExchange::Serial:
        return sameCountry ? 1 : sameContinent ? sameContinent : 3;
    case ContestExchange::Zone:
        return sameCountry ? 0 : sameContinent ? sameContinent : 3;
    case ContestExchange::Oblast:
        break;
    }
    return IsRussianCall(call)                 ? 10
           : place.country == home.country     ? 2
           : place.continent == home.continent ? 3
                                               : 5;
}

// A call's prefix as WPX counts it: up to its area's digit ("UA3" of
// UA3ABC, "S51" of S51ABC).
std::string WpxPrefix(std::string_view call)
{
    const std::size_t digit = call.find_last_of("0123456789");
    return std::string(call.substr(0, digit == std::string_view::npos ? call.size() : digit + 1));
}

// What a right contact counts as new, one or two of: an oblast, a country,
// a zone.
std::vector<std::string> MultipliersOf(const ContestCopy &sent, ContestExchange exchange)
{
    switch (exchange) {
    case ContestExchange::Oblast:
        return {IsRussianCall(sent.call) ? "oblast " + sent.exchange
                                         : "country " + CountryOf(sent.call)};
    case ContestExchange::Serial:
        return {"prefix " + WpxPrefix(sent.call)};
    case ContestExchange::Zone:
        return {"country " + PlaceOf(sent.call).country, "zone " + sent.exchange};
    }
    return {};
}

// Cut numbers as digits.
std::string Digits(std::string_view word)
{
    std::string digits(word);
    for (char &c : digits)
        c = c == 'N' ? '9' : c == 'T' || c == 'O' ? '0' : c == 'A' ? '1' : c;
    return digits;
}

bool AllDigits(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

bool IsCall(std::string_view word)
{
    return word.find_first_of("0123456789") != std::string_view::npos &&
           word.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string_view::npos &&
           !AllDigits(Digits(word));
}

// Serial numbers without leading zeros, so that "007" is 7.
std::string Number(std::string_view digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? (digits.empty() ? "" : "0")
                                           : std::string(digits.substr(first));
}

constexpr int kLongestJoinMs = 1500;
constexpr int kLongestStartMs = 600;

} // namespace

bool IsRussianCall(std::string_view call)
{
    return call.starts_with('R') ||
           (call.size() > 1 && call[0] == 'U' && call[1] >= 'A' && call[1] <= 'I');
}

std::string DrawOblast(std::string_view call, const DrawIndex &draw)
{
    const std::size_t digit = call.find_first_of("0123456789");
    const std::string_view codes =
        OblastsOfArea(digit == std::string_view::npos ? '0' : call[digit]);
    const int count = int(codes.size() + 1) / 3;
    return std::string(codes.substr(std::size_t(draw(count)) * 3, 2));
}

std::string CountryOf(std::string_view call)
{
    return IsRussianCall(call) ? "UA" : PlaceOf(call).country;
}

ContestCopy ParseLogged(std::string_view line, const std::string &answeredCall,
                        ContestExchange exchange)
{
    std::vector<std::string> words;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find(' ', start), line.size());
        words.emplace_back(line.substr(start, end - start));
        at = end;
    }
    ContestCopy copy{answeredCall, "599", ""};
    std::size_t next = 0;
    if (next < words.size() && IsCall(words[next]))
        copy.call = words[next++];
    if (words.size() - next >= 2)
        copy.report = Digits(words[next++]);
    if (next < words.size()) {
        const std::string &last = words.back();
        const bool serial = exchange != ContestExchange::Oblast || !IsRussianCall(copy.call);
        copy.exchange = serial && AllDigits(Digits(last)) ? Number(Digits(last)) : last;
    }
    return copy;
}

Contest::Contest(int activity, int lidsPercent, ContestExchange exchange, DrawIndex draw,
                 std::function<std::string()> nextCall)
    : activity_(std::clamp(activity, 1, kMostActivity)), lidsPercent_(lidsPercent),
      exchange_(exchange), draw_(std::move(draw)), nextCall_(std::move(nextCall))
{
}

ContestCaller Contest::NewCaller()
{
    ContestCaller caller;
    // Now and then one worked before calls again: a dupe.
    const bool dupe = !worked_.empty() && draw_(10) == 0;
    caller.voice.call = dupe ? worked_[std::size_t(draw_(int(worked_.size())))] : nextCall_();
    caller.voice.pitchOffsetHz = draw_(601) - 300;
    caller.voice.speedPercent = 80 + draw_(41);
    caller.voice.strengthPercent = 30 + draw_(71);
    caller.voice.de = draw_(2) == 1;
    caller.voice.startMs = draw_(kLongestStartMs + 1);
    caller.voice.joinMs = draw_(kLongestJoinMs + 1); // some late
    caller.lid = draw_(100) < lidsPercent_;
    caller.patience = 3 + draw_(4);
    const std::string &call = caller.voice.call;
    caller.sent.call = call;
    caller.sent.report = "599";
    if (exchange_ == ContestExchange::Oblast && IsRussianCall(call)) {
        // A station calling again is still in its oblast.
        const auto [known, drawn] = oblasts_.try_emplace(call);
        if (drawn)
            known->second = DrawOblast(call, draw_);
        caller.sent.exchange = known->second;
    } else if (exchange_ == ContestExchange::Zone) {
        caller.sent.exchange = std::to_string(PlaceOf(call).cqZone);
    } else {
        caller.sent.exchange = std::to_string(1 + draw_(500));
    }
    return caller;
}

void Contest::Cq()
{
    const std::size_t wanted = std::size_t(1 + draw_(activity_));
    while (callers_.size() < wanted)
        callers_.push_back(NewCaller());
    calling_.assign(callers_.size(), true);
}

std::vector<Caller> Contest::Round()
{
    for (std::size_t i = callers_.size(); i-- > 0;)
        if (callers_[i].patience-- <= 0) {
            callers_.erase(callers_.begin() + std::ptrdiff_t(i));
            calling_.erase(calling_.begin() + std::ptrdiff_t(i));
        }
    std::vector<Caller> round;
    for (std::size_t i = 0; i < callers_.size(); ++i) {
        if (!calling_[i])
            continue;
        Caller voice = callers_[i].voice;
        callers_[i].voice.joinMs = 0;         // joined now
        if (callers_[i].lid && draw_(2) == 0) // broken off after a part
            voice.call = voice.call.substr(0, std::max<std::size_t>(2, voice.call.size() / 2));
        else if (draw_(3) == 0) // some call twice
            voice.call += " " + callers_[i].voice.call;
        round.push_back(voice);
    }
    calling_.assign(callers_.size(), true);
    return round;
}

Contest::Outcome Contest::Answer(std::string_view typed)
{
    Outcome outcome;
    answered_.reset();
    if (typed.ends_with('?')) {
        const std::string_view part = typed.substr(0, typed.size() - 1);
        for (std::size_t i = 0; i < callers_.size(); ++i) {
            calling_[i] = !part.empty() && callers_[i].voice.call.find(part) != std::string::npos;
            outcome.calling += calling_[i] ? 1 : 0;
        }
        if (outcome.calling == 0)
            calling_.assign(callers_.size(), true);
        outcome.reply = outcome.calling == 0 ? Reply::None : Reply::Again;
        return outcome;
    }
    // The closest call: the right one, else one near enough to be taken
    // for it (at most a third of its letters wrong).
    std::size_t best = callers_.size();
    int fewest = 0;
    for (std::size_t i = 0; i < callers_.size(); ++i) {
        const int wrong = LettersWrong(typed, callers_[i].voice.call);
        if (best == callers_.size() || wrong < fewest) {
            best = i;
            fewest = wrong;
        }
    }
    if (best == callers_.size() || fewest * 3 > int(callers_[best].voice.call.size()))
        return outcome;
    ContestCaller &station = callers_[best];
    outcome.station = station.voice;
    outcome.station.startMs = outcome.station.joinMs = 0;
    outcome.station.de = false;
    if (fewest > 0) {
        outcome.reply = Reply::Repeat;
        outcome.station.call = "DE " + station.voice.call + " " + station.voice.call;
        return outcome;
    }
    outcome.reply = Reply::Exchange;
    const std::string report = "5NN";
    outcome.station.call = report + " " + station.sent.exchange;
    answered_ = station;
    return outcome;
}

std::vector<Caller> Contest::BreakingIn()
{
    std::vector<Caller> lids;
    for (const ContestCaller &caller : callers_)
        if (caller.lid && (!answered_ || caller.voice.call != answered_->voice.call))
            lids.push_back(caller.voice);
    return lids;
}

void Contest::Leave()
{
    if (!answered_)
        return;
    for (std::size_t i = 0; i < callers_.size(); ++i)
        if (callers_[i].voice.call == answered_->voice.call) {
            callers_.erase(callers_.begin() + std::ptrdiff_t(i));
            calling_.erase(calling_.begin() + std::ptrdiff_t(i));
            break;
        }
    worked_.push_back(answered_->voice.call);
    answered_.reset();
}

ContestScore CheckLog(const std::vector<Contact> &contacts, ContestExchange exchange,
                      const CallPlace &home)
{
    ContestScore score;
    std::set<std::string> logged, multipliers;
    for (const Contact &contact : contacts) {
        CheckedContact checked;
        if (!contact.logged) {
            checked.mark = ContactMark::NotLogged;
            ++score.notLogged;
        } else if (!logged.insert(contact.logged->call).second) {
            checked.mark = ContactMark::Dupe;
            ++score.dupes;
        } else {
            const int points = Points(contact.sent.call, exchange, home);
            if (contact.logged->call != contact.sent.call)
                checked.mark = ContactMark::WrongCall;
            else if (contact.logged->report != contact.sent.report ||
                     contact.logged->exchange != contact.sent.exchange)
                checked.mark = ContactMark::WrongExchange;
            if (checked.mark == ContactMark::Right) {
                checked.points = points;
                ++score.right;
                for (const std::string &multiplier : MultipliersOf(contact.sent, exchange))
                    checked.newMultiplier |= multipliers.insert(multiplier).second;
            } else {
                checked.points = -points;
                ++score.errors;
            }
        }
        score.points += checked.points;
        score.contacts.push_back(checked);
    }
    score.points = std::max(score.points, 0);
    score.multipliers = int(multipliers.size());
    score.score = long(score.points) * score.multipliers;
    return score;
}

int RatePerHour(const std::vector<Contact> &contacts, double nowS, double windowS)
{
    const bool whole = windowS <= 0 || nowS <= windowS;
    const double from = whole ? 0 : nowS - windowS;
    const double span = whole ? nowS : windowS;
    if (span <= 0)
        return 0;
    const auto count = std::count_if(contacts.begin(), contacts.end(), [&](const Contact &c) {
        return c.logged && c.atS >= from && c.atS <= nowS;
    });
    return int(double(count) * 3600 / span + 0.5);
}

} // namespace tonvera
