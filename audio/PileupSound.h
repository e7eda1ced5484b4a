#pragma once

// The pile-up's sound: the callers keyed each at its pitch, speed and
// strength after its delay and mixed, and the band's conditions put over
// the mix.

#include "DrillSound.h"

#include "BandConditions.h"
#include "Keying.h"
#include "Pileup.h"

#include <cstdint>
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

} // namespace tonvera
