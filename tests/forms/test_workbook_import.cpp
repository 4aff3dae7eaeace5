// The workbook import's rules over a sheet held in memory: the row range, the arch factor, the
// project of one row and the failures that stop the import.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <vector>

#include "core/input_fields.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/workbook_import.h"

using namespace kesp;
namespace fs = std::filesystem;

namespace {

class MapSheet : public CasesSheet {
public:
    int LastRow() const override { return last; }
    WorkbookCell Cell(int row, int column) const override {
        const auto it = cells.find({row, column});
        return it == cells.end() ? WorkbookCell{} : it->second;
    }
    void Num(int row, int column, double v) { Put(row, column, {WorkbookCell::Kind::Number, v, {}}); }
    void Text(int row, int column, std::string t) { Put(row, column, {WorkbookCell::Kind::Text, 0, std::move(t)}); }
    // A four-entry development case at `row`.
    void Case(int row, double id, const std::string& mine) {
        Num(row, 1, id);
        Text(row, 2, "Case");
        Text(row, 3, mine);
        Num(row, 4, 6);
        Num(row, 5, 500);
        Num(row, 6, 20);
        Num(row, 7, 80);
        Num(row, 8, 90);
        Num(row, 9, 4);
        for (int c = 10; c <= 12; ++c) Num(row, c, 80);
        Num(row, 21, 3);
        Num(row, 32, 900);
        Text(row, 33, "162.5");
        Text(row, 44, "Pittsburgh");
        Num(row, 45, 4601437);
        Text(row, 46, "WV");
        Text(row, 47, "Boone");
    }

    std::map<std::pair<int, int>, WorkbookCell> cells;
    int last = 0;

private:
    void Put(int row, int column, WorkbookCell c) {
        cells[{row, column}] = std::move(c);
        last = std::max(last, row);
    }
};

}  // namespace

TEST(WorkbookImport, RowRangeAndArchFactor) {
    EXPECT_EQ(WorkbookRowRange("0"), (std::pair{3, 3}));
    EXPECT_EQ(WorkbookRowRange("abc"), (std::pair{3, 3}));
    EXPECT_EQ(WorkbookRowRange("999"), (std::pair{3, 647}));
    EXPECT_EQ(WorkbookRowRange("5"), std::nullopt);

    struct Case {
        float depth, width, expected;
    } cases[] = {{500, 200, 0.7434f}, {100, 200, 1.0f}, {2000, 50, 0.28f}, {25, 10, 1.0f}, {500, 0, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(ImportedArchFactor(c.depth, c.width), c.expected, 5e-5) << c.depth << " " << c.width;
}

TEST(WorkbookImport, ARowBecomesAProjectFile) {
    MapSheet sheet;
    sheet.Case(3, 7, "North");
    sheet.Case(4, 8, "South");
    sheet.Text(4, 5, "deep");  // a numeric column holding text
    Settings s;
    Project p;
    FileNew(p, s, true, true);
    const fs::path dir = fs::temp_directory_path() / ("kesp-workbook-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);

    const WorkbookImportResult one = ImportWorkbookRows(sheet, "0", p, s, dir.string());
    EXPECT_EQ(one.label, "3:completed");
    EXPECT_EQ(one.message, "");
    EXPECT_TRUE(fs::exists(dir / "007-North.KSP"));
    EXPECT_EQ(p.FileName, (dir / "007-North.KSP").string());
    EXPECT_EQ(p.ProjectTitle, "North");
    EXPECT_EQ(p.ProjectDesc.substr(0, 67),
              "Data Import from KESP Database Excel file, row: 3\r\nMine Name: North");
    EXPECT_NE(p.ProjectDesc.find("Seam: Pittsburgh, State/County: WV/Boone\r\nMSHA ID:4601437"), std::string::npos);
    const TORVA_Input& t = p.proj.ProjTORVA;
    EXPECT_EQ(t.NumberEntries, 4);
    EXPECT_EQ(t.EntryCenters[3], 80);
    EXPECT_EQ(t.UnitWeight, 162.5);
    EXPECT_EQ(t.LoadingCondition, 2);
    EXPECT_FLOAT_EQ(t.ArchFactor, ImportedArchFactor(500, 240));
    EXPECT_EQ(p.Saved, FlagSet);

    // All rows: the second one stops the import with its message; the first is the project.
    const WorkbookImportResult all = ImportWorkbookRows(sheet, "999", p, s, dir.string());
    EXPECT_EQ(all.label, "4:failed");
    EXPECT_EQ(all.saved, 1);
    EXPECT_NE(all.message.find("Type mismatch: row 4, column 5 holds \"deep\" (13). Procedure Terminated"),
              std::string::npos);
    EXPECT_EQ(p.ProjectTitle, "North");
    EXPECT_FALSE(fs::exists(dir / "008-South.KSP"));

    // More than eleven entries; none (taken as one); a row number the box cannot ask for.
    sheet.Case(4, 8, "South");
    sheet.Num(4, 9, 12);
    EXPECT_NE(ImportWorkbookRows(sheet, "999", p, s, dir.string()).message.find("12 entries"), std::string::npos);
    sheet.Num(4, 9, 0);
    EXPECT_EQ(ImportWorkbookRows(sheet, "999", p, s, dir.string()).label, "4:completed");
    EXPECT_EQ(p.proj.ProjTORVA.NumberEntries, 1);
    EXPECT_EQ(p.proj.ProjTORVA.ArchFactor, 1.0f);
    const WorkbookImportResult refused = ImportWorkbookRows(sheet, "5", p, s, dir.string());
    EXPECT_EQ(refused.saved, 0);
    EXPECT_FALSE(refused.message.empty());
    fs::remove_all(dir);
}

// The sheet's layout: each real-valued column lands in its own field (the column's number and a
// quarter, so that two columns swapped or one read twice show).
TEST(WorkbookImport, EachColumnLandsInItsField) {
    const std::pair<int, const char*> columns[] = {
        {4, "EntryHeight"},        {5, "DepthCover"},          {6, "EntryWidth"},
        {7, "XcutSpacing"},        {8, "XcutAngle"},           {20, "BreadthAMZ"},
        {22, "ActiveGob.Extent"},  {23, "SideGob1.Extent"},    {24, "SideGob2.Extent"},
        {25, "SideGob1.BarrierWidth"}, {26, "SideGob2.BarrierWidth"}, {27, "SideGob1.SlabCut"},
        {28, "SideGob2.SlabCut"},  {29, "ActiveGob.AbutmentAngle"}, {30, "SideGob1.AbutmentAngle"},
        {31, "SideGob2.AbutmentAngle"}, {32, "CoalStrength"}, {33, "UnitWeight"},
    };
    MapSheet sheet;
    sheet.Case(3, 7, "North");
    for (const auto& [c, member] : columns) sheet.Num(3, c, c + 0.25);
    for (int c = 10; c <= 12; ++c) sheet.Num(3, c, c + 0.25);
    Project p;
    ImportCasesRow(sheet, 3, p);
    const TORVA_Input& t = p.proj.ProjTORVA;
    for (const auto& [c, member] : columns)
        EXPECT_EQ(VisitField(FieldNamed(TorvaRecordFields, member), t, 0,
                             [](const auto& v) { return static_cast<double>(v); }),
                  c + 0.25)
            << member;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(t.EntryCenters[i], 9 + i + 0.25) << i;
    EXPECT_EQ(t.EntryCenters[4], 0);
}

namespace {

// A fresh folder for the project files of one test, removed with it.
struct ImportFolder {
    ImportFolder() : path(fs::temp_directory_path() / ("kesp-workbook-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path);
    }
    ~ImportFolder() { fs::remove_all(path); }
    std::size_t Files() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {})); }
    fs::path path;
};

}  // namespace

// Each text cell that goes into the title or the description is bounded: a longer text stops the
// import at its row with a message naming the row, the column and the limit; the rows before it
// stay saved and nothing of the row is written. The limit counts characters, not bytes.
TEST(WorkbookImport, ATextLongerThanTheLimitStopsTheImportAtItsRow) {
    const std::string tooLong(MaxImportedTextChars + 1, 'x');
    std::string wide;  // as many characters as allowed, three bytes each
    for (std::size_t i = 0; i < MaxImportedTextChars; ++i) wide += "\xE2\x82\xAC";
    for (const int column : {2, 3, 44, 45, 46, 47}) {
        MapSheet sheet;
        sheet.Case(3, 7, "North");
        sheet.Text(3, column, wide);
        sheet.Case(4, 8, "South");
        sheet.Text(4, column, tooLong);
        sheet.Case(5, 9, "East");
        Settings s;
        Project p;
        FileNew(p, s, true, true);
        ImportFolder dir;
        WorkbookImportHooks hooks;
        hooks.workbook = "/data/cases.xlsx";
        const WorkbookImportResult r = ImportWorkbookRows(sheet, "999", p, s, dir.path.string(), hooks);
        EXPECT_EQ(r.label, "4:failed") << column;
        EXPECT_EQ(r.saved, 1) << column;
        EXPECT_EQ(r.message, "The workbook /data/cases.xlsx: Row 4, column " + std::to_string(column) +
                                 " holds a text of 1001 characters, more than the 1000 an imported text may have; "
                                 "the row is not imported.");
        EXPECT_EQ(dir.Files(), 1u) << column;
        EXPECT_EQ(p.proj.ProjTORVA.NumberEntries, 4);
        EXPECT_EQ(p.ProjectTitle, column == 3 ? wide : "North");
    }
}

// The workbook of a careless sender: one text of a mebibyte in the title and description cells of
// every row. The first row is refused before anything is written, and a text in a
// numeric column is quoted short.
TEST(WorkbookImport, AHugeSharedTextIsRefusedBeforeAnyFileIsWritten) {
    MapSheet sheet;
    const std::string huge(1024 * 1024, 'x');
    for (int row = 3; row <= 9; ++row) {
        sheet.Case(row, row, "Mine");
        for (const int column : {2, 3, 44}) sheet.Text(row, column, huge);
    }
    Settings s;
    Project p;
    FileNew(p, s, true, true);
    ImportFolder dir;
    const WorkbookImportResult r = ImportWorkbookRows(sheet, "999", p, s, dir.path.string());
    EXPECT_EQ(r.label, "3:failed");
    EXPECT_EQ(r.saved, 0);
    EXPECT_NE(r.message.find("Row 3, column 3 holds a text of 1048576 characters"), std::string::npos) << r.message;
    EXPECT_EQ(dir.Files(), 0u);
    EXPECT_EQ(p.FileName, "Untitled");

    MapSheet numeric;
    numeric.Case(3, 7, "North");
    numeric.Text(3, 5, huge);
    const WorkbookImportResult n = ImportWorkbookRows(numeric, "0", p, s, dir.path.string());
    EXPECT_LT(n.message.size(), 200u);
    EXPECT_NE(n.message.find("holds \"" + std::string(40, 'x') + "...\" (13)"), std::string::npos) << n.message;
}

// What a whole import would write is worked out before the first file: more than the import may
// write, or more than the folder has free, refuses the import and writes nothing. A cancel from the
// progress stops after the row saved.
TEST(WorkbookImport, TheTotalIsBoundedAndCheckedBeforeWriting) {
    Settings s;
    Project p;
    FileNew(p, s, true, true);

    // Texts within the limit, but four bytes a character in six columns of 645 rows.
    std::string wide;
    for (std::size_t i = 0; i < MaxImportedTextChars; ++i) wide += "\xF0\x9F\x98\x80";
    MapSheet large;
    for (int row = 3; row <= 647; ++row) {
        large.Case(row, row, "Mine");
        for (const int column : {2, 3, 44, 45, 46, 47}) large.Text(row, column, wide);
    }
    ImportFolder dir;
    const WorkbookImportResult over = ImportWorkbookRows(large, "999", p, s, dir.path.string());
    EXPECT_EQ(over.label, "0:failed");
    EXPECT_EQ(over.saved, 0);
    EXPECT_NE(over.message.find("of project files, more than an import may write (" +
                                std::to_string(MaxImportedBytes / 1024) + " KB). Nothing was written."),
              std::string::npos)
        << over.message;
    EXPECT_EQ(dir.Files(), 0u);

    // A real sheet: every row well within the bound.
    MapSheet real;
    for (int row = 3; row <= 647; ++row) real.Case(row, row, "Mine " + std::to_string(row));
    WorkbookImportHooks hooks;
    std::uintmax_t asked = 0;
    hooks.freeBytes = [&](const std::string&) -> std::optional<std::uintmax_t> { return asked; };
    asked = 10 * 1024;
    const WorkbookImportResult full = ImportWorkbookRows(real, "999", p, s, dir.path.string(), hooks);
    EXPECT_EQ(full.label, "0:failed");
    EXPECT_NE(full.message.find(", which has 10 KB free. Nothing was written."), std::string::npos) << full.message;
    EXPECT_EQ(dir.Files(), 0u);

    asked = 1u << 30;
    std::vector<std::pair<int, int>> calls;
    hooks.progress = [&](int saved, int total) {
        calls.emplace_back(saved, total);
        return saved < 2;
    };
    const WorkbookImportResult cancelled = ImportWorkbookRows(real, "999", p, s, dir.path.string(), hooks);
    EXPECT_EQ(cancelled.label, "4:canceled");
    EXPECT_EQ(cancelled.message, "");
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 645}, {2, 645}}));
    EXPECT_EQ(dir.Files(), 2u);
    EXPECT_EQ(p.ProjectTitle, "Mine 4");

    hooks.progress = {};
    const WorkbookImportResult all = ImportWorkbookRows(real, "999", p, s, dir.path.string(), hooks);
    EXPECT_EQ(all.label, "647:completed");
    std::uintmax_t written = 0;
    for (const auto& f : fs::directory_iterator(dir.path)) written += f.file_size();
    EXPECT_LT(written * 4, MaxImportedBytes) << "a real sheet stays far below the bound";
}
