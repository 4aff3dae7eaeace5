// The workbook import of the options dialog: rows of the worksheet "Cases" of a case-history
// workbook, each saved as a room-and-pillar project file. Nothing is analysed. The workbook is
// read elsewhere (a window-side reader); this side sees only cell values by row and column.
#pragma once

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

// Fills a project FileNew has just reset from row `row`: title, description, the TORVA record's
// development, defaults and retreat values and the arch factor. Throws WorkbookError for a numeric
// column holding a text that is not a number or more than eleven entries.
void ImportCasesRow(const CasesSheet& sheet, int row, Project& p);

// The file name of an imported row: the ID formatted "000", "-", the mine name, "." and the
// extension, made safe for a file name.
std::string ImportedFileName(const CasesSheet& sheet, int row, const std::string& extension);

struct WorkbookImportResult {
    std::string label;    // "647:completed", "0:canceled", ...
    std::string message;  // a failure to show, or ""
    int saved = 0;
};

// Imports the rows `rowText` names into project files in `folder`; after it the project of the
// last row saved is the current one. Stops at the first failure with its message. `yield` runs after
// every saved row.
WorkbookImportResult ImportWorkbookRows(const CasesSheet& sheet, const std::string& rowText, Project& p,
                                        const Settings& settings, const std::string& folder,
                                        const std::function<void(int row)>& yield = {});

}  // namespace kesp
