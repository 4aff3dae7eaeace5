/*
 * Imports rows of the "Cases" worksheet as project files. Cell readers turn a cell into text, a
 * number or a 16-bit whole number, throwing WorkbookError or failing through Fail on bad content.
 * ImportCasesRow fills a project's title, description and TORVA input from one row.
 * ImportWorkbookRows first stages every row in memory to total the bytes and check the free space,
 * writing nothing on failure. It then stages and saves each row in order, handing each saved
 * project back through `p`, and syncs the folder once at the end.
 */
#include "forms/workbook_import.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <string_view>

#include "core/messages.h"
#include "core/numtext.h"
#include "core/pathutil.h"
#include "core/projectfile.h"
#include "core/records.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "forms/batch_csv.h"
#include "forms/form_numbers.h"
#include "forms/input_field_table.h"

namespace kesp {

namespace {

// Rows 3 to 647 are the worksheet's data rows. Entering 999 selects all of them.
constexpr int FirstRow = 3;
constexpr int LastRowOfAll = 647;
constexpr int AllRows = 999;
// The numbers given to Fail are shown in brackets in its message.
constexpr int TypeMismatch = 13;
// A cell's text quoted in a message is cut to this many characters.
constexpr std::size_t QuotedChars = 40;

[[noreturn]] void Fail(const std::string& description, int number) {
    throw WorkbookError("Error occurred: " + description + " (" + std::to_string(number) + "). Procedure Terminated");
}

// The characters of a UTF-8 text (its bytes that do not continue a character).
std::size_t Utf8Chars(std::string_view text) {
    std::size_t n = 0;
    // A byte of the form 10xxxxxx continues a character and is not counted, so "é" (two bytes)
    // counts as one.
    for (const char ch : text) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return n;
}

// `text` in quotes, cut after QuotedChars characters.
std::string Quoted(const std::string& text) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The post-increment makes the test true at the start of the 41st character, so 40
        // characters are kept. A text of exactly 40 characters is quoted whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == QuotedChars)
            return "\"" + text.substr(0, i) + "...\"";
    }
    return "\"" + text + "\"";
}

std::string CellText(const CasesSheet& s, int row, int column) {
    WorkbookCell c = s.Cell(row, column);
    switch (c.kind) {
        // Number cells are turned to text by GeneralNumber; empty cells give an empty string.
        case WorkbookCell::Kind::Number: return GeneralNumber(c.number);
        case WorkbookCell::Kind::Text:
            if (const std::size_t chars = Utf8Chars(c.text); chars > MaxImportedTextChars)
                throw WorkbookError("Row " + std::to_string(row) + ", column " + std::to_string(column) +
                                    " holds a text of " + std::to_string(chars) + " characters, more than the " +
                                    std::to_string(MaxImportedTextChars) +
                                    " an imported text may have; the row is not imported.");
            return std::move(c.text);
        case WorkbookCell::Kind::Empty: break;
    }
    return {};
}

double CellNumber(const CasesSheet& s, int row, int column) {
    const WorkbookCell c = s.Cell(row, column);
    if (c.kind == WorkbookCell::Kind::Number) return c.number;
    // An empty cell reads as 0. A text cell must pass IsNumberText, or the import stops with a
    // type mismatch naming the cell.
    if (c.kind == WorkbookCell::Kind::Empty) return 0;
    if (!IsNumberText(c.text))
        Fail("Type mismatch: row " + std::to_string(row) + ", column " + std::to_string(column) + " holds " +
                 Quoted(c.text),
             TypeMismatch);
    return ValNumber(c.text);
}

std::int16_t CellInt16(const CasesSheet& s, int row, int column) {
    // The value is rounded half to even first, so 2.5 becomes 2. The negated range test also
    // rejects NaN, since every comparison with NaN is false.
    const double v = RoundHalfEven(CellNumber(s, row, column));
    if (!(v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max()))
        Fail("Overflow: row " + std::to_string(row) + ", column " + std::to_string(column), 6);
    return static_cast<std::int16_t>(v);
}

}  // namespace

std::optional<std::pair<int, int>> WorkbookRowRange(const std::string& rowText) {
    // The entry is rounded, so "0.4" selects row 3 and "999.2" all rows. Any other value gives
    // nothing.
    const double n = RoundHalfEven(ValNumber(rowText));
    if (n == 0) return std::pair{FirstRow, FirstRow};
    if (n == AllRows) return std::pair{FirstRow, LastRowOfAll};
    return std::nullopt;
}

// For depth 400 and width 100, the factor is 1 − 0.28·ln 4 ≈ 0.61. A depth of 25 or less keeps 1,
// and so does a width above depth − 80. The result never drops below 0.28, and a zero width
// returns 1 before the logarithm.
float ImportedArchFactor(float depth, float width) {
    float arch = 1.0f;
    if (width == 0) return arch;
    if (depth > 25) arch = static_cast<float>(1 - 0.28 * std::log(static_cast<double>(depth / width)));
    if (width > depth - 80) arch = 1.0f;
    if (arch < 0.28f) arch = 0.28f;
    return arch;
}

void ImportCasesRow(const CasesSheet& sheet, int row, Project& p) {
    const auto text = [&](int c) { return CellText(sheet, row, c); };
    const auto number = [&](int c) { return CellNumber(sheet, row, c); };
    // Column 3 is used twice: as the title and as the mine name in the description.
    p.ProjectTitle = text(3);
    p.ProjectDesc = "Data Import from KESP Database Excel file, row: " + std::to_string(row) +
                    "\r\nMine Name: " + text(3) + ", Case Name: " + text(2) + "\r\nSeam: " + text(44) +
                    ", State/County: " + text(46) + "/" + text(47) + "\r\nMSHA ID:" + text(45);

    // The fields in the order of the table: the entries before their centres, the centres and
    // the depth before the arch factor worked out from them.
    TORVA_Input& t = p.proj.ProjTORVA;
    const auto whole = [&](int c) { return CellInt16(sheet, row, c); };
    const auto column = [](const auto& field) { return field.workbookColumn; };
    const auto pillars = [](const TORVA_Input& r) { return r.NumberEntries - 1; };
    // The final lambda sets the members it names itself, in place of a plain read of their
    // columns.
    ImportColumns(TorvaFormFields, column, t, pillars, number, whole, [&](std::string_view member) {
        if (member == "NumberEntries") {
            std::int16_t entries = whole(9);
            // Zero entries are read as one. Anything outside 0 to 11 stops the import.
            if (entries == 0) entries = 1;
            if (entries < 0 || entries > 11)
                Fail("Subscript out of range: row " + std::to_string(row) + " has " + std::to_string(entries) +
                         " entries",
                     9);
            t.NumberEntries = entries;
        } else if (member == "AutoAMZ") {
            t.AutoAMZ = 1;
        } else if (member == "AutoArch") {
            t.AutoArch = 1;
        } else if (member == "ArchFactor") {
            float width = 0;
            // The width is the sum of centres 1 to NumberEntries − 1. With 3 entries that is
            // EntryCenters[1] + EntryCenters[2], read earlier in the table's order.
            for (int j = 1; j <= t.NumberEntries - 1; ++j)
                width += static_cast<float>(t.EntryCenters[static_cast<std::size_t>(j)]);
            t.ArchFactor = ImportedArchFactor(static_cast<float>(t.DepthCover), width);
        } else if (member == "LoadingCondition") {
            const std::int16_t code = whole(21);
            // Codes 1 to 4 become 0 to 3; any other code becomes 0.
            t.LoadingCondition = code >= 1 && code <= 4 ? static_cast<std::int16_t>(code - 1) : std::int16_t{0};
        }
    });
}

std::string ImportedFileName(const CasesSheet& sheet, int row, const std::string& extension) {
    // The id in column 1 is rounded half to even. It is joined with the column-3 text, and the
    // whole name passes through SafeFileName before the extension is added.
    const double id = RoundHalfEven(CellNumber(sheet, row, 1));
    return SafeFileName(FormatPattern(id, "000") + "-" + CellText(sheet, row, 3)) + "." + extension;
}

namespace {

std::string NoMemoryMessage(int row) {
    return "There is not memory enough to import row " + std::to_string(row) + ". Procedure Terminated";
}

std::string RuntimeErrorMessage(const RuntimeError& e) {
    return "Error occurred: " + e.Description() + " (" + std::to_string(e.Number()) + "). Procedure Terminated";
}

// The row's project, made from a copy of `p` reset by FileNew and named for its folder, or the
// message of the failure that stops the import at this row.
std::string StageRow(const CasesSheet& sheet, int row, const Project& p, const Settings& settings,
                     const std::string& dir, Project& stage) {
    try {
        stage = p;
        FileNew(stage, settings, true, false);
        ImportCasesRow(sheet, row, stage);
        stage.FileName = dir + ImportedFileName(sheet, row, settings.app.FileExtension);
        stage.Saved = FlagClear;
        stage.FileEmpty = FlagClear;
        return {};
    } catch (const WorkbookError& e) {
        return e.what();
    } catch (const RuntimeError& e) {
        return RuntimeErrorMessage(e);
    } catch (const std::exception&) {
        // Not memory enough for the row (bad_alloc, length_error).
    }
    return NoMemoryMessage(row);
}

// The byte count is rounded up, so 1 byte and 1024 bytes are both 1 KB, and 1025 bytes is 2 KB.
std::string Kilobytes(std::uintmax_t bytes) { return std::to_string((bytes + 1023) / 1024) + " KB"; }

std::optional<std::uintmax_t> FolderFreeBytes(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::space_info space = std::filesystem::space(folder, ec);
    // An error, or the all-ones value, gives no answer. The caller then skips the free-space
    // check.
    if (ec || space.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
    return space.available;
}

}  // namespace

WorkbookImportResult ImportWorkbookRows(const CasesSheet& sheet, const std::string& rowText, Project& p,
                                        const Settings& settings, const std::string& folder,
                                        const WorkbookImportHooks& hooks) {
    WorkbookImportResult result;
    // This label stands when the range holds no row or every row is saved.
    result.label = "0:completed";
    const auto range = WorkbookRowRange(rowText);
    if (!range) {
        result.label = "0:failed";
        result.message = "Enter 0 to import row 3, or 999 to import rows 3 to 647.";
        return result;
    }
    // The range is cut at the sheet's last row. When it starts past that row, both loops do
    // nothing and the message set at the end applies.
    const int last = std::min(range->second, sheet.LastRow());
    const std::string dir = WithTrailingSeparator(folder);
    const std::string source = hooks.workbook.empty() ? std::string() : "The workbook " + hooks.workbook + ": ";
    // Row 0 in the label marks a failure found before any file was written.
    const auto fail = [&](int row, const std::string& message) {
        result.label = std::to_string(row) + ":failed";
        result.message = source + message;
    };

    // What the import would write, up to the row that stops it, before any file is written.
    std::uintmax_t bytes = 0;
    int rows = 0;
    for (int row = range->first; row <= last; ++row) {
        Project stage;
        // A failing row ends the count silently here; the writing loop stages it again and reports
        // it. Only the rows before it are counted in `bytes` and `rows`, which also serves as the
        // progress total.
        if (!StageRow(sheet, row, p, settings, dir, stage).empty()) break;
        bytes += ProjectSaveText(stage).size();
        ++rows;
        // The limit is tested after each row, so the message names the row that crosses it.
        if (bytes > MaxImportedBytes) {
            fail(0, "rows " + std::to_string(range->first) + " to " + std::to_string(row) + " would write " +
                        Kilobytes(bytes) + " of project files, more than an import may write (" +
                        Kilobytes(MaxImportedBytes) + "). Nothing was written.");
            return result;
        }
    }
    // A hook can stand in for the filesystem query.
    const auto freeBytes = hooks.freeBytes ? hooks.freeBytes(dir) : FolderFreeBytes(dir);
    if (freeBytes && *freeBytes < bytes) {
        fail(0, "the import would write " + Kilobytes(bytes) + " of project files into " + dir + ", which has " +
                    Kilobytes(*freeBytes) + " free. Nothing was written.");
        return result;
    }

    // The rows in order, each file written whole but not synced on its own.
    for (int row = range->first; row <= last; ++row) {
        Project stage;
        // In this loop `p` takes each saved project, so each row is staged from the previous row's
        // project.
        if (const std::string failure = StageRow(sheet, row, p, settings, dir, stage); !failure.empty()) {
            fail(row, failure);
            break;
        }
        try {
            FileSave(stage, nullptr, FileSync::Deferred, NameOrigin::ProgramMade);
        } catch (const RuntimeError& e) {
            fail(row, RuntimeErrorMessage(e));
            break;
        } catch (const std::exception&) {
            fail(row, NoMemoryMessage(row));
            break;
        }
        p = std::move(stage);
        ++result.saved;
        result.label = std::to_string(row) + ":completed";
        // The progress hook returning false cancels after this row's file was saved and counted.
        if (hooks.progress && !hooks.progress(result.saved, rows)) {
            result.label = std::to_string(row) + ":canceled";
            break;
        }
    }
    // One sync for all the files, however the import ended.
    if (result.saved > 0) {
        try {
            SyncFileSystemOf(dir);
        } catch (const RuntimeError& e) {
            result.message += (result.message.empty() ? "" : "\n") +
                              std::string("The project files may not all be on the disk: ") + e.Description();
        }
    }
    // This replaces any message when the range held no row, and the label stays "0:completed".
    if (range->first > last) result.message = "The worksheet \"Cases\" holds no row from row 3 on.";
    return result;
}

}  // namespace kesp
