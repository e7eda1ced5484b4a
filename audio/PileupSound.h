#pragma once

// The pile-up's sound: the callers keyed each at its pitch, speed and
// strength after its delay and mixed, and the band's conditions put over
// the mix.

#include "DrillSound.h"

#include "BandConditions.h"
#include "Keying.h"
#include "Pileup.h"
#include "PileupSession.h"

#include <cstdint>
#include <stop_token>
#include <vector>

namespace tonvera {

// The callers' calls mixed, as one item whose last tone is the last of any.
DrillSound::Keyed Mix(const std::vector<Caller> &callers, const KeyingSettings &settings);

// As Mix, each caller fading on its own path (QSB of depth, crest to trough
// in about periodS), its fades drawn from seed and its call.
DrillSound::Keyed MixFading(const std::vector<Caller> &callers, const KeyingSettings &settings,
                            double depth, double periodS, std::uint64_t seed);

// top (the operator's own sending) with under (stations heard beneath it)
// added, as one item whose last tone is the later one.
DrillSound::Keyed Over(DrillSound::Keyed top, const DrillSound::Keyed &under);

// The item with the band's conditions over it, when there are any, their
// random streams seeded anew for each round (counted by round).
DrillSound::Keyed OnTheBand(DrillSound::Keyed item, const KeyingSettings &settings,
                            const BandConditions &conditions, std::uint64_t &round);

// The pile-up's sound on the system's output, with the band's conditions.
// A stop requested of stop ends a round within a block with PlayStopped.
class PileupOnTheBand : public PileupSounder {
public:
    // Keeps settings and conditions by reference. Throws AudioError.
    PileupOnTheBand(const KeyingSettings &settings, const BandConditions &conditions,
                    std::stop_token stop = {})
        : settings_(settings), conditions_(conditions), sound_(settings, std::move(stop))
    {
    }
    DrillTime Call(const std::vector<Caller> &callers) override;
    void Report(const Caller &station) override;

private:
    const KeyingSettings &settings_;
    const BandConditions &conditions_;
    DrillSound sound_;
    std::uint64_t round_ = 0;
};

} // namespace tonvera
