#include "core/safefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/messages.h"
#include "core/pathutil.h"

namespace kesp {

namespace fs = std::filesystem;

namespace {

constexpr int MaxLinks = 40;

[[noreturn]] void Raise(int err, const std::string& what) { throw ErrorFromErrno(err ? err : EIO, what); }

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

// When this process started, in seconds since the epoch; 0 when the system does not say.
double ProcessStartTime() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22, counted after the command name in parentheses (which may hold blanks).
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::size_t pos = close + 1;
    unsigned long long ticks = 0;
    for (int field = 3; field <= 22; ++field) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        const std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) return 0;
        if (field == 22) {
            const auto [p, ec] = std::from_chars(text.data() + pos, text.data() + end, ticks);
            if (ec != std::errc()) return 0;
        }
        pos = end;
    }
    std::ifstream boot("/proc/stat");
    std::string line;
    long long btime = 0;
    while (std::getline(boot, line))
        if (line.rfind("btime ", 0) == 0) {
            const auto [p, ec] = std::from_chars(line.data() + 6, line.data() + line.size(), btime);
            if (ec != std::errc()) return 0;
            break;
        }
    const long hz = ::sysconf(_SC_CLK_TCK);
    if (btime <= 0 || hz <= 0) return 0;
    return static_cast<double>(btime) + static_cast<double>(ticks) / static_cast<double>(hz);
}

std::string KindOf(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

[[noreturn]] void RaiseNotAFile(const std::string& path, const std::string& kind) {
    throw RuntimeError(ErrPathFileAccess, ErrorDescription(ErrPathFileAccess) + ": " + path + " is " + kind +
                                              (kind == "a folder" ? "" : ", not a file"));
}

}  // namespace

RuntimeError TooLargeToReadBack(const std::string& path, std::uint64_t size, std::uint64_t maxBytes) {
    return RuntimeError(ErrPathFileAccess, ErrorDescription(ErrPathFileAccess) + ": " + path +
                                               " was not written: it would be " + std::to_string(size) +
                                               " bytes, too large to be read back (more than " +
                                               std::to_string(maxBytes) + " bytes)");
}

void RefuseLargerThanReader(const std::string& path, std::uint64_t size, std::uint64_t maxBytes) {
    if (size > maxBytes) throw TooLargeToReadBack(path, size, maxBytes);
}

bool IsOwnTempFileName(std::string_view name) {
    constexpr std::string_view Prefix = ".kesp", Suffix = ".tmp";
    if (name.size() != Prefix.size() + 6 + Suffix.size() || name.substr(0, Prefix.size()) != Prefix ||
        name.substr(name.size() - Suffix.size()) != Suffix)
        return false;
    for (char c : name.substr(Prefix.size(), 6))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

namespace {

constexpr std::string_view LockPrefix = ".kesp-", LockSuffix = ".lock";

double SecondsOf(const struct timespec& t) { return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9; }

}  // namespace

bool IsOwnLockFileName(std::string_view name) {
    if (name.size() <= LockPrefix.size() + LockSuffix.size() || name.substr(0, LockPrefix.size()) != LockPrefix ||
        name.substr(name.size() - LockSuffix.size()) != LockSuffix)
        return false;
    for (char c : name.substr(LockPrefix.size(), name.size() - LockPrefix.size() - LockSuffix.size()))
        if (!IsPlainNameChar(c)) return false;
    return true;
}

std::string OwnLockFileName(std::string_view baseName) {
    return std::string(LockPrefix) + std::string(baseName) + std::string(LockSuffix);
}

int RemoveStaleTempFiles(const std::string& folder) {
    // A writer locks its temporary at once after making it; the age only covers that instant.
    // The start time is known to a second or so: a file younger than that margin is left.
    constexpr double StartMargin = 5, AgeMargin = 60;
    static const double started = ProcessStartTime();
    if (started <= 0) return 0;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const double before = std::max(started - StartMargin, SecondsOf(now) - AgeMargin);
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path path = it->path();
        const std::string name = path.filename().string();
        // A lock file needs no age: its taker checks that the name still holds the file it locked.
        const bool lockFile = IsOwnLockFileName(name);
        if (!lockFile && !IsOwnTempFileName(name)) continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat byFd {
        }, byName{};
        const bool stale = ::fstat(fd, &byFd) == 0 && S_ISREG(byFd.st_mode) && byFd.st_uid == ::geteuid() &&
                           (lockFile || SecondsOf(byFd.st_mtim) < before);
        // A writer holds its temporary locked; the name must still be the file looked at.
        if (stale && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &byName) == 0 &&
            byName.st_dev == byFd.st_dev && byName.st_ino == byFd.st_ino && ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

bool LockFile::TryLock() {
    if (fd_ >= 0) return true;
    // A name that holds a file other than the one locked (removed and made again by another
    // taker in between) is tried again.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int err = errno;
            if (err == ELOOP && ::unlink(path_.c_str()) == 0) continue;  // a link: replaced
            if (err == EISDIR) RaiseNotAFile(path_, "a folder");
            Raise(err, err == EACCES || err == EROFS ? FolderOf(path_).string() : path_);
        }
        struct stat byFd {
        }, byName{};
        if (::fstat(fd, &byFd) != 0) {
            const int err = errno;
            ::close(fd);
            Raise(err, path_);
        }
        if (!S_ISREG(byFd.st_mode)) {
            ::close(fd);
            RaiseNotAFile(path_, KindOf(byFd.st_mode));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK || err == EINTR) return false;
            Raise(err, path_);
        }
        if (::lstat(path_.c_str(), &byName) == 0 && byName.st_dev == byFd.st_dev && byName.st_ino == byFd.st_ino) {
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
    return false;
}

void LockFile::Release() {
    if (fd_ < 0) return;
    // Removed while still held, so that a taker who opened it meanwhile finds the name gone and
    // makes a new one.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

std::string WriteTargetOf(const std::string& path, NameOrigin origin) {
    if (origin == NameOrigin::ProgramMade) return path;
    fs::path target(path);
    for (int hop = 0;; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return target.string();
        if (hop == MaxLinks) Raise(ELOOP, path);
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) Raise(ec.value(), target.string());
        target = next.is_absolute() ? next : FolderOf(target) / next;
    }
}

namespace {

// What a write to `target` (a name WriteTargetOf gave) finds there. Throws as CheckWritable says.
struct WriteSite {
    fs::path dir;
    fs::file_status status;  // of the name itself: a link there is replaced, not looked through
    bool replacing = false;  // a file of this name is there and is replaced
};

WriteSite LookAtWriteSite(const fs::path& target) {
    WriteSite site{FolderOf(target), {}, false};
    std::error_code ec;
    const fs::file_status dirStatus = fs::status(site.dir, ec);
    if (ec.value() == ELOOP) Raise(ELOOP, site.dir.string());
    // Reported as the missing file the platform reports, so that the user may make the folder
    // (or mount its drive) and try again, but naming the folder rather than the file.
    if (!fs::is_directory(dirStatus))
        throw RuntimeError(ErrFileNotFound, "The folder " + site.dir.string() + " does not exist");
    if (::access(site.dir.c_str(), W_OK | X_OK) != 0) {
        const int err = errno;
        Raise(err, err == EACCES || err == EPERM ? "the folder " + site.dir.string() + " may not be written to"
                                                 : site.dir.string());
    }
    site.status = fs::symlink_status(target, ec);
    if (fs::is_directory(site.status))
        throw RuntimeError(ErrPathFileAccess,
                           ErrorDescription(ErrPathFileAccess) + ": " + target.string() + " is a folder");
    site.replacing = fs::exists(site.status) && !fs::is_symlink(site.status);
    // A file that may not be written (read-only) is not replaced either, although the folder
    // would allow the rename.
    if (site.replacing && ::access(target.c_str(), W_OK) != 0) Raise(errno, target.string());
    return site;
}

}  // namespace

void CheckWritable(const std::string& path, NameOrigin origin) {
    LookAtWriteSite(fs::path(WriteTargetOf(path, origin)));
}

ReplacingFile::ReplacingFile(const std::string& path, FileSync sync, NameOrigin origin) : sync_(sync) {
    const fs::path target(WriteTargetOf(path, origin));
    const WriteSite site = LookAtWriteSite(target);
    target_ = target.string();
    dir_ = site.dir.string();
    replacing_ = site.replacing;
    permissions_ = static_cast<unsigned>(site.status.permissions() & fs::perms::mask);

    if (sync == FileSync::EachFile) RemoveStaleTempFiles(dir_);

    // Created exclusively and never through a link: a name someone else holds is passed by.
    for (int attempt = 0; attempt < 20 && fd_ < 0; ++attempt) {
        temp_ = (site.dir / TempName()).string();
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int err = errno;
        temp_.clear();
        Raise(err, err == EACCES || err == EROFS ? dir_ : target_);
    }
    // Locked until the temporary has its final name, through a second descriptor of its own that
    // outlives the close in Commit (whose error still counts before the rename): a file of this
    // naming that is locked is in use.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
}

ReplacingFile::~ReplacingFile() { Discard(); }

void ReplacingFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

void ReplacingFile::Write(const char* data, std::size_t size) {
    if (fd_ < 0) Raise(EBADF, target_);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            Discard();
            Raise(err, target_);
        }
        done += static_cast<std::size_t>(n);
    }
}

void ReplacingFile::Commit() {
    if (fd_ < 0) Raise(EBADF, target_);
    int err = 0;
    if (replacing_) ::fchmod(fd_, static_cast<mode_t>(permissions_));
    if (sync_ == FileSync::EachFile && ::fsync(fd_) != 0) err = errno;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
    if (!err) temp_.clear();  // the file has its final name
    Discard();
    if (err) Raise(err, target_);
    if (sync_ == FileSync::Deferred) return;
    if (const int syncErr = SyncFolder(fs::path(dir_))) Raise(syncErr, dir_);
}

void WriteFileReplacing(const std::string& path, const std::string& text, FileSync sync, NameOrigin origin) {
    ReplacingFile file(path, sync, origin);
    file.Write(text.data(), text.size());
    file.Commit();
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

namespace {

[[noreturn]] void RaiseTooLarge(const std::string& path, std::uint64_t maxBytes) {
    throw RuntimeError(ErrPathFileAccess, ErrorDescription(ErrPathFileAccess) + ": " + path +
                                              " is too large to be read (more than " + std::to_string(maxBytes) +
                                              " bytes)");
}

}  // namespace

ReadableFile::ReadableFile(const std::string& path, std::uint64_t maxBytes) : path_(path), maxBytes_(maxBytes) {
    // Looked at before the open, so that a device is never opened (opening some has effects),
    // and again through the descriptor, which is what is read.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) Raise(errno, path);
    if (!S_ISREG(st.st_mode)) RaiseNotAFile(path, KindOf(st.st_mode));
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) Raise(errno, path);
    const int fail = ::fstat(fd_, &st) != 0 ? errno : 0;
    if (fail || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > maxBytes_) {
        ::close(fd_);  // no destructor runs after a throw from here
        if (fail) Raise(fail, path);
        if (!S_ISREG(st.st_mode)) RaiseNotAFile(path, KindOf(st.st_mode));
        RaiseTooLarge(path, maxBytes_);
    }
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), maxBytes_(other.maxBytes_), done_(other.done_) {
    other.fd_ = -1;
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t ReadableFile::Read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Raise(errno, path_);
        done_ += static_cast<std::uint64_t>(n);
        // The file grew while it was read.
        if (done_ > maxBytes_) RaiseTooLarge(path_, maxBytes_);
        return static_cast<std::size_t>(n);
    }
}

std::string ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
    ReadableFile file(path, maxBytes);
    std::string text;
    std::string block(std::size_t{1} << 16, '\0');
    while (const std::size_t n = file.Read(block.data(), block.size())) text.append(block, 0, n);
    return text;
}

}  // namespace kesp
