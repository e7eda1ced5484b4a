#pragma once

// The name of the file an open descriptor writes to, as the shell's
// redirection gave it ("lesson.dkm" for "> lesson.dkm").

#include <string>

namespace tonvera {

// The path of the file (or device) fd is open on; empty for a pipe or a
// socket, or when the system does not say.
std::string DescriptorPath(int fd);

} // namespace tonvera
