#pragma once

#include <optional>
#include <vector>

namespace tonvera {

// The middle value, or the mean of the two middle ones; nothing for none.
std::optional<double> Median(std::vector<double> values);

} // namespace tonvera
