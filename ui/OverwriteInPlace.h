#pragma once

// Where no temporary file can be made beside a file (a folder the user may
// not write, holding a file they may), a save overwrites the file itself,
// and must still never cost what it held: the old bytes that the new ones
// cover are read first, the new bytes go over them without emptying the
// file (so the old ones keep their place on the disk), and only once the
// whole new text is written and synced is the file cut to its length. A
// failure on the way writes the old bytes back where they were, which
// needs no new space, and cuts the file back to its old length (or, if it
// cannot, puts zero bytes after the old ones, where reading stops). The file
// is never emptied or removed.

#include <string_view>

namespace tonvera {

enum class OverwriteResult {
    Written,
    CannotOpen,  // not opened for reading and writing, or not a regular file; untouched
    WriteFailed, // the old contents were put back
};

OverwriteResult OverwriteInPlace(const char *path, std::string_view bytes);

} // namespace tonvera
