#pragma once

// What the pile-up and the contest say after the learner sends part of a
// call as a query: who calls again. In the terminal's encoding, through
// gettext; every front end shows the same line.

#include <cstddef>
#include <string>

namespace tonvera {

// part is what was sent ("" for a bare "?"), calling how many stations hold
// it and call again.
std::string PartQueryReply(const std::string &part, std::size_t calling);

} // namespace tonvera
