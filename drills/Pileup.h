#pragma once

// A pile-up: stations calling at once, each at its own pitch, speed and
// strength. The operator answers one call (the pile-up's station leaves
// worked, and a new caller joins after a pause), asks for a part of a call
// ("AB?": only the stations whose calls hold it call again), or gets a
// call wrong (no station answers, and all call again).

#include "SignDrill.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

inline constexpr int kLeastStations = 2;
inline constexpr int kMostStations = 8;

struct Caller {
    std::string call;
    int pitchOffsetHz = 0;     // within +-300 Hz of the tone
    int speedPercent = 100;    // 80 to 120 % of the set speed
    int strengthPercent = 100; // 30 to 100 % of the full tone
    bool de = false;           // calls "DE " and the call
    int startMs = 0;           // its delay at the start of each round
    int joinMs = 0;            // a pause before its first call, after joining
};

class Pileup {
public:
    // stations callers, each call from nextCall, their voices drawn by draw.
    Pileup(int stations, DrawIndex draw, std::function<std::string()> nextCall);

    // The stations that call in the next round.
    std::vector<Caller> Calling() const;

    enum class Reply { Worked, Again, None };
    struct Outcome {
        Reply reply = Reply::None;
        Caller worked; // Worked: the station, which has left
    };
    // The operator's call, in capitals; a part of a call ends with "?".
    Outcome Answer(std::string_view typed);

    int Worked() const { return worked_; }
    int Wrong() const { return wrong_; } // full calls that no station had

private:
    Caller NewCaller(int joinMs);

    DrawIndex draw_;
    std::function<std::string()> nextCall_;
    std::vector<Caller> callers_;
    std::vector<bool> calling_; // after a part asked for: the stations that hold it
    int worked_ = 0;
    int wrong_ = 0;
};

} // namespace tonvera
