#pragma once

// A contest run from the operator's side: the operator calls CQ, callers
// answer (each at its own pitch, speed and strength, some late, some lids
// whose calls break off or who call out of turn), the station called sends
// its exchange, the operator logs it; afterwards the log is checked against
// what each station really sent and scored as the contest scores it.

#include "CallPlaces.h"
#include "Pileup.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

inline constexpr int kMostActivity = 8;

// What each station sends after the report: the Russian DX contest's
// (Russian stations their oblast's two letters, the others a serial number),
// a serial number from every station (as in WPX), or its CQ zone (as in CQ
// WW).
enum class ContestExchange { Oblast, Serial, Zone };

// A call of Russia (R, UA to UI), and its oblast's code drawn from those of
// its call area (the call's first digit).
bool IsRussianCall(std::string_view call);
std::string DrawOblast(std::string_view call, const DrawIndex &draw);

// The country a call counts for as a multiplier, by its prefix ("DL" for
// DJ1AB, "K" for W1AW; "UA" for every Russian call).
std::string CountryOf(std::string_view call);

// What a station sent, or what the operator logged: the call, the report
// ("599") and the exchange ("MO", "123").
struct ContestCopy {
    std::string call;
    std::string report;
    std::string exchange;
    bool operator==(const ContestCopy &) const = default;
};

// A line the operator logs, "[CALL] [RST] EXCHANGE" in capitals: the call
// when given corrects the one answered (a word with a letter and a digit
// other than a cut-number report), the report "599" when left out; cut
// numbers (5NN, T for 0, N for 9) read as digits in the report and a serial.
ContestCopy ParseLogged(std::string_view line, const std::string &answeredCall,
                        ContestExchange exchange);

struct ContestCaller {
    Caller voice;     // its call in voice.call
    ContestCopy sent; // what it sends when worked
    bool lid = false; // breaks its call off, calls out of turn
    int patience = 0; // rounds it calls before it gives up
};

class Contest {
public:
    // activity: the most callers answering a CQ (1 to kMostActivity);
    // lidsPercent of them lids; nextCall gives each new caller's call.
    Contest(int activity, int lidsPercent, ContestExchange exchange, DrawIndex draw,
            std::function<std::string()> nextCall);

    // The operator's CQ (or TU after a contact, which calls the same):
    // new callers join the rest, up to a number drawn up to the activity.
    void Cq();
    // The callers of the next round, each with what it keys in voice.call
    // (a lid's call now and then broken off); those out of patience have
    // left first.
    std::vector<Caller> Round();
    bool AnyoneCalling() const { return !callers_.empty(); }

    enum class Reply {
        Exchange, // the station called answers with its exchange
        Repeat,   // a call near one calling: that station repeats its call
        Again,    // a part asked for: the stations holding it call again
        None,     // no station answers; all call again
    };
    struct Outcome {
        Reply reply = Reply::None;
        Caller station;          // Exchange, Repeat: what it keys in call
        std::size_t calling = 0; // Again: the stations calling again
    };
    // The operator's call, in capitals; a part of a call ends with "?".
    Outcome Answer(std::string_view typed);
    // Lids who call while the operator sends, heard under the sending.
    std::vector<Caller> BreakingIn();
    // The station last answered, when it sent its exchange; it leaves once
    // logged (or passed over).
    const std::optional<ContestCaller> &Answered() const { return answered_; }
    void Leave();

private:
    ContestCaller NewCaller();

    int activity_;
    int lidsPercent_;
    ContestExchange exchange_;
    DrawIndex draw_;
    std::function<std::string()> nextCall_;
    std::vector<ContestCaller> callers_;
    std::vector<bool> calling_;
    std::optional<ContestCaller> answered_;
    std::vector<std::string> worked_;            // calls that left worked: some call again
    std::map<std::string, std::string> oblasts_; // each Russian call's, once drawn
};

// One contact: what the station sent and what the operator logged (nothing
// when a station sent its exchange and was never logged).
struct Contact {
    ContestCopy sent;
    std::optional<ContestCopy> logged;
    double atS = 0; // when logged (or passed over), from the start
};

enum class ContactMark { Right, WrongCall, WrongExchange, Dupe, NotLogged };

struct CheckedContact {
    ContactMark mark = ContactMark::Right;
    int points = 0; // taken off when negative
    bool newMultiplier = false;
};

struct ContestScore {
    std::vector<CheckedContact> contacts;
    int right = 0;
    int errors = 0; // wrong calls and wrong exchanges
    int dupes = 0;
    int notLogged = 0;
    int points = 0; // never below 0
    int multipliers = 0;
    long score = 0; // points x multipliers
};

// The log checked contact by contact, for an operator at home. A call
// logged before is a dupe (no points); a right contact earns its points and
// a new multiplier for each first worked of: Oblast, each oblast and country
// (10 points for a Russian station, 2 for the operator's own country, 3 for
// its continent, 5 for the others); Serial, each prefix as WPX counts them
// (1 point for the own country or continent, 3 for the others); Zone, each
// zone and each country (0 points for the own country, 1 for the own
// continent, 3 for the others). Between countries of North America Serial
// and Zone count 2. A wrong call or exchange earns none and loses as many.
ContestScore CheckLog(const std::vector<Contact> &contacts, ContestExchange exchange,
                      const CallPlace &home = HomeOf(""));

// Contacts logged an hour, over the last windowS seconds before nowS (the
// whole run when windowS is 0 or the run is shorter).
int RatePerHour(const std::vector<Contact> &contacts, double nowS, double windowS);

} // namespace tonvera
