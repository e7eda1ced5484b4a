#pragma once

// Programs that a test runs as an ordinary user (nobody, when the tests run
// as root) are run from a copy that user can reach: the build folder may lie
// where only its owner may enter, as a checkout in root's home (mode 0700)
// does.

#include "TestFiles.h"

#include <filesystem>

namespace tonvera::test {

// A copy of the build's file or folder at the same place below a folder
// every user may enter and read, made once per test process and removed at
// its end. Call it before fork(): a child's copy would outlive it.
inline std::filesystem::path ReachableCopy(const std::filesystem::path &built)
{
    using std::filesystem::perms;
    constexpr perms readable = perms::group_read | perms::others_read;
    constexpr perms runnable = readable | perms::group_exec | perms::others_exec;
    // Folders and programs to enter or run, the rest to read.
    const auto openTo = [&](const std::filesystem::path &path) {
        const bool runByOwner =
            (std::filesystem::status(path).permissions() & perms::owner_exec) != perms::none;
        std::filesystem::permissions(path, runByOwner ? runnable : readable,
                                     std::filesystem::perm_options::add);
    };
    static const TempDir copy;
    const std::filesystem::path relative = built.lexically_relative(TONVERA_BUILD_DIR);
    const std::filesystem::path target = copy.path() / relative;
    if (std::filesystem::exists(target))
        return target;
    std::filesystem::path folder = copy.path();
    openTo(folder);
    for (const auto &part : relative.parent_path()) {
        folder /= part;
        std::filesystem::create_directory(folder);
        openTo(folder);
    }
    std::filesystem::copy(built, target, std::filesystem::copy_options::recursive);
    openTo(target);
    if (std::filesystem::is_directory(target))
        for (const auto &entry : std::filesystem::recursive_directory_iterator(target))
            openTo(entry.path());
    return target;
}

} // namespace tonvera::test
