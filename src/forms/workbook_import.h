// The workbook import of the options dialog: rows of the worksheet "Cases" of a case-history
// workbook, each saved as a room-and-pillar project file. Nothing is analysed. The workbook is
// read elsewhere (a window-side reader); this side sees only cell values by row and column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace kesp {

struct Project;
struct Settings;

// A cell's value: empty, a number or a text (a formula's cached value; formulas themselves are
// never evaluated).
struct WorkbookCell {
    enum class Kind { Empty, Number, Text };
    Kind kind = Kind::Empty;
    double number = 0;
    std::string text;
};

// The worksheet "Cases", rows and columns numbered from 1.
class CasesSheet {
public:
    virtual ~CasesSheet() = default;
    // The last row that holds a value.
    virtual int LastRow() const = 0;
    virtual WorkbookCell Cell(int row, int column) const = 0;
};

// A failure of the import, with the message to show.
class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The rows the row box asks for: 0 (and any text that is not a number) row 3 alone, 999 rows 3 to
// 647; nothing for any other number.
std::optional<std::pair<int, int>> WorkbookRowRange(const std::string& rowText);

// The pressure arch factor the import stores: 1 - 0.28 ln(H / W) when H > 25, 1 when W > H - 80 or
// W = 0, at least 0.28, in 4-byte reals and unrounded.
float ImportedArchFactor(float depth, float width);

// The most characters a text cell may bring into a project (title, case name, seam, ID, state,
// county): what the description box holds, far above any real case history.
inline constexpr std::size_t MaxImportedTextChars = 1000;
// The most bytes of project files one import may write. The project file of a real row takes
// about a kilobyte, so all 645 rows write well under one megabyte; an import that would write
// more than this is refused before any file is written.
inline constexpr std::uintmax_t MaxImportedBytes = 8u * 1024u * 1024u;

// Fills a project FileNew has just reset from row `row`: title, description, the TORVA record's
// development, defaults and retreat values and the arch factor. Throws WorkbookError for a numeric
// column holding a text that is not a number, a text longer than MaxImportedTextChars or more than
// eleven entries.
void ImportCasesRow(const CasesSheet& sheet, int row, Project& p);

// The file name of an imported row: the ID formatted "000", "-", the mine name, "." and the
// extension, made safe for a file name.
std::string ImportedFileName(const CasesSheet& sheet, int row, const std::string& extension);

struct WorkbookImportResult {
    std::string label;    // "647:completed", "0:canceled", "5:failed", ...
    std::string message;  // a failure to show, or ""
    int saved = 0;
};

// What an import asks of its caller besides the sheet.
struct WorkbookImportHooks {
    // The workbook's path, named in the messages.
    std::string workbook;
    // Runs after every saved row with the rows saved and the rows to save; false cancels the rest.
    std::function<bool(int saved, int total)> progress;
    // The bytes free in `folder`, or nothing when the file system does not say (by default the
    // file system's own answer).
    std::function<std::optional<std::uintmax_t>(const std::string& folder)> freeBytes;
};

// Imports the rows `rowText` names into project files in `folder`; after it the project of the
// last row saved is the current one. Every row is read and its file made in memory first: an
// import that would write more than MaxImportedBytes, or more than the folder has free, is refused
// before any file is written. Then the rows are saved in order, stopping at the first failing row
// with its message (the rows before it stay saved) or when the progress cancels.
WorkbookImportResult ImportWorkbookRows(const CasesSheet& sheet, const std::string& rowText, Project& p,
                                        const Settings& settings, const std::string& folder,
                                        const WorkbookImportHooks& hooks = {});

}  // namespace kesp
