#pragma once

// A contest's sound: the operator's own sending at the set tone, clean,
// with the callers who break in heard under it, and the callers on the band
// with its conditions over them; with QSB each caller fades on its own path.

#include "DrillSound.h"

#include "BandConditions.h"
#include "ContestSession.h"
#include "Keying.h"

#include <cstdint>
#include <stop_token>
#include <vector>

namespace tonvera {

// On the system's output. A stop requested of stop ends what plays within a
// block with PlayStopped.
class ContestOnTheBand : public ContestSounder {
public:
    // Keeps settings by reference. Throws AudioError.
    ContestOnTheBand(const KeyingSettings &settings, const BandConditions &conditions,
                     std::stop_token stop = {});
    DrillTime Send(const std::string &text, const std::vector<Caller> &under) override;
    DrillTime Stations(const std::vector<Caller> &stations) override;

private:
    DrillSound::Keyed Heard(const std::vector<Caller> &callers);

    const KeyingSettings &settings_;
    double qsbDepth_, qsbPeriodS_;
    BandConditions band_; // without the QSB, which each caller has of its own
    DrillSound sound_;
    std::uint64_t round_ = 0;
};

} // namespace tonvera
