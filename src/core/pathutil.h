// Path, file and small numeric helpers. Paths use "/"; paths that come from files written on
// the old desktop platform may hold "\" and are read with either separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kesp {

class Messages;

// The separator the program writes after a folder.
inline constexpr char PathSeparator = '/';
// True for "/" and "\".
constexpr bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }
// The characters a file name the program makes from a project's name keeps: letters, digits, "-"
// and "_" (the engine files' base name, their lock file).
constexpr bool IsPlainNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
// The folder followed by one separator ("/data" -> "/data/", "C:\data\" -> "C:\data/"); an
// empty folder stays empty.
std::string WithTrailingSeparator(std::string_view folder);
// Every "\" turned into "/".
std::string ToNativeSeparators(std::string_view path);

// True when the path names an existing file or folder. A malformed path (empty, too long, not
// searchable) gives false and, unless `silent`, the message "Invalid path: " and the path; any
// other failure of the lookup gives false with an internal-error message, silent or not.
bool ValidPath(std::string_view path, bool silent, Messages& msgs);

// The part after the last separator, without its extension when asked: the text before the
// first "." unless that "." is the first character. A path that ends in a separator is
// returned unchanged; the form with `msgs` then shows "Error in filename: " once.
std::string GetFileName(std::string_view path, bool stripExtension, Messages& msgs);
std::string GetFileName(std::string_view path, bool stripExtension);

// True when the path names an existing ordinary file (following links). Patterns are not
// expanded: "*.KSP" is a name like any other.
bool FileExists(std::string_view path);

// The largest text file CopyTextFile copies.
constexpr std::uint64_t MaxCopiedTextBytes = std::uint64_t{64} << 20;

// Copies a text file line by line, every line written with CR LF (a last line without a line
// end gets one). Lines may end in CR LF, LF or a lone CR. The target is replaced only when the
// whole copy succeeded. Every target is a name the program made (an example's copy, the text
// browser's copy for the viewer): a symbolic link there is replaced by the copy, never followed. Shows "Requested File not found: " (a missing source), the reader's
// message naming the source (anything but a regular file, one larger than MaxCopiedTextBytes,
// one that cannot be read) or "File I/O problem with TMP file: " (the target) on failure and
// returns false.
bool CopyTextFile(std::string_view source, std::string_view target, Messages& msgs);

// Base-10 logarithm; 0 gives 1. A negative value raises run-time error 5.
double Log10(double x);

float MaxSingle(float a, float b);
float GreaterSingle(float a, float b);
std::int32_t MinLong(std::int32_t a, std::int32_t b);
std::int32_t MaxLong(std::int32_t a, std::int32_t b);

template <typename T>
void Swap(T& a, T& b) {
    using std::swap;
    swap(a, b);
}

// A stored colour is either blue-green-red bytes or, with its highest bit set, the index of a
// system colour (the drawing layer resolves it against the current palette).
constexpr bool IsSystemColor(std::uint32_t value) { return (value & 0x80000000u) != 0; }
constexpr std::uint32_t SystemColorIndex(std::uint32_t value) { return value & 0x7FFFFFFFu; }

}  // namespace kesp
