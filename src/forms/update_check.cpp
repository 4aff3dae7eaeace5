/*
 * Parses the version file that the update check reads, and builds the texts the update dialogs
 * show. The first comma-separated item is the version, either dotted major.minor.revision or an
 * all-digit short form. What follows the comma is one signed line of four semicolon-separated
 * fields: setup file name, size, 64 hex digits of SHA-256 and a base64 signature. ParseVersionFile
 * runs these steps in order and stops at the first problem, which VersionFileProblemText puts into
 * words. SignedMessage joins the parsed fields back into one newline-ended text, and
 * ServerVersionIsNewer compares two versions field by field.
 */
#include "forms/update_check.h"

#include <charconv>
#include <chrono>
#include <tuple>
#include <vector>

namespace kesp {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsBase64Char(char c) { return IsLetterOrDigit(c) || c == '+' || c == '/'; }

// Always returns at least one part. n separators give n + 1 parts with empty ones kept, so "a;;b"
// gives a, an empty part and b.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// Only spaces and tabs are trimmed, not CR or LF; ParseVersionFile cuts the line ends off first.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Where the first item ends: the item's text and the position just after the comma that ends
// it, or npos when no comma follows the item.
struct FirstItem {
    std::string_view raw;
    std::size_t rest = std::string_view::npos;
};

FirstItem SplitFirstItem(std::string_view text) {
    FirstItem item;
    std::size_t end = 0;
    // A quoted item ends at the next quote, and there is no escape for a quote inside it. An
    // unclosed quote takes the rest of the text and leaves no rest.
    if (!text.empty() && text.front() == '"') {
        const std::size_t close = text.find('"', 1);
        item.raw = text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
        if (close == std::string_view::npos) return item;
        end = close + 1;
        while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
    } else {
        // An unquoted item ends at a comma or a carriage return, but not at a bare newline. An
        // item followed by a bare newline keeps it, and VersionFileFirstItem strips it.
        end = text.find_first_of(",\r");
        item.raw = text.substr(0, end);
        if (end == std::string_view::npos) return item;
    }
    // Only a comma directly after the item, or after the blanks that follow a closing quote, gives
    // a rest. Anything else leaves rest at npos.
    if (end < text.size() && text[end] == ',') item.rest = end + 1;
    return item;
}

// A signed line's size: decimal digits, 1 to MaxSetupFileBytes.
std::optional<std::uint64_t> ParseSize(std::string_view s) {
    // At most 10 digits keeps v well inside 64 bits before the upper-bound test.
    if (s.empty() || s.size() > 10) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        if (!IsDigit(c)) return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (v == 0 || v > MaxSetupFileBytes) return std::nullopt;
    return v;
}

// Base64 of 64 bytes: 86 characters and "==".
bool IsSignatureText(std::string_view s) {
    // 64 bytes make 22 base64 groups of 4, which is 88 characters; the last group holds one byte,
    // hence the two padding characters.
    if (s.size() != 88 || s.substr(86) != "==") return false;
    for (std::size_t i = 0; i < 86; ++i)
        if (!IsBase64Char(s[i])) return false;
    return true;
}

std::optional<SetupFileInfo> ParseSignedLine(std::string_view line, const std::string& version) {
    const std::vector<std::string_view> f = Split(line, ';');
    if (f.size() != 4) return std::nullopt;
    SetupFileInfo s;
    s.version = version;
    // The file name must carry the version just read, so a signed line for another version is
    // refused.
    if (!IsSetupFileName(f[0], version)) return std::nullopt;
    s.fileName = std::string(f[0]);
    const auto size = ParseSize(f[1]);
    if (!size) return std::nullopt;
    s.size = *size;
    // The hash is lowercased as it is copied, so SignedMessage always holds lowercase hex whatever
    // case the file used.
    if (f[2].size() != 64) return std::nullopt;
    for (char c : f[2]) {
        if (!IsHexDigit(c)) return std::nullopt;
        s.sha256 += static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
    }
    if (!IsSignatureText(f[3])) return std::nullopt;
    s.signature = std::string(f[3]);
    return s;
}

}  // namespace

std::string VersionFileFirstItem(std::string_view text) {
    std::string item(SplitFirstItem(text).raw);
    // Only one trailing newline, then one carriage return, is dropped, and never the only
    // character. A lone "\n" therefore stays, counts as non-empty and later fails as NotAVersion.
    if (item.size() > 1 && item.back() == '\n') item.pop_back();
    if (item.size() > 1 && item.back() == '\r') item.pop_back();
    return item;
}

bool IsShortVersion(std::string_view item) {
    // Any 1 to 12 digits pass. ParseVersionFile accepts a version that passes either this test or
    // ParseVersion.
    if (item.empty() || item.size() > 12) return false;
    for (char c : item)
        if (!IsDigit(c)) return false;
    return true;
}

std::optional<VersionNumber> ParseVersion(std::string_view text) {
    const auto number = [](std::string_view digits, std::uint32_t& out) {
        // Up to 6 digits always fit a uint32, so from_chars only has to confirm that the whole run
        // was used.
        if (digits.empty() || digits.size() > 6) return false;
        for (char c : digits)
            if (!IsDigit(c)) return false;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return ec == std::errc() && end == digits.data() + digits.size();
    };
    VersionNumber v;
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) {
        // Short form: the major's one digit, the minor, the revision's last two digits.
        if (text.size() < 4 || text.size() > 12) return std::nullopt;
        if (!number(text.substr(0, 1), v.major) || !number(text.substr(1, text.size() - 3), v.minor) ||
            !number(text.substr(text.size() - 2), v.revision))
            return std::nullopt;
        return v;
    }
    const auto dot2 = text.find('.', dot + 1);
    if (dot2 == std::string_view::npos || !number(text.substr(0, dot), v.major) ||
        !number(text.substr(dot + 1, dot2 - dot - 1), v.minor) || !number(text.substr(dot2 + 1), v.revision))
        return std::nullopt;
    return v;
}

bool ServerVersionIsNewer(std::string_view server, std::string_view current) {
    const auto s = ParseVersion(server);
    const auto c = ParseVersion(current);
    if (!s || !c) return false;
    // The tuples compare major, then minor, then revision, so 1.10.0 beats 1.9.99. If either side
    // does not parse, the result is not newer.
    return std::tie(s->major, s->minor, s->revision) > std::tie(c->major, c->minor, c->revision);
}

VersionFileInfo ParseVersionFile(std::string_view text) {
    VersionFileInfo info;
    info.version = VersionFileFirstItem(text);
    if (info.version.empty()) {
        info.problem = VersionFileProblem::EmptyItem;
        return info;
    }
    if (!IsShortVersion(info.version) && !ParseVersion(info.version)) {
        info.problem = VersionFileProblem::NotAVersion;
        return info;
    }
    // The text is split again to find where the first item ended, because the trimmed version text
    // does not carry that position.
    const FirstItem first = SplitFirstItem(text);
    if (first.rest == std::string_view::npos) {
        info.problem = VersionFileProblem::NoSignedLine;
        return info;
    }
    std::string_view line = text.substr(first.rest);
    // Only the rest of the line after the comma counts, cut at the first CR or LF and trimmed of
    // blanks, so any later lines are ignored.
    line = TrimBlanks(line.substr(0, line.find_first_of("\r\n")));
    if (line.empty()) {
        info.problem = VersionFileProblem::NoSignedLine;
        return info;
    }
    info.setup = ParseSignedLine(line, info.version);
    info.problem = info.setup ? VersionFileProblem::None : VersionFileProblem::BadSignedLine;
    return info;
}

bool IsSetupFileName(std::string_view name, std::string_view version) {
    const std::string prefix = "kesp" + std::string(version) + ".";
    // The name must be longer than the prefix and at most 100 characters. After the prefix it may
    // hold only letters, digits, dots, underscores and hyphens, so no path separator can appear.
    if (name.size() > 100 || name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    for (char c : name.substr(prefix.size()))
        if (!IsLetterOrDigit(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

std::string SignedMessage(const SetupFileInfo& setup) {
    // Each field ends in a newline, the size is in plain decimal and the hash was lowercased by
    // ParseSignedLine, so equal fields always give the same text.
    return std::string(SignedMessageTag) + "\n" + setup.version + "\n" + setup.fileName + "\n" +
           std::to_string(setup.size) + "\n" + setup.sha256 + "\n";
}

std::string VersionFileProblemText(VersionFileProblem problem) {
    switch (problem) {
        case VersionFileProblem::None: return "";
        case VersionFileProblem::EmptyItem: return "the version file holds no version";
        case VersionFileProblem::NotAVersion: return "the version file does not begin with a version number";
        case VersionFileProblem::NoSignedLine: return "the version file names no signed setup file";
        case VersionFileProblem::BadSignedLine: return "the version file's signed line is malformed";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

long DaysSince(int year, int month, int day, int toYear, int toMonth, int toDay) {
    using namespace std::chrono;
    // The result is the difference of two std::chrono day counts, so leap days are counted and an
    // earlier second date gives a negative number.
    const sys_days from{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    const sys_days to{std::chrono::year{toYear} / std::chrono::month{static_cast<unsigned>(toMonth)} /
                      std::chrono::day{static_cast<unsigned>(toDay)}};
    return static_cast<long>((to - from).count());
}

std::string UpdateAgeText(long daysSinceRelease) {
    // The paragraphs are joined with CR LF pairs, like the other dialog texts in this file.
    return "This version was released " + std::to_string(daysSinceRelease) + " days ago. " +
           "Although major updates may not be scheduled, interim updates may be released with bug fixes. " +
           "Check for an updated version by visiting the program web page below or click on 'Check for updates'.  " +
           "\r\n\r\n" + "You may manually update " + "the program by downloading and installing the new setup file.";
}

std::string UpdateInfoText(const std::string& longVersion, const std::string& releaseDate) {
    return "Current Program Version: " + longVersion + "\r\n" + "Current Revision Date: " + releaseDate;
}

std::string ServerVersionText(const std::string& server, const std::string& current) {
    return "Server Version: " + server + " / Current Version: " + current;
}

std::string NewVersionQuestion() {
    return std::string("A new KESP version is available. ") + "\r\n\r\n" +
           "Note that in order to download and install you may need administrator priviledges and/or Windows may "
           "ask you for permission to do so. " +
           "\r\n\r\n" + "Proceed with Download and Install?";
}

std::string ServerCurrentHistoryLine(const std::string& server, const std::string& current) {
    return "Server/Current: " + server + "/" + current;
}

}  // namespace kesp
