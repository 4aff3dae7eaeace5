// The workbook import's rules over a sheet held in memory: the row range, the arch factor, the
// project of one row and the failures that stop the import.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <random>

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
