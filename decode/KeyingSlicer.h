#pragma once

// Cuts the matched envelope into tones (marks) and the gaps between them
// (spaces). The threshold lies halfway between the level of the tone and
// that of the gaps, both followed as they fade; a little hysteresis keeps
// noise on the threshold from chattering, and a crossing only counts once
// the envelope has stayed across for the shortest run allowed, so a noise
// spike in a gap or a dip in a tone leaves the run whole. A tone's length
// is taken where its envelope crosses half its own level, whatever the
// threshold, so lengths stay true when the threshold lies lower, as it
// does while the tone fades: a level seen in a gap that stands clear of the
// noise but short of the threshold brings the tone's level down to it. The
// envelope may come a sample or a step of samples at a time.

#include <cstdint>
#include <deque>
#include <optional>

namespace tonvera::decode {

inline constexpr double kHysteresis = 0.1; // of the distance between the levels
// An edge crosses the hysteresis level this share of the window after the
// keying did: the envelope's ramp from one level to the other takes a window.
inline constexpr double kEdgeDelay = 0.5 + kHysteresis;

struct KeyRun {
    bool mark;     // a tone, else a gap
    double start;  // sample
    double length; // samples
};

class KeyingSlicer {
public:
    // Levels are envelope amplitudes; shortest and window are in samples.
    KeyingSlicer(double signal, double floor, double shortest, double window);

    void SetShortest(double samples) { shortest_ = samples; }
    // The matched window: a run's level is read once it has filled.
    void SetWindow(double samples) { window_ = samples; }
    // Moves the current run's start, where a new window delays its end
    // differently from its start.
    void ShiftStart(double samples) { start_ += samples; }

    // The envelope at sample t, later than the last; a run that ended by
    // then, if any. A gap is given with the tone after it, once that has
    // ended.
    std::optional<KeyRun> Next(double envelope, double t);

    bool InMark() const { return mark_; }
    // How long the current run has lasted at sample t: up to where the
    // envelope crossed, when it has and the crossing has yet to last.
    double SoFar(double t) const { return crossing_.value_or(t) - start_; }
    double Start() const { return start_; }
    double Signal() const { return signal_; }
    double Floor() const { return floor_; }

private:
    void Learn(double level, bool mark);
    struct Point {
        double t, envelope;
    };
    // Where the envelope last rose through, or fell through, level;
    // nothing when it did not.
    static std::optional<double> LastCrossing(const std::deque<Point> &points, double level,
                                              bool rising);

    double signal_;
    double floor_;
    double shortest_;
    double window_;
    bool mark_ = false;
    double start_ = 0;
    std::optional<double> crossing_; // where the envelope crossed, not yet lasting
    double previous_ = 0;
    std::optional<double> previousT_;
    double levelSum_ = 0; // over the run's filled part
    std::int64_t levelCount_ = 0;
    double levelMax_ = 0;
    std::deque<Point> recent_;      // the envelope's last values
    std::deque<Point> history_;     // the envelope's last windows
    std::deque<Point> rise_;        // the history as the tone rose
    std::optional<double> riseDue_; // when the rise is taken, not yet taken
    double gapStart_ = 0;           // where the last tone fell through half its level
    std::optional<KeyRun> pending_;
};

} // namespace tonvera::decode
