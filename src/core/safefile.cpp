#include "core/safefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/messages.h"

namespace kesp {

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t ErrFileNotFound = 53;
constexpr std::int32_t ErrPathFileAccess = 75;
constexpr int MaxLinks = 40;

[[noreturn]] void Raise(int err, const std::string& what) {
    throw ErrorFromErrno(err ? err : EIO, what);
}

fs::path FolderOf(const fs::path& file) {
    fs::path dir = file.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

// A name of 15 bytes in all, whatever the length of the target's name, so that a target with
// a name of the longest legal length can still be written.
std::string TempName() {
    static constexpr char Chars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device rd;
    std::string name = ".kesp";
    for (int i = 0; i < 6; ++i) name += Chars[rd() % (sizeof Chars - 1)];
    return name + ".tmp";
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself last across a power cut. A file system that cannot sync a folder
// (EINVAL) has nothing to sync.
int SyncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) err = errno;
    ::close(fd);
    return err;
}

}  // namespace

std::string WriteTargetOf(const std::string& path) {
    fs::path target(path);
    for (int hop = 0;; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return target.string();
        if (hop == MaxLinks) Raise(ELOOP, target.string());
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) Raise(ec.value(), target.string());
        target = next.is_absolute() ? next : FolderOf(target) / next;
    }
}

void WriteFileReplacing(const std::string& path, const std::string& text, FileSync sync) {
    const fs::path target(WriteTargetOf(path));
    const fs::path dir = FolderOf(target);
    std::error_code ec;
    const fs::file_status dirStatus = fs::status(dir, ec);
    // Reported as the missing file the platform reports, so that the user may make the folder
    // (or mount its drive) and try again, but naming the folder rather than the file.
    if (!fs::is_directory(dirStatus))
        throw RuntimeError(ErrFileNotFound, "The folder " + dir.string() + " does not exist");
    const fs::file_status st = fs::status(target, ec);
    if (fs::is_directory(st))
        throw RuntimeError(ErrPathFileAccess, ErrorDescription(ErrPathFileAccess) + ": " +
                                                  target.string() + " is a folder");
    const bool replacing = fs::exists(st);
    // A file that may not be written (read-only) is not replaced either, although the folder
    // would allow the rename.
    if (replacing && ::access(target.c_str(), W_OK) != 0) Raise(errno, target.string());

    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        temp = dir / TempName();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) Raise(errno, errno == EACCES || errno == EROFS ? dir.string() : target.string());

    int err = 0;
    if (!WriteAll(fd, text)) err = errno;
    if (!err && replacing) ::fchmod(fd, static_cast<mode_t>(st.permissions() & fs::perms::mask));
    if (!err && sync == FileSync::EachFile && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(temp.c_str());
        Raise(err, target.string());
    }
    if (sync == FileSync::Deferred) return;
    if (const int syncErr = SyncFolder(dir)) Raise(syncErr, dir.string());
}

void SyncFileSystemOf(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Raise(errno, folder);
    const int err = ::syncfs(fd) != 0 ? errno : 0;
    ::close(fd);
    if (err) Raise(err, folder);
}

FolderLock::FolderLock(const std::string& path) {
    fd_ = ::open(FolderOf(fs::path(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        ::close(fd_);
        fd_ = -1;
        return;
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace kesp
