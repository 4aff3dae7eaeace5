/*
 * Path and file helpers plus small numeric ones. ValidPath sorts a filesystem lookup into four
 * outcomes and picks the message for each. GetFileName finds the text after the last separator,
 * then may cut the extension. CopyTextFile reads a bounded regular file, rewrites every line end
 * as CR LF and replaces the target only when the whole copy fits the same bound.
 */
#include "core/pathutil.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/messages.h"
#include "core/safefile.h"

namespace kesp {

namespace {

namespace fs = std::filesystem;

// The four outcomes of a lookup: ValidPath returns true only for Found, and only BadName and
// Failed show a message.
enum class Lookup { Found, NotFound, BadName, Failed };

Lookup LookUpPath(std::string_view path) {
    // An empty name or one holding a NUL is reported as BadName without asking the filesystem.
    if (path.empty() || path.find('\0') != std::string_view::npos) return Lookup::BadName;
    std::error_code ec;
    const fs::file_status st = fs::status(fs::path(std::string(path)), ec);
    if (ec) {
        // Errors that describe the name itself (too long, invalid, bad encoding, not searchable,
        // link loop) become BadName; any other error becomes Failed.
        switch (ec.value()) {
            case ENOENT:
            case ENOTDIR: return Lookup::NotFound;
            case ENAMETOOLONG:
            case EINVAL:
            case EILSEQ:
            case EACCES:
            case EPERM:
            case ELOOP: return Lookup::BadName;
            default: return Lookup::Failed;
        }
    }
    // A missing path may come back as an error code or as a not_found status; both give NotFound.
    return fs::exists(st) ? Lookup::Found : Lookup::NotFound;
}

// The text after the last separator; false when a separator ends the path.
bool FileNamePart(std::string_view path, std::string_view& name, std::string_view& failedRest) {
    // Each pass drops the text up to and including the next separator. For "a/b/", the first pass
    // leaves "b/", whose separator is its last character, so failedRest is "b/" and the call
    // fails.
    std::string_view rest = path;
    for (;;) {
        std::size_t i = 0;
        while (i < rest.size() && !IsPathSeparator(rest[i])) ++i;
        if (i == rest.size()) break;
        if (i + 1 == rest.size()) {
            failedRest = rest;
            return false;
        }
        rest.remove_prefix(i + 1);
    }
    name = rest;
    return true;
}

std::string StripExtension(std::string_view name) {
    const std::size_t dot = name.find('.');
    // Cuts at the first dot, so "a.tar.gz" gives "a".
    if (dot != std::string_view::npos && dot > 0) return std::string(name.substr(0, dot));
    return std::string(name);
}

std::string GetFileNameImpl(std::string_view path, bool stripExtension, Messages* msgs) {
    // An empty path gives an empty name and never a message.
    if (path.empty()) return {};
    std::string_view name, failedRest;
    if (!FileNamePart(path, name, failedRest)) {
        if (msgs) msgs->ShowMessage("Error in filename: " + std::string(failedRest), mb::OKOnly, msgs->TitleError);
        return std::string(path);
    }
    return stripExtension ? StripExtension(name) : std::string(name);
}

std::string WithCrLfLines(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t e = i;
        while (e < n && text[e] != '\r' && text[e] != '\n') ++e;
        out.append(text, i, e - i);
        out += "\r\n";
        // A CR followed by LF counts as one line end; a lone CR or LF is also one. For example,
        // "a\rb\n" becomes "a\r\nb\r\n".
        if (e + 1 < n && text[e] == '\r' && text[e + 1] == '\n') e += 2;
        else if (e < n) e += 1;
        i = e;
    }
    return out;
}

}  // namespace

std::string WithTrailingSeparator(std::string_view folder) {
    std::string s(folder);
    if (s.empty()) return s;
    if (s.back() == '\\') s.back() = PathSeparator;
    else if (s.back() != PathSeparator) s.push_back(PathSeparator);
    return s;
}

std::string ToNativeSeparators(std::string_view path) {
    std::string s(path);
    for (auto& c : s)
        if (c == '\\') c = PathSeparator;
    return s;
}

bool ValidPath(std::string_view path, bool silent, Messages& msgs) {
    switch (LookUpPath(path)) {
        case Lookup::Found: return true;
        case Lookup::NotFound: return false;
        case Lookup::BadName:
            if (!silent) msgs.ShowMessage("Invalid path: " + std::string(path), mb::OKOnly, msgs.TitleError);
            return false;
        // Failed leaves the switch, so the internal-error message below is shown even when silent
        // is set.
        case Lookup::Failed: break;
    }
    msgs.ShowMessage("Internal Error in ValidPath Function: Contact Developer", mb::OKOnly, msgs.TitleRangeError);
    return false;
}

std::string GetFileName(std::string_view path, bool stripExtension, Messages& msgs) {
    return GetFileNameImpl(path, stripExtension, &msgs);
}

std::string GetFileName(std::string_view path, bool stripExtension) {
    return GetFileNameImpl(path, stripExtension, nullptr);
}

bool FileExists(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    std::error_code ec;
    // A lookup error counts as no file.
    return fs::is_regular_file(fs::path(std::string(path)), ec) && !ec;
}

bool CopyTextFile(std::string_view source, std::string_view target, Messages& msgs) {
    std::string text;
    try {
        text = ReadRegularFile(std::string(source), MaxCopiedTextBytes);
    } catch (const RuntimeError& e) {
        // A missing file in the program's words; anything else (not a file, too large, denied)
        // in the reader's, which name the file and what is wrong.
        msgs.ShowMessage(e.Number() == ErrFileNotFound ? "Requested File not found: " + std::string(source)
                                                       : e.Description(),
                         mb::OKOnly, msgs.TitleError);
        return false;
    }
    bool ok = false;
    std::string reason;  // why the copy failed, said after the message
    // With an empty target, ok stays false and the failure message is shown with no reason.
    if (!target.empty()) {
        try {
            const std::string copy = WithCrLfLines(text);
            // CR LF line ends make a copy longer than its source: a copy that this helper would
            // not copy again, nor the project reader open, is not written.
            if (copy.size() > MaxCopiedTextBytes) {
                reason =
                    " (" + TooLargeToReadBack(std::string(target), copy.size(), MaxCopiedTextBytes).Description() + ")";
            } else {
                // Written only once the CR LF text is complete and within the size limit, so a
                // failure partway leaves the earlier target as it was.
                WriteFileReplacing(std::string(target), copy, FileSync::EachFile, NameOrigin::ProgramMade);
                ok = true;
            }
        } catch (const RuntimeError& e) {
            reason = " (" + e.Description() + ")";
        } catch (const std::exception&) {
            reason = " (" + ErrorFromErrno(ENOMEM, std::string(target)).Description() + ")";
        }
    }
    if (!ok)
        msgs.ShowMessage("File I/O problem with TMP file: " + std::string(target) + reason, mb::OKOnly,
                         msgs.TitleError);
    return ok;
}

double Log10(double x) {
    if (x == 0) return 1;
    // A NaN passes both tests and std::log10 returns NaN.
    if (x < 0) throw RuntimeError(5, "Invalid procedure call or argument");
    return std::log10(x);
}

// When either value is NaN the comparison is false, so b is returned.
float MaxSingle(float a, float b) { return a > b ? a : b; }
float GreaterSingle(float a, float b) { return a > b ? a : b; }
std::int32_t MinLong(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
std::int32_t MaxLong(std::int32_t a, std::int32_t b) { return a > b ? a : b; }

}  // namespace kesp
