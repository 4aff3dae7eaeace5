// The project file (.KSP): writer, reader, version check, the description block and the
// temporary work file of a multiple-seam run. Also the item reader the older-file imports share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/records.h"
#include "core/safefile.h"

namespace kesp {

struct Settings;
struct UserFolders;

// A project or older file that cannot be read as laid out: ends early, text where a number
// belongs, a count or index out of its range. Names the file and the line.
class FileFormatError : public RuntimeError {
public:
    FileFormatError(std::int32_t number, const std::string& file, int line, const std::string& what);
    int Line() const { return line_; }
    // What is wrong, without the file and the line.
    const std::string& Problem() const { return problem_; }

private:
    int line_;
    std::string problem_;
};

// The most a project or older file may hold; a real one holds a few kilobytes. The reader
// refuses a larger file, and the save refuses to write one.
constexpr std::uint64_t MaxProjectFileBytes = std::uint64_t{64} << 20;

// The version of the token the save writes (FileTokens[FileTokenIndex]).
constexpr std::int16_t CurrentFileVersion = 104;

// Reads a line-oriented text file item by item. Lines end at CR LF, LF or a lone CR.
// A text item skips leading blanks and ends at a comma or the line's end; a number item ends at
// a blank, a comma or the line's end; a comma after an item keeps the next item on the same line.
// Lines are taken from the text or the file as the items need them, so only the line being read
// is held, and a line longer than MaxLineLength is refused as a damaged file.
class ItemReader {
public:
    static constexpr std::size_t MaxLineLength = std::size_t{4} << 20;

    // Where the lines come from: `Next` puts the next line, without its end, into `line` and
    // returns false after the last one; a line longer than `maxLength` throws FileFormatError.
    class LineSource {
    public:
        virtual ~LineSource() = default;
        virtual bool Next(std::string& line, std::size_t maxLength, const std::string& file, int lineNumber) = 0;
    };

    ItemReader(std::string_view text, std::string fileName);
    ~ItemReader();
    ItemReader(ItemReader&&) noexcept;
    ItemReader& operator=(ItemReader&&) = delete;
    // Opens the file as ReadableFile does (a regular file of at most `maxBytes`, never waiting on
    // the open); a refusal or an I/O failure is a RuntimeError naming the file (53 not found,
    // 70 denied, 75 not a file or too large, ...).
    static ItemReader FromFile(const std::string& path, std::uint64_t maxBytes = MaxProjectFileBytes);

    std::string ReadLine();    // the rest of the current line, whole
    std::string ReadText();    // one text item
    void SkipText(int count);  // text items read and not looked at
    std::int16_t ReadInt16();  // a number item rounded to a 16-bit integer
    std::int16_t ReadInt16(std::int16_t min, std::int16_t max, std::string_view name);
    // A flag item: 0 or 1, anything else is a damaged file.
    std::int16_t ReadFlag(std::string_view name) { return ReadInt16(0, 1, name); }
    double ReadDouble();
    float ReadFloat();

    // Refuses anything after the item just read on its line (another item, a NUL, ...) as a
    // damaged file: `name` is the item's name for the message.
    void ExpectLineEnd(std::string_view name);

    // Refuses anything but blanks and line ends after the last item read, naming the line of
    // the first thing found; `what` says what the file should have ended with.
    void ExpectEnd(const std::string& what);

    // The line the next item comes from (1-based); for messages.
    int LineNumber() const { return static_cast<int>(line_) + 1; }
    bool AtEnd() const { return atEnd_; }
    const std::string& FileName() const { return file_; }
    [[noreturn]] void Fail(std::int32_t number, const std::string& what) const;

private:
    ItemReader(std::unique_ptr<LineSource> source, std::string fileName);
    std::string NumberField();
    void FinishItem(bool stoppedAtComma);
    void FetchLine();  // the source's next line becomes the current one, read from its start
    void NextLine();   // on to the next line

    std::unique_ptr<LineSource> source_;
    std::string current_;  // the line items are read from
    bool atEnd_ = false;   // no line is left
    std::size_t line_ = 0;
    std::size_t col_ = 0;
    int lastLine_ = 1;  // line of the item last started, for messages
    std::string file_;
};

// The project file's text forms.
constexpr const char* CrLf = "\r\n";

// Most entries a TORVA and a GAFE record hold, in project and older files alike.
constexpr std::int16_t MaxTORVAEntries = 11;
constexpr std::int16_t MaxGAFEEntries = 6;

// Reads the loading condition; a value above 3 reads as 3 where `limitAbove`, else it is a
// damaged file.
std::int16_t ReadLoadingCondition(ItemReader& in, bool limitAbove);

// Reads the active gob and the two side gobs as project and older files hold them.
template <typename Rec>
void ReadGobs(ItemReader& in, Rec& r) {
    r.ActiveGob.Extent = in.ReadDouble();
    r.ActiveGob.AbutmentAngle = in.ReadDouble();
    for (SideGobInput* g : {&r.SideGob1, &r.SideGob2}) {
        g->Extent = in.ReadDouble();
        g->AbutmentAngle = in.ReadDouble();
        g->BarrierWidth = in.ReadDouble();
        g->SlabCut = in.ReadDouble();
    }
}

// Normalises `desc` in place: blank lines dropped, lines longer than 60 characters (without
// their leading and trailing blanks) wrapped, lines joined by CR LF without a final one.
void NormalizeDescription(std::string& desc);
// Replaces `line` by its wrapped form (pieces of at most 60 characters joined by CR LF).
void WrapDescriptionLine(std::string& line);
// Reads the description block ("##StartDesc##" optional, lines, "##EndDesc##") into `desc`;
// every non-blank line followed by CR LF.
void ReadDescription(ItemReader& in, std::string& desc);

// The text of a current-version project file from the given records. A `NumberEntries` of 0 is
// written as 0 and read back as 1 (one entry, no pillar items); the records are not changed.
// `desc` must be normalised.
std::string ProjectFileText(std::int16_t units, const std::string& title, const std::string& desc,
                            const ProjectHeader& header, const TORVA_Input& torva, const GAFE_Input& gafe,
                            const PIMO_Input& pimo1, const PIMO_Input& pimo2);

// The text FileSave writes for the project copies (the description normalised first).
std::string ProjectSaveText(Project& p);

// Writes the project copies to p.FileName; Saved becomes 255 only when the whole file is in
// place. A failure throws RuntimeError and leaves any earlier file untouched. A writer of many
// files may defer the sync; a writer that made the file's name itself says so, and a link under
// that name is then replaced rather than followed (see WriteFileReplacing).
// Before anything is written, a file that opening it would refuse is refused (RuntimeError 75
// naming the file and the reason): larger than MaxProjectFileBytes (the message gives the size
// it would have and the bound), a line longer than ItemReader::MaxLineLength (a title, or a
// description line of blanks around a short text, which is not wrapped), or a value the reader
// does not take (a flag other than 0 and 1, a number that is not finite, ...). Time and memory
// grow with the file's size alone: the text is measured, then built in one piece.
bool FileSave(Project& p, HistoryLog* history = nullptr, FileSync sync = FileSync::EachFile,
              NameOrigin origin = NameOrigin::UserChosen);

// The first item of a file as ItemReader::ReadText gives it, read without reading further than
// its end (a project file's token). An I/O failure throws RuntimeError.
std::string ReadFirstItem(const std::string& path);

// Reads the first item of p.FileName and sets p.FileVersion (104, 103, 102). A file of another
// kind is refused with the message "Invalid KESP file format. File can not be opened.".
// An I/O failure throws RuntimeError.
bool CheckProjectVersion(Project& p, Messages& messages);

// Reads a project file of version `version` into the records of `p` (which should be fresh).
// Throws FileFormatError on a damaged file.
void ReadProjectFile(ItemReader& in, std::int16_t version, Project& p);

// Writes the temporary work file from the working copies (title and description from the
// project). ProjectDesc is normalised as a side effect. Its name is the program's: a link under
// it is replaced, never followed. Throws RuntimeError.
bool WriteTempWorkFile(Project& p, const std::string& path, HistoryLog* history = nullptr);

// Path of one engine file of the current project in the folder the iOptDir setting chooses.
// The name keeps only letters, digits, "-" and "_" of the project file's base name.
std::string GetTempFilePath(const std::string& baseName, const std::string& extension, const Settings& settings,
                            const UserFolders& folders);

}  // namespace kesp
