/*
 * Splits settings text into a list of lines and edits those lines in place, so lines the code does
 * not recognize come back out of Text() unchanged. FindSection and FindKey do all the lookups: the
 * first one finds the first matching header and the lines up to the next header, and the second
 * searches only within those lines. Get, Has and Set are built on them. LoadIniDocument and
 * SaveIniDocument turn file errors into RuntimeError descriptions. WriteIniValue holds a
 * FolderLock while it loads, sets and saves, in that order.
 */
#include "core/ini.h"

#include <cctype>
#include <filesystem>
#include <cerrno>
#include <exception>
#include <system_error>

#include "core/messages.h"
#include "core/safefile.h"
#include "core/textutil.h"

namespace kesp {

namespace fs = std::filesystem;

namespace {

// Both names are trimmed, then compared byte by byte after std::tolower, so " Units " matches
// "UNITS". The cast to unsigned char keeps bytes above 127 out of tolower's undefined negative
// range.
bool SameName(std::string_view a, std::string_view b) {
    a = TrimBlanks(a);
    b = TrimBlanks(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The name of a "[name]" line, or false when the line opens no section.
bool SectionName(std::string_view line, std::string_view& name) {
    // A header without a closing bracket still opens a section, and any text after the bracket is
    // ignored, so "[ Main ] x" gives "Main". "[]" gives an empty name, which FindSection never
    // matches.
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[') return false;
    line.remove_prefix(1);
    const auto close = line.find(']');
    name = TrimBlanks(close == std::string_view::npos ? line : line.substr(0, close));
    return true;
}

// Splits a key=value line; false when the line has no "=".
bool KeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
    // The split is at the first "=", so "a=b=c" gives key "a" and value "b=c". A line such as "=x"
    // gives an empty key, which FindKey never matches.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = TrimBlanks(line.substr(0, eq));
    value = TrimBlanks(line.substr(eq + 1));
    return true;
}

// Each CR or LF becomes one blank, so "a\r\nb" turns into "a  b".
std::string OneLine(std::string_view value) {
    std::string v(value);
    for (auto& c : v)
        if (c == '\r' || c == '\n') c = ' ';
    return v;
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
    // A byte-order mark that an editor put before the first section is not part of its name.
    constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom) text.remove_prefix(Utf8Bom.size());
    // A CR LF pair counts as one line end, so "a\r\n\r\nb" gives "a", "" and "b". A line end at
    // the very end of the text adds no empty last line, and empty text gives no lines at all.
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines_.emplace_back(text.substr(start, end - start));
        // Before looking at the LF, the code checks that it lies inside the text, so a lone CR as
        // the last byte is one line end.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

// The first header that matches wins, so the keys of a later duplicate section are never read or
// changed. r.end stops at the next header line or at the end of the lines.
bool IniDocument::FindSection(std::string_view section, Range& r) const {
    if (TrimBlanks(section).empty()) return false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string_view name;
        if (!SectionName(lines_[i], name) || !SameName(name, section)) continue;
        r.header = i;
        r.end = i + 1;
        std::string_view other;
        while (r.end < lines_.size() && !SectionName(lines_[r.end], other)) ++r.end;
        return true;
    }
    return false;
}

// The search starts after the header line, so a header is never taken as a key. The first matching
// key line in the range wins.
bool IniDocument::FindKey(const Range& r, std::string_view key, std::size_t& line) const {
    if (TrimBlanks(key).empty()) return false;
    for (std::size_t i = r.header + 1; i < r.end; ++i) {
        std::string_view k, v;
        if (KeyLine(lines_[i], k, v) && SameName(k, key)) {
            line = i;
            return true;
        }
    }
    return false;
}

// FindKey returns only the line index, so the line is split again to get its trimmed value. An
// absent section and an absent key both give an empty string.
std::string IniDocument::Get(std::string_view section, std::string_view key) const {
    Range r{};
    std::size_t line = 0;
    if (!FindSection(section, r) || !FindKey(r, key, line)) return {};
    std::string_view k, v;
    KeyLine(lines_[line], k, v);
    return std::string(v);
}

bool IniDocument::Has(std::string_view section, std::string_view key) const {
    Range r{};
    std::size_t line = 0;
    return FindSection(section, r) && FindKey(r, key, line);
}

// The new line is built from the trimmed key. A missing section is added at the end of the text,
// with the key line directly after its header.
void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (TrimBlanks(section).empty() || TrimBlanks(key).empty()) return;
    const std::string text = std::string(TrimBlanks(key)) + "=" + OneLine(value);
    Range r{};
    if (!FindSection(section, r)) {
        lines_.push_back("[" + std::string(TrimBlanks(section)) + "]");
        lines_.push_back(text);
        return;
    }
    std::size_t line = 0;
    if (FindKey(r, key, line)) {
        // Only the value changes: the line keeps the key as the file spells it.
        std::string_view stored, old;
        KeyLine(lines_[line], stored, old);
        lines_[line] = std::string(stored) + "=" + OneLine(value);
        return;
    }
    // After the section's last non-blank line, so that blank lines between sections stay there.
    std::size_t at = r.end;
    while (at > r.header + 1 && TrimBlanks(lines_[at - 1]).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), text);
}

// The last line is also followed by CR LF, so "a\nb" comes back as "a\r\nb\r\n", and an empty
// document gives an empty string.
std::string IniDocument::Text() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += "\r\n";
    }
    return out;
}

// An empty path returns false and leaves `why` unset. Only a not_found status is handled here;
// every other case goes to ReadRegularFile, which reports the problem by throwing.
bool LoadIniDocument(const std::string& path, IniDocument& doc, std::string* why) {
    std::error_code ec;
    if (path.empty()) return false;
    const auto st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) {
        doc = IniDocument();
        return true;
    }
    try {
        doc = IniDocument(ReadRegularFile(path, MaxIniFileBytes));
        return true;
    } catch (const RuntimeError& e) {
        if (why) *why = e.Description();
    } catch (const std::exception&) {
        // Not memory enough: left alone as unreadable.
        if (why) *why = ErrorFromErrno(ENOMEM, path).Description();
    }
    return false;
}

// An empty path returns false without a reason. If the size check throws, the file is never opened
// for writing.
bool SaveIniDocument(const std::string& path, const IniDocument& doc, std::string* why) {
    if (path.empty()) return false;
    try {
        const std::string text = doc.Text();
        // A file the next start would refuse to read is not written: the old one stays.
        RefuseLargerThanReader(path, text.size(), MaxIniFileBytes);
        WriteFileReplacing(path, text);
        return true;
    } catch (const RuntimeError& e) {
        if (why) *why = e.Description();
        return false;
    } catch (const std::exception&) {
        if (why) *why = ErrorFromErrno(ENOMEM, path).Description();
        return false;
    }
}

// A file that cannot be read and a key that is absent both give an empty string; the reason for a
// read failure is dropped.
std::string ReadIniValue(const std::string& path, std::string_view section, std::string_view key) {
    IniDocument doc;
    if (!LoadIniDocument(path, doc)) return {};
    return doc.Get(section, key);
}

bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key, std::string_view value,
                   std::string* why) {
    // The names are checked here so that the call returns false; Set alone would silently do
    // nothing. This check also happens before the lock is taken.
    if (TrimBlanks(section).empty() || TrimBlanks(key).empty()) return false;
    // The lock lasts until the function returns, so it covers the load, the change and the save. A
    // failed load returns before anything is written.
    const FolderLock lock(path);
    IniDocument doc;
    if (!LoadIniDocument(path, doc, why)) return false;
    doc.Set(section, key, value);
    return SaveIniDocument(path, doc, why);
}

}  // namespace kesp
