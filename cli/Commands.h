#pragma once

#include <QStringList>

namespace tonvera::cli {

// Each takes the arguments after its command name and returns the exit status.
int RunRender(const QStringList &args);
int RunGroups(const QStringList &args);

} // namespace tonvera::cli
