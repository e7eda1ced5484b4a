#include "ContestSound.h"

#include "PileupSound.h"

namespace tonvera {

ContestOnTheBand::ContestOnTheBand(const KeyingSettings &settings, const BandConditions &conditions,
                                   std::stop_token stop)
    : settings_(settings), qsbDepth_(conditions.qsbDepth), qsbPeriodS_(conditions.qsbPeriodS),
      band_(conditions), sound_(settings, std::move(stop))
{
    band_.qsbDepth = 0;
}

DrillTime ContestOnTheBand::Send(const std::string &text, const std::vector<Caller> &under)
{
    DrillSound::Keyed own = DrillSound::Key(text, settings_);
    if (under.empty())
        return sound_.Play(own).lastEnd;
    return sound_.Play(Over(std::move(own), Heard(under))).lastEnd;
}

DrillTime ContestOnTheBand::Stations(const std::vector<Caller> &stations)
{
    if (stations.empty())
        return DrillClock::now();
    return sound_.Play(Heard(stations)).lastEnd;
}

DrillSound::Keyed ContestOnTheBand::Heard(const std::vector<Caller> &callers)
{
    const std::uint64_t seed = band_.seed + round_;
    return OnTheBand(MixFading(callers, settings_, qsbDepth_, qsbPeriodS_, seed), settings_, band_,
                     round_);
}

} // namespace tonvera
