#pragma once

// Sound as a decoder meets it on the air, made here and not by the
// program's own keyer: stations keyed with a weight, a hand's jitter and
// Farnsworth spacing, each at its own pitch, level and start, with
// Rayleigh fading, and white noise at an SNR in 500 Hz, all from a seed.
// Latin letters and digits only, from its own table.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tonvera::decode::field {

struct Station {
    std::string text;      // Latin letters, digits and blanks
    double wpm = 20;       // the signs' speed
    double overallWpm = 0; // Farnsworth: the words' speed, when above 0
    double weight = 0.5;   // a dot's share of a dot and its gap
    double jitter = 0;     // spread of each length, relative
    double hz = 700;
    double level = 1; // amplitude, relative to the first station's
    double startS = 0.5;
    double fadeHz = 0; // Rayleigh fading's rate, when above 0
};

struct Channel {
    double rate = 8000;
    double snrDb = 100; // the first station's, in 500 Hz
    double tailS = 0.5; // silence after the longest station
    std::uint64_t seed = 1;
};

// The text's signs as patterns, a blank between words: "-.-. --.-" for "CQ".
std::string Patterns(const std::string &text);

std::vector<std::int16_t> Sound(std::span<const Station> stations, const Channel &channel);

} // namespace tonvera::decode::field
