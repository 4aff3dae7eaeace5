#include "stressengine/result_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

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

}  // namespace

ResultFile::ResultFile(const std::filesystem::path& path) : path_(path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    try {
        for (int attempt = 0; attempt < 20 && fd_ < 0; ++attempt) {
            temp_ = (folder / TemporaryName()).string();
            fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) break;
        }
    } catch (const std::exception&) {
        // No source of random names: nothing was made.
    }
    if (fd_ < 0) {
        temp_.clear();
        return;
    }
    ::flock(fd_, LOCK_EX | LOCK_NB);
    lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
}

ResultFile::~ResultFile() { Discard(); }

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
        if (n <= 0) Discard();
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
    const bool ok = ::close(fd) == 0 && std::rename(temp_.c_str(), path_.c_str()) == 0;
    if (ok) temp_.clear();
    Discard();
    return ok;
}

bool WriteResultFile(const std::filesystem::path& path, std::string_view text) {
    ResultFile file(path);
    return file.Write(text) && file.Commit();
}

}  // namespace kesp::stress
