#include "ContestLog.h"

namespace tonvera {

namespace {

// Cabrillo's columns for the exchange's words: left-aligned, padded.
std::string Padded(const std::string &text, std::size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

} // namespace

std::string CabrilloLog(const std::vector<Contact> &contacts, ContestExchange exchange,
                        std::time_t startedUtc, const std::string &myCall, int myZone)
{
    std::string log = "START-OF-LOG: 3.0\n";
    log += std::string("CONTEST: ") +
           (exchange == ContestExchange::Oblast   ? "RDXC"
            : exchange == ContestExchange::Serial ? "CQ-WPX-CW"
                                                  : "CQ-WW-CW") +
           "\n";
    log += "CALLSIGN: " + myCall + "\n";
    log += "CATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-MODE: CW\nCREATED-BY: tonvera-cli\n";
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        const Contact &contact = contacts[i];
        if (!contact.logged)
            continue;
        const std::time_t at = startedUtc + std::time_t(contact.atS);
        std::tm utc{};
        gmtime_r(&at, &utc);
        char when[32];
        std::strftime(when, sizeof when, "%Y-%m-%d %H%M", &utc);
        std::string serial =
            std::to_string(exchange == ContestExchange::Zone ? myZone : int(i + 1));
        if (exchange != ContestExchange::Zone)
            serial.insert(0, serial.size() < 3 ? 3 - serial.size() : 0, '0');
        log += "QSO: 14000 CW " + std::string(when) + " " + Padded(myCall, 13) + " 599 " +
               Padded(serial, 6) + " " + Padded(contact.logged->call, 13) + " " +
               Padded(contact.logged->report, 3) + " " + contact.logged->exchange + "\n";
    }
    return log + "END-OF-LOG:\n";
}

} // namespace tonvera
