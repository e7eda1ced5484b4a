// A failed Save as never costs the file that was there, also where no
// temporary file can be made beside it and the file is overwritten in
// place. The saves run in the save tool (SaveTextFileTool) as an ordinary
// user, under the fault-injection library, a file-size limit or on a full
// tmpfs.

#include "../ReachableCopy.h"
#include "../TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <iostream>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tonvera::test {
namespace {

constexpr const char *kOld = "old lesson";
constexpr uid_t kNobody = 65534;

struct SaveRun {
    std::filesystem::path file;
    std::string text;
    std::string faults;      // TONVERA_FAULTS, on files in file's folder
    long fileSizeLimit = -1; // bytes; -1: none
    bool ordinaryUser = false;
};

struct SaveResult {
    int status = -1;
    std::string err;
};

SaveResult Save(const SaveRun &run)
{
    // nobody runs copies of the tool and the library it may be given.
    const bool asNobody = run.ordinaryUser && ::geteuid() == 0;
    const auto reachable = [&](const char *built) {
        return asNobody ? ReachableCopy(built) : std::filesystem::path(built);
    };
    const std::filesystem::path tool = reachable(TONVERA_SAVE_TOOL);
    const std::filesystem::path faults = reachable(TONVERA_FAULTS_LIBRARY);
    TempDir io;
    WriteFile(io / "in", run.text);
    int err[2];
    if (::pipe(err) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open((io / "in").c_str(), O_RDONLY);
        ::dup2(in, STDIN_FILENO);
        ::dup2(err[1], STDERR_FILENO); // a pipe, which no file-size limit stops
        ::close(err[0]);
        if (!run.faults.empty()) {
            ::setenv("LD_PRELOAD", faults.c_str(), 1);
            ::setenv("TONVERA_FAULTS", run.faults.c_str(), 1);
            // Qt makes its temporary file unnamed (O_TMPFILE) in the folder.
            const std::string folder = run.file.parent_path().string() + "/";
            ::setenv("TONVERA_FAULT_PATH", folder.c_str(), 1);
        }
        if (run.fileSizeLimit >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(run.fileSizeLimit), RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (asNobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(127);
        ::execl(tool.c_str(), "save", run.file.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(err[1]);
    SaveResult result;
    char buffer[4096];
    for (ssize_t got; (got = ::read(err[0], buffer, sizeof buffer)) > 0;)
        result.err.append(buffer, std::size_t(got));
    ::close(err[0]);
    int waited = 0;
    ::waitpid(child, &waited, 0);
    result.status = WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + WTERMSIG(waited);
    return result;
}

using std::filesystem::perms;

// A folder where the user may not make a file, holding one they may write:
// the save cannot make its temporary file. As root, the user is nobody.
void MakeFolderReadOnly(const std::filesystem::path &folder, const std::filesystem::path &file)
{
    std::filesystem::permissions(file, perms(0666));
    std::filesystem::permissions(folder, ::geteuid() == 0 ? perms(0755) : perms(0555));
}

TEST(SaveFailures, EveryFailureKeepsTheOldFile)
{
    const std::string text(100000, 'x');
    struct Case {
        const char *name;
        bool inPlace; // no temporary file can be made in the folder
        const char *faults;
        long fileSizeLimit;
        bool saved;
        const char *says; // "%s" is the file's full path
        bool fullDisk = false;
        perms mode = perms(0644);
        bool zeroTail = false; // the old text, then zero bytes, where reading stops
    };
    const Case cases[] = {
        {"permissions cannot be copied", false, "fchmod@1+=EPERM", -1, false,
         "Cannot create file %s"},
        {"disk full at the first write", false, "write@1+=ENOSPC", -1, false, "Stream write error"},
        {"sync before the rename fails", false, "fsync@1+=EIO,fdatasync@1+=EIO", -1, false,
         "Stream write error"},
        {"rename fails", false, "rename@1+=EXDEV", -1, false, "Stream write error"},
        {"in place: file-size limit part-way", true, "", 1024, false, "Stream write error"},
        {"in place: file-size limit at the first byte", true, "", 0, false, "Stream write error"},
        {"in place: the first write fails", true, "pwrite@1+=ENOSPC", -1, false,
         "Stream write error"},
        {"in place: sync fails after the whole text", true, "fsync@1=EIO", -1, false,
         "Stream write error"},
        {"in place: close fails after the whole text", true, "close@1=EIO", -1, false,
         "Stream write error"},
        {"in place: a short write is carried on", true, "pwrite@1=short", -1, true, ""},
        {"in place: the file cannot be cut back to its old length", true,
         "fsync@1=EIO,ftruncate@1+=EIO", -1, false, "Stream write error", false, perms(0644), true},
        {"in place: full disk", true, "", -1, false, "Stream write error", true},
        {"in place: a file the user may write but not read", true, "", -1, false,
         "Cannot create file %s", false, perms(0222)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir base;
        std::optional<SmallDisk> disk;
        if (c.fullDisk && !disk.emplace(64 * 1024).Mounted()) {
            std::cout << "skipped (mounting a small tmpfs needs root): " << c.name << "\n";
            continue;
        }
        std::filesystem::permissions(base.path(), perms(0711)); // nobody may pass through
        const auto folder = (disk ? disk->path() : base.path()) / "lessons";
        const auto file = folder / "lesson.dkm";
        std::filesystem::create_directory(folder);
        WriteFile(file, kOld);
        if (disk)
            disk->Fill();
        perms mode = c.mode;
        if (c.inPlace) {
            MakeFolderReadOnly(folder, file);
            mode = c.mode == perms(0644) ? perms(0666) : c.mode;
        }
        std::filesystem::permissions(file, mode);

        const SaveResult result = Save({.file = file,
                                        .text = text,
                                        .faults = c.faults,
                                        .fileSizeLimit = c.fileSizeLimit,
                                        .ordinaryUser = c.inPlace});
        const perms modeAfter = std::filesystem::status(file).permissions();
        std::filesystem::permissions(folder, perms::owner_all);
        std::filesystem::permissions(file, perms::owner_read, std::filesystem::perm_options::add);

        std::string says = c.says;
        if (const std::size_t at = says.find("%s"); at != std::string::npos)
            says.replace(at, 2, file.string());
        EXPECT_EQ(result.status, c.saved ? 0 : 1) << result.err;
        EXPECT_EQ(result.err, says);
        const std::string saved = ReadFile(file);
        const std::size_t zeros = saved.find('\0');
        EXPECT_TRUE(saved.substr(0, zeros) == (c.saved ? text : kOld)) << saved.size() << " bytes";
        EXPECT_EQ(zeros == std::string::npos, !c.zeroTail) << "zero bytes after the old text";
        if (zeros != std::string::npos) {
            EXPECT_EQ(saved.find_first_not_of('\0', zeros), std::string::npos);
        }
        EXPECT_EQ(modeAfter, mode);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
            << "no temporary file left";
    }
}

} // namespace
} // namespace tonvera::test
