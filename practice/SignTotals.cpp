#include "SignTotals.h"

#include "CopyCheck.h"

#include <algorithm>
#include <map>

namespace tonvera {

std::vector<SignTotal> TotalsByCode(std::span<const SignRecord> records)
{
    std::map<std::uint8_t, SignTotal> byCode;
    for (const SignRecord &record : records) {
        // Punctuation has codes only in a table that keys it.
        SignTotal &total = byCode[SignCode(record.sign, false, SignTable::International)];
        if (total.signs.find(record.sign) == std::string::npos)
            total.signs += record.sign;
        total.sent += record.sent;
        total.wrong += record.wrong;
    }
    std::vector<SignTotal> totals;
    for (auto &[code, total] : byCode) {
        if (total.sent > 0)
            total.accuracy = 100.0 * (total.sent - total.wrong) / total.sent;
        totals.push_back(total);
    }
    std::stable_sort(totals.begin(), totals.end(), [](const SignTotal &a, const SignTotal &b) {
        return a.accuracy < b.accuracy;
    });
    return totals;
}

} // namespace tonvera
