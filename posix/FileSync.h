#pragma once

// Putting a file's bytes on the disk and letting it go, as every writer that
// must not lose a file does: the last steps before a rename or after an
// overwrite in place. Plain C++ over the C library.

namespace tonvera {

// fsync, tried again when a file system interrupts it.
bool Synced(int fd);

// close; an interrupted close has still closed the file, whose bytes a sync
// before it has put on the disk, so it counts as closed.
bool Closed(int fd);

} // namespace tonvera
