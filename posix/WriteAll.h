#pragma once

// Writing every byte of a buffer, as every writer that must not lose a file
// does: an interrupted call is made again, a short one goes on with the
// rest, and a write that takes nothing counts as a full disk.

#include <cstddef>
#include <sys/types.h>

namespace tonvera {

// write() until all size bytes are out; false with errno set when one fails.
bool WriteAll(int fd, const void *bytes, std::size_t size);

// The same with pwrite() from offset.
bool WriteAllAt(int fd, const void *bytes, std::size_t size, off_t offset);

} // namespace tonvera
