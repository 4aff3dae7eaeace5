// The update information the update server publishes, read without a widget: the version file
// with its first item and its signed line, the version rule, and the texts of the update window
// and of the start-up check.
//
// The version file "kesp_version.txt" holds one line:
//
//   <version>,<file name>;<size>;<sha256>;<signature>
//
// <version> is the newest version in short form (major, minor, two-digit revision, no
// separators: 4.6.4 is 4604) or in long form with dots (4.6.04). The short form cannot tell a
// major of two digits from the minor that follows; from major 10 on the long form is written. The part after the comma names the setup file of that version
// in the same folder, its size in bytes, the SHA-256 of its bytes as 64 hexadecimal digits and
// an Ed25519 signature, in base64, of the text SignedMessage() builds from these fields. The
// signature binds the version to the file, so an older signed file cannot be offered as newer.
// docs/UPDATES.md tells how a release is signed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kesp {

inline constexpr const char* VersionFileName = "kesp_version.txt";
// A version file longer than this is no version file; the transfer stops there.
inline constexpr std::int64_t MaxVersionFileBytes = 64 * 1024;
// The largest setup file a signed line may announce.
inline constexpr std::uint64_t MaxSetupFileBytes = 2'000'000'000ULL;
// The first line of the signed text; a signature made for anything else never matches.
inline constexpr const char* SignedMessageTag = "KESP update";

// Where and how the update check reaches the update server.
struct UpdateServerConfig {
    std::string folderUrl;       // the update folder, ending in "/"
    std::string publicKey;       // base64 of the Ed25519 public key that signs the version file
    std::string downloadFolder;  // where the setup file is saved, ending in "/"
    int timeoutMs = 30000;       // a transfer that receives nothing for this long fails
    // Plain http is refused unless this is set; only the tests set it.
    bool allowPlainHttp = false;
};

// The first item of the version file: the text up to the first comma, the first carriage return
// or the end (a line feed alone does not end it; an item in double quotes is taken without them),
// then one trailing line feed and one trailing carriage return removed from a text longer than
// one character.
std::string VersionFileFirstItem(std::string_view text);

// A version in short form: 1 to 12 decimal digits.
bool IsShortVersion(std::string_view item);

// A version's three numbers.
struct VersionNumber {
    std::uint32_t major = 0, minor = 0, revision = 0;
};

// The numbers of a version in long form ("4.10.01": three dot-separated numbers of up to six
// digits) or in short form (4 to 12 digits: the first is the major, the last two the revision,
// those between the minor: 41001 is 4.10.01); nothing for any other text.
std::optional<VersionNumber> ParseVersion(std::string_view text);

// True when the server's version is newer than the current one, compared as numbers part by
// part: major, then minor, then revision (4.10.01 is newer than 4.6.04). Either text in either
// form; a text that is no version is never newer and has nothing newer.
bool ServerVersionIsNewer(std::string_view server, std::string_view current);

// The setup file of a version as the signed line describes it.
struct SetupFileInfo {
    std::string version;   // the version file's first item
    std::string fileName;  // "kesp" & version & "." & extension, letters, digits, ".", "_", "-"
    std::uint64_t size = 0;
    std::string sha256;     // 64 lower-case hexadecimal digits
    std::string signature;  // base64 of the 64-byte Ed25519 signature
};

enum class VersionFileProblem {
    None,          // a version and a well-formed signed line
    EmptyItem,     // no first item
    NotAVersion,   // a first item that is not a short version (an error page, ...)
    NoSignedLine,  // a version without the signed line
    BadSignedLine  // a signed line that is not of the form above
};

struct VersionFileInfo {
    std::string version;  // the first item, even when it is not a version
    VersionFileProblem problem = VersionFileProblem::EmptyItem;
    std::optional<SetupFileInfo> setup;  // set when `problem` is None
};

VersionFileInfo ParseVersionFile(std::string_view text);

// Whether `name` may be the setup file of `version`: "kesp" & version & "." and then one or more
// letters, digits, ".", "_" or "-", at most 100 characters in all. Such a name has no folder part
// and cannot leave the download folder.
bool IsSetupFileName(std::string_view name, std::string_view version);

// The text the signature covers: the tag, the version, the file name, the size in decimal and
// the SHA-256 digits, each followed by a line feed.
std::string SignedMessage(const SetupFileInfo& setup);

// Why the update information was refused, for the history window.
std::string VersionFileProblemText(VersionFileProblem problem);

// Days from the release date to the given day (negative before it).
long DaysSince(int year, int month, int day, int toYear, int toMonth, int toDay);

// The update window's texts.
std::string UpdateAgeText(long daysSinceRelease);
std::string UpdateInfoText(const std::string& longVersion, const std::string& releaseDate);
std::string ServerVersionText(const std::string& server, const std::string& current);
std::string NewVersionQuestion();  // the start-up check's question
std::string ServerCurrentHistoryLine(const std::string& server, const std::string& current);

}  // namespace kesp
