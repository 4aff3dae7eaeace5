// The settings file's text format: "[Section]" lines and key=value lines, CR LF line ends.
//
// Section and key names match without regard to letter case or to blanks around them. Setting
// a key replaces the value on its line, or adds the line at the end of its section; a missing
// section is added at the end of the text. Lines the program does not know (foreign keys,
// comments, blank lines) are kept in their place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesp {

class IniDocument {
public:
    IniDocument() = default;
    // Splits the text into lines; CR LF, LF and lone CR line ends are all accepted, and a UTF-8
    // byte-order mark at the start is dropped.
    explicit IniDocument(std::string_view text);

    // The value of the key (blanks around it removed); empty when the key or section is absent.
    std::string Get(std::string_view section, std::string_view key) const;
    bool Has(std::string_view section, std::string_view key) const;
    // Writes key=value in place, at the end of the section, or in a new section at the end.
    // CR and LF inside the value become blanks, so that a value never adds lines to the file.
    // An empty section or key name writes nothing.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // The whole text, every line ended by CR LF.
    std::string Text() const;
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    struct Range {
        std::size_t header;  // index of the "[...]" line
        std::size_t end;     // one past the section's last line
    };
    bool FindSection(std::string_view section, Range& r) const;
    bool FindKey(const Range& r, std::string_view key, std::size_t& line) const;

    std::vector<std::string> lines_;
};

// The most a settings file may hold; the program's own is a few kilobytes.
constexpr std::uint64_t MaxIniFileBytes = std::uint64_t{1} << 20;

// Loads a settings file. A missing file gives an empty document and true; a file that exists
// but cannot be read gives false (the caller must not write over it), and so does anything
// but a regular file (a folder, a named pipe, a device; never opened, so never waited on) and a
// file larger than MaxIniFileBytes. `why` (may be null) then gets the reason, naming the file.
bool LoadIniDocument(const std::string& path, IniDocument& doc, std::string* why = nullptr);

// Writes the document over the file through a temporary file of its own in the same folder and
// a rename (WriteFileReplacing), so that a write that fails half-way leaves the old file as it
// was and two writers never share a temporary file. Refuses (false) when the folder is missing
// or the existing file is not writable, and when the text would be larger than MaxIniFileBytes
// (LoadIniDocument would refuse it): the old file then stays as it was. A caller that loads, changes and saves the file holds a
// FolderLock on it meanwhile, so that a second writer's change is not lost.
// `why` (may be null) gets the reason of a failure, naming the file or folder.
bool SaveIniDocument(const std::string& path, const IniDocument& doc, std::string* why = nullptr);

// One key read from, or written to, a file (the write under a FolderLock). `why` (may be null)
// gets the reason of a failed write, naming the file or folder.
std::string ReadIniValue(const std::string& path, std::string_view section, std::string_view key);
bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key, std::string_view value,
                   std::string* why = nullptr);

}  // namespace kesp
