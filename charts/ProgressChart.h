#pragma once

// A learner's progress as a picture: the score of each recent lesson over
// time, with the 90 % a Koch level needs, beside each sign's error rate.
// Drawn with cairo, as SVG or PNG; plain C++, no Qt.

#include <string>
#include <vector>

namespace tonvera {

struct ChartLesson {
    std::string label; // under its point, e.g. "12-15"
    double accuracy;   // percent
};

struct ChartSign {
    std::string sign; // UTF-8
    double errorRate; // 0 to 1
};

enum class ChartFormat { Svg, Png };

// The picture's bytes. lessons oldest first; signs in the order shown.
std::string DrawProgressChart(const std::vector<ChartLesson> &lessons,
                              const std::vector<ChartSign> &signs, ChartFormat format);

} // namespace tonvera
