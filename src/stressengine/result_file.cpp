#include "stressengine/result_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

namespace kesp::stress {

namespace {

// The program names its own temporaries ".kesp", six of a-z and 0-9, ".tmp" and holds each locked
// while it is written, so that one left by a killed run is removed at the next start, and only
// then. The engine's follow that naming.
std::string TemporaryName() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name = ".kesp";
    for (int i = 0; i < 6; ++i) name += kChars[random() % (sizeof kChars - 1)];
    return name + ".tmp";
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// What became of an earlier result's name.
enum class Cleared {
    Gone,     // removed, or there was none
    Emptied,  // could not be removed; emptied in place
    Folder,   // a folder holds the name
    Kept,     // could neither be removed nor emptied
};

// Empties the regular file of one link at `path` in place, never through a link; false when it
// is anything else or cannot be written.
bool EmptyInPlace(const std::filesystem::path& path) {
    struct stat byName {};
    if (::lstat(path.c_str(), &byName) != 0 || !S_ISREG(byName.st_mode) || byName.st_nlink != 1) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat byFd {};
    const bool same = ::fstat(fd, &byFd) == 0 && S_ISREG(byFd.st_mode) && byFd.st_nlink == 1 &&
                      byFd.st_dev == byName.st_dev && byFd.st_ino == byName.st_ino;
    const bool emptied = same && ::ftruncate(fd, 0) == 0;
    ::close(fd);
    return emptied;
}

// Removes the file at `path` (never a folder); `error` is why it could not be.
Cleared Clear(const std::filesystem::path& path, int& error) {
    if (::unlink(path.c_str()) == 0) return Cleared::Gone;
    error = errno;
    if (error == ENOENT) return Cleared::Gone;
    struct stat st {};
    if (error == EISDIR || (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
        error = EISDIR;
        return Cleared::Folder;
    }
    return EmptyInPlace(path) ? Cleared::Emptied : Cleared::Kept;
}

}  // namespace

ResultFile::ResultFile(const std::filesystem::path& path) : path_(path) {
    const std::filesystem::path folder = FolderOf(path);
    try {
        for (int attempt = 0; attempt < 20 && fd_ < 0; ++attempt) {
            temp_ = (folder / TemporaryName()).string();
            fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ < 0) error_ = errno;
    } catch (const std::exception&) {
        // No source of random names: nothing was made.
        error_ = ENOSYS;
    }
    if (fd_ < 0) {
        temp_.clear();
        return;
    }
    ::flock(fd_, LOCK_EX | LOCK_NB);
    lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
}

ResultFile::~ResultFile() { Discard(); }

void ResultFile::Fail(int error) {
    if (error_ == 0) error_ = error != 0 ? error : EIO;
    Discard();
}

void ResultFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

bool ResultFile::Write(std::string_view text) {
    while (fd_ >= 0 && !text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(errno);
        else if (n == 0) Fail(EIO);
        else text.remove_prefix(static_cast<std::size_t>(n));
    }
    return fd_ >= 0;
}

bool ResultFile::Commit() {
    if (fd_ < 0) return false;
    const int fd = fd_;
    fd_ = -1;
    // A failed close can be a failed write; the rename replaces whatever is under the name, a
    // link included, and fails on a folder.
    if (::close(fd) != 0) {
        Fail(errno);
        return false;
    }
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        Fail(errno);
        return false;
    }
    temp_.clear();
    Discard();
    return true;
}

std::string ResultFile::Problem() const { return FileProblem(path_, error_); }

bool WriteResultFile(const std::filesystem::path& path, std::string_view text, std::string* problem) {
    ResultFile file(path);
    if (file.Write(text) && file.Commit()) return true;
    if (problem) *problem = file.Problem();
    return false;
}

std::string FileFailureReason(const std::filesystem::path& path, int error) {
    const std::string folder = FolderOf(path).string();
    switch (error) {
        case ENOSPC: return "the disk is full";
#ifdef EDQUOT
        case EDQUOT: return "the disk quota is used up";
#endif
        case EFBIG: return "the file-size limit was reached";
        case EACCES: return "the folder " + folder + " may not be written to";
        case EPERM: return "permission denied";
        case EROFS: return "the folder " + folder + " is on a read-only file system";
        case EISDIR: return "it is a folder";
        case ENOENT: return "the folder " + folder + " does not exist";
        case ENOTDIR: return "a part of its path is not a folder";
        case EIO: return "the device reported an input/output error";
        case EMFILE:
        case ENFILE: return "too many files are open";
        case ENAMETOOLONG: return "the name is too long";
        case 0: return "the reason is not known";
        default: return "system error " + std::to_string(error) + ", " + std::generic_category().message(error);
    }
}

std::string FileProblem(const std::filesystem::path& path, int error) {
    return path.string() + " (" + FileFailureReason(path, error) + ")";
}

bool RemoveEarlierResults(const std::filesystem::path& in2, std::string& problem) {
    // The worst that befell a name, and which.
    Cleared worst = Cleared::Gone;
    std::filesystem::path which;
    int why = 0;
    for (const char* ext : kResultFileExtensions) {
        const std::filesystem::path path = std::filesystem::path(in2).replace_extension(ext);
        int error = 0;
        const Cleared c = Clear(path, error);
        if (static_cast<int>(c) > static_cast<int>(worst)) {
            worst = c;
            which = path;
            why = error;
        }
    }
    const bool log = which.extension() == ".out";
    const std::string what = "the earlier run's " + std::string(log ? "log " : "result ") + which.string();
    switch (worst) {
        case Cleared::Gone: return true;
        case Cleared::Folder: problem = (log ? "the log " : "") + FileProblem(which, EISDIR); break;
        case Cleared::Emptied:
            problem = what + " could not be removed (" + FileFailureReason(which, why) +
                      "), so the earlier results were emptied";
            break;
        case Cleared::Kept:
            problem = what + " could be neither removed nor emptied (" + FileFailureReason(which, why) +
                      ") and is still there";
            break;
    }
    return false;
}

}  // namespace kesp::stress
