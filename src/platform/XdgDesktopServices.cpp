/*
 * Finds the user's folders on a Linux desktop. The documents and desktop folders are looked up in
 * the XDG user-dirs file, falling back to a folder under home. The program folder and file name
 * are split from the executable's path. The private temporary folder is a per-uid directory whose
 * type, owner and mode are checked with lstat before it is returned.
 */
#include "platform/XdgDesktopServices.h"

#include "core/messages.h"
#include "core/pathutil.h"
#include "core/safefile.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <sstream>

namespace kesp {

namespace {

// An unset variable comes back as an empty string, which callers treat the same as one set to
// empty.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// $HOME, else the home folder Qt finds.
std::string Home() {
    const std::string home = Env("HOME");
    return home.empty() ? QDir::homePath().toStdString() : home;
}

std::string ExecutablePath() {
    // Qt's application path needs a QCoreApplication; before one exists, the /proc/self/exe link
    // is resolved instead.
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath().toStdString();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString();
}

}  // namespace

std::string XdgUserDir(const std::string& key, const std::string& fallback) {
    const std::string home = WithTrailingSeparator(Home());
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty()) config = home + ".config";
    // The desktop's list of user folders is a few lines; anything but a regular file of a
    // reasonable size (a pipe would stall the start-up) is left unread, as if there were none.
    constexpr std::uint64_t MaxBytes = 1 << 20;
    std::istringstream in;
    try {
        // A missing, oversized or non-regular file raises RuntimeError; it is swallowed so the
        // stream stays empty and the loop falls through to the fallback.
        in.str(ReadRegularFile(WithTrailingSeparator(config) + "user-dirs.dirs", MaxBytes));
    } catch (const RuntimeError&) {
    }
    std::string line;
    while (std::getline(in, line)) {
        // Strips a carriage return left by Windows line endings so the closing-quote test below
        // still matches.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        // The key must be followed directly by '=', so a longer key with the same prefix does not
        // match, and neither does a line with spaces before '='.
        if (line.compare(start, key.size() + 1, key + "=") != 0) continue;
        std::string value = line.substr(start + key.size() + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            // Example: with home "/home/u/", the value "$HOME/Docs" skips six characters and gives
            // "/home/u/Docs"; a bare "$HOME" gives "/home/u/".
            value = home + value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
        } else if (value.empty() || value[0] != '/') {
            continue;  // only absolute paths and paths under $HOME are allowed
        }
        return value;
    }
    // The first matching line wins; with none, a fallback of "Documents" becomes
    // "/home/u/Documents".
    return home + fallback;
}

std::string XdgDesktopServices::DocumentsFolder() { return XdgUserDir("XDG_DOCUMENTS_DIR", "Documents"); }

std::string XdgDesktopServices::DesktopFolder() { return XdgUserDir("XDG_DESKTOP_DIR", "Desktop"); }

std::string XdgDesktopServices::HomeFolder() { return Home(); }

std::string XdgDesktopServices::ProgramFolder() {
    const std::string exe = ExecutablePath();
    const auto slash = exe.find_last_of('/');
    // With no slash, the program is taken to be in the current folder; the result keeps its
    // trailing slash.
    return slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
}

std::string XdgDesktopServices::ProgramFileName() {
    const std::string exe = ExecutablePath();
    const auto slash = exe.find_last_of('/');
    return slash == std::string::npos ? exe : exe.substr(slash + 1);
}

std::string XdgDesktopServices::SystemTempFolder() { return WithTrailingSeparator(QDir::tempPath().toStdString()); }

std::string XdgDesktopServices::PrivateTempFolder() {
    return MakePrivateFolder(QDir::tempPath().toStdString(), "kesp");
}

std::string MakePrivateFolder(const std::string& tempFolder, const std::string& name) {
    const uid_t uid = getuid();
    const std::string path = WithTrailingSeparator(tempFolder) + name + "-" + std::to_string(uid);
    // EEXIST is accepted so an existing folder is reused, but it must then pass the same checks as
    // a new one.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st {};
    // lstat rather than stat, so a symbolic link at this name fails the directory test instead of
    // being followed.
    if (lstat(path.c_str(), &st) != 0) return {};
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid) return {};
    // Group and other permission bits on an owned folder are cleared; if chmod fails, the result
    // is empty.
    if ((st.st_mode & 0077) != 0 && chmod(path.c_str(), 0700) != 0) return {};
    return WithTrailingSeparator(path);
}

}  // namespace kesp
