#include "BinaryOutput.h"

#include "Options.h"
#include "Translation.h"

#include <unistd.h>

namespace tonvera::cli {

void RefuseTerminal(const std::string &name)
{
    if (name == "-" && ::isatty(STDOUT_FILENO))
        throw UsageError(_("refusing to write binary sound to a terminal; "
                           "redirect standard output or name a file with -o"));
}

} // namespace tonvera::cli
