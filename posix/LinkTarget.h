#pragma once

// The file a writer replaces when its name is a symlink: the one the link
// names, so that the link stays (dotfiles kept in a repository, say).

#include <string>

namespace tonvera {

// path with its symlinks followed when it is one; path itself otherwise, or
// when the link cannot be followed.
std::string LinkTarget(const std::string &path);

} // namespace tonvera
