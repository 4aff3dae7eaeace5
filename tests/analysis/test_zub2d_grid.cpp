// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "analysis/zub2d_files.h"
#include "analysis/zub2d_grid.h"
#include "analysis/zub2d_support.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "stressengine/engine_files.h"

using namespace kesp;
namespace fs = std::filesystem;
using namespace kesp::test;

namespace {

struct GridHarness : MessageHarness {
    Zub2DGrid grid;
    bool Build(const WorkingCopy& w, std::int16_t units = 0) { return MessageHarness::Build(w, grid, units); }
};

// ---------------------------------------------------------------------------------------------
// The two example sections, field by field and cell by cell.

struct ExampleCase {
    const char* name;
    std::function<WorkingCopy()> records;
    float sectionWidth, solidMargin, remnantMargin, cellSize;
    int cellCount, marginCells, halfEntryCells, criticalEdgeCell, entryCells, pillarCells;
    float entryFraction;
    int activeRow;
    float seam1Fraction, seam2Fraction, seam1Depth, seam2Depth, seam1Thickness, seam2Thickness;
    std::string previousRow;
    std::string activeRowCells;
    std::int16_t cellSizeSetting = 2;
};

class GridExamples : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(GridExamples, BuildsTheSectionCellByCell) {
    const ExampleCase& c = GetParam();
    GridHarness h;
    h.settings.options.CellSizeEnglish = c.cellSizeSetting;
    ASSERT_TRUE(h.Build(c.records()));
    const Zub2DGrid& g = h.grid;
    EXPECT_FLOAT_EQ(g.SectionWidth, c.sectionWidth);
    EXPECT_FLOAT_EQ(g.SolidMargin, c.solidMargin);
    EXPECT_FLOAT_EQ(g.RemnantMargin, c.remnantMargin);
    EXPECT_FLOAT_EQ(g.CellSize, c.cellSize);
    EXPECT_EQ(g.CellCount, c.cellCount);
    EXPECT_EQ(g.MarginCells, c.marginCells);
    EXPECT_EQ(g.HalfEntryCells, c.halfEntryCells);
    EXPECT_EQ(g.CriticalEdgeCell, c.criticalEdgeCell);
    EXPECT_EQ(g.EntryCells, c.entryCells);
    EXPECT_EQ(g.PillarCells, c.pillarCells);
    EXPECT_FLOAT_EQ(g.EntryFraction, c.entryFraction);
    EXPECT_FLOAT_EQ(g.PillarFraction, 1 - c.entryFraction);
    // The pillars' width across the section and the extraction fraction describe the same pillars
    // (20 ft entries in every case): e = We / (w + We).
    EXPECT_FLOAT_EQ(g.PillarWidth, 20 * (1 - c.entryFraction) / c.entryFraction);
    EXPECT_EQ(g.ActiveRow, c.activeRow);
    EXPECT_EQ(g.PreviousRow, 3 - c.activeRow);
    EXPECT_FLOAT_EQ(g.Seam1Fraction, c.seam1Fraction);
    EXPECT_FLOAT_EQ(g.Seam2Fraction, c.seam2Fraction);
    EXPECT_FLOAT_EQ(g.Seam1Depth, c.seam1Depth);
    EXPECT_FLOAT_EQ(g.Seam2Depth, c.seam2Depth);
    EXPECT_FLOAT_EQ(g.Seam1Thickness, c.seam1Thickness);
    EXPECT_FLOAT_EQ(g.Seam2Thickness, c.seam2Thickness);
    EXPECT_EQ(g.Row(g.PreviousRow), c.previousRow);
    EXPECT_EQ(g.Row(g.ActiveRow), c.activeRowCells);
    // The critical edge cell is the last pillar cell before the entry at the gob's edge.
    EXPECT_EQ(g.Cell(g.ActiveRow, g.CriticalEdgeCell), 'A');
    EXPECT_EQ(g.Cell(g.ActiveRow, g.CriticalEdgeCell + 1), '1');
    EXPECT_TRUE(h.box.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Zub2D, GridExamples,
    ::testing::Values(
        ExampleCase{"GobSolidActiveOver", GobSolidOverExample, 900, 200, 0, 2, 450, 100, 5, 95, 10, 30, 0.25f, 1,
                    0.25f, 0, 500, 600, 7, 5,
                    Runs({{100, 'J'}, {1, '1'}, {248, 'S'}, {1, '1'}, {100, 'J'}}),
                    // 1-15 A, 16-25 1, 26-55 A, 56-65 1, 66-95 A, 96-105 1, 106-135 A, 136-145 1, ...
                    Runs({{15, 'A'}, {10, '1'}, {30, 'A'}, {10, '1'}, {30, 'A'}, {10, '1'}, {30, 'A'}, {10, '1'}}) +
                        Alternating(450, 96, 10, 30).substr(145)},
        ExampleCase{"RemnantActiveUnder", RemnantUnderExample, 1060, 0, 200, 2, 530, 100, 5, 275, 10, 35,
                    40.0f / 140.0f, 2, 0, 40.0f / 140.0f, 650, 800, 5, 6,
                    Runs({{100, 'J'}, {1, '1'}, {148, 'S'}, {1, '1'}, {30, 'J'}, {1, '1'}, {148, 'S'}, {1, '1'},
                          {100, 'J'}}),
                    // 241-275 A, 276-285 1, the period of 45 cells both ways.
                    Alternating(530, 276, 10, 35)},
        // Cells of 4 ft: half an entry is 2.5 cells, rounded to the even 2.
        ExampleCase{"GobSolidHalfEntryRoundsToEven", GobSolidOverExample, 900, 200, 0, 4, 225, 50, 2, 48, 5, 15,
                    0.25f, 1, 0.25f, 0, 500, 600, 7, 5,
                    Runs({{50, 'J'}, {1, '1'}, {123, 'S'}, {1, '1'}, {50, 'J'}}), Alternating(225, 49, 5, 15), 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridExamples, TheGafeSideBuildsFromItsOwnRecords) {
    const WorkingCopy torva = GobSolidOverExample();
    WorkingCopy w;
    w.WorkHeader.Mining = 1;
    const auto& t = torva.WorkTORVA;
    auto& g = w.WorkGAFE;
    g.NumberEntries = t.NumberEntries;
    g.EntryWidth = t.EntryWidth;
    g.EntryHeight = t.EntryHeight;
    g.DepthCover = t.DepthCover;
    g.XcutSpacing = t.XcutSpacing;
    g.XcutAngle = t.XcutAngle;
    g.CoalStrength = t.CoalStrength;
    for (int i = 1; i <= 3; ++i) g.EntryCenters[i] = t.EntryCenters[i];
    w.WorkPIMO2 = torva.WorkPIMO1;
    w.WorkTORVA.NumberEntries = 0;  // the TORVA record is not read

    GridHarness expected, gafe;
    ASSERT_TRUE(expected.Build(torva));
    ASSERT_TRUE(gafe.Build(w));
    EXPECT_EQ(gafe.grid.GridCells, expected.grid.GridCells);
    EXPECT_EQ(gafe.grid.CriticalEdgeCell, 95);
}

// ---------------------------------------------------------------------------------------------
// Widths, cell size and rounding.

struct SizeCase {
    const char* name;
    std::function<void(WorkingCopy&)> change;
    std::int16_t cellSizeSetting;
    float solidMargin, sectionWidth, cellSize;
    int cellCount;
    std::int16_t settingAfter;
};

class GridSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(GridSizes, SectionCellSizeAndCount) {
    const SizeCase& c = GetParam();
    GridHarness h;
    h.settings.options.CellSizeEnglish = c.cellSizeSetting;
    WorkingCopy w = GobSolidOverExample();
    c.change(w);
    ASSERT_TRUE(h.Build(w));
    EXPECT_FLOAT_EQ(h.grid.SolidMargin, c.solidMargin);
    EXPECT_FLOAT_EQ(h.grid.SectionWidth, c.sectionWidth);
    EXPECT_FLOAT_EQ(h.grid.CellSize, c.cellSize);
    EXPECT_EQ(h.grid.CellCount, c.cellCount);
    EXPECT_EQ(h.settings.options.CellSizeEnglish, c.settingAfter);
    EXPECT_EQ(h.grid.Row(1).size(), static_cast<std::size_t>(c.cellCount));
    EXPECT_EQ(h.grid.Row(2).size(), static_cast<std::size_t>(c.cellCount));
}

void Gob(WorkingCopy& w, float width) { w.WorkPIMO1.GobWidth = width; }

// Entry centres of `centres` ft on every row under a 1 ft entry height, so that only the pillars'
// width between the 20 ft entries against the cell can refuse them.
void LowPillarsAtCentres(WorkingCopy& w, float centres) {
    w.WorkTORVA.EntryHeight = 1;
    for (int i = 1; i <= 3; ++i) w.WorkTORVA.EntryCenters[i] = centres;
}

INSTANTIATE_TEST_SUITE_P(
    Zub2D, GridSizes,
    ::testing::Values(
        SizeCase{"MarginIsTwiceTheInterburden", [](WorkingCopy& w) { w.WorkPIMO1.Interburden = 150; }, 2, 300, 1100,
                 2, 550, 2},
        SizeCase{"MarginAtLeast200", [](WorkingCopy& w) { w.WorkPIMO1.Interburden = 40; }, 2, 200, 900, 2, 450, 2},
        SizeCase{"Width2000DoublesTheCellSize", [](WorkingCopy& w) { Gob(w, 1600); }, 2, 200, 2000, 4, 500, 2},
        SizeCase{"Width1999KeepsIt", [](WorkingCopy& w) { Gob(w, 1599); }, 2, 200, 1999, 2, 1000, 2},
        SizeCase{"HalfCellRoundsDownToEven", [](WorkingCopy& w) { Gob(w, 501); }, 2, 200, 901, 2, 450, 2},
        SizeCase{"HalfCellRoundsUpToEven", [](WorkingCopy& w) { Gob(w, 503); }, 2, 200, 903, 2, 452, 2},
        SizeCase{"SettingZeroBecomesTwo", [](WorkingCopy&) {}, 0, 200, 900, 2, 450, 2},
        SizeCase{"LargestCellSize", [](WorkingCopy&) {}, 20, 200, 900, 20, 45, 20},
        SizeCase{"AtMost16000Cells", [](WorkingCopy& w) { Gob(w, 31600); }, 1, 200, 32000, 2, 16000, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridAverages, AdvancedSpacingIsWeightedByTheCentreDistances) {
    TORVA_Input r;
    r.NumberEntries = 3;
    r.EntryWidth = 20;
    r.Advanced = 1;
    r.XcutSpacing = 999;  // not used with advanced geometry
    r.EntryCenters[1] = 80;
    r.EntryCenters[2] = 40;
    r.AdvXcutSpacing[1] = 60;
    r.AdvXcutSpacing[2] = 100;
    PillarAverages a;
    ASSERT_TRUE(AveragePillarGeometry(r, a));
    EXPECT_FLOAT_EQ(a.SumCenters, 120);
    EXPECT_NEAR(a.AvgSpacing, 73.3333f, 1e-4);
    EXPECT_FLOAT_EQ(a.AvgCenter, 60);
    EXPECT_NEAR(a.PillarLength, 53.3333f, 1e-4);

    r.Advanced = 0;
    ASSERT_TRUE(AveragePillarGeometry(r, a));
    EXPECT_FLOAT_EQ(a.AvgSpacing, 999);
}

// Every cell of both rows holds a code, whatever the entry and pillar sizes and however far the
// critical edge cell lies from the section's middle. A section the stress engine could not read
// (no pillar cell between the crosscuts, entries no narrower than their spacing, the critical edge
// cell outside the row) is refused instead, with the message that says which.
TEST(GridFill, EveryCellHoldsACode) {
    const char* const engineRefusals[] = {"are narrower than half a cell", "that the entries leave no coal",
                                          "is too wide for the solid coal beside the gob"};
    for (bool remnant : {false, true}) {
        for (double entry : {2.0, 3.0, 20.0, 99.0, 1000.0}) {
            for (double spacing : {0.0, 10.0, 80.0, 250.0, 3000.0}) {
                GridHarness h;
                WorkingCopy w = remnant ? RemnantUnderExample() : GobSolidOverExample();
                w.WorkTORVA.EntryWidth = entry;
                w.WorkTORVA.XcutSpacing = spacing + entry;
                // Crosscuts as far apart as they are wide leave no pillar between them, which the
                // engine's input cannot give (the pillar models refuse such a record too).
                if (spacing == 0 && entry < 80) {
                    EXPECT_FALSE(h.Build(w)) << "entry " << entry;
                    continue;
                }
                if (!h.Build(w)) {
                    ASSERT_EQ(h.box.shown.size(), 1u);
                    const std::string& why = h.box.shown[0].prompt;
                    EXPECT_TRUE(std::any_of(std::begin(engineRefusals), std::end(engineRefusals),
                                            [&](const char* r) { return why.find(r) != std::string::npos; }))
                        << "entry " << entry << " spacing " << spacing << ": " << why;
                    continue;
                }
                for (int row = 1; row <= 2; ++row) {
                    EXPECT_EQ(h.grid.Row(row).find_first_not_of("JS1A"), std::string::npos)
                        << "row " << row << " entry " << entry << " spacing " << spacing;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Inputs the grid cannot be built from: a message, the run stops, the last grid stays.

struct RefusalCase {
    const char* name;
    std::function<void(WorkingCopy&, ProgramOptions&)> change;
    std::string prompt;
    std::int16_t units = 0;  // of the project: the lengths of the message
};

class GridRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(GridRefusals, ShowsTheMessageAndKeepsTheLastGrid) {
    const RefusalCase& c = GetParam();
    GridHarness h;
    ASSERT_TRUE(h.Build(GobSolidOverExample()));
    const Zub2DGrid before = h.grid;
    WorkingCopy w = GobSolidOverExample();
    c.change(w, h.settings.options);
    EXPECT_FALSE(h.Build(w, c.units));
    ASSERT_EQ(h.box.shown.size(), 1u);
    EXPECT_EQ(h.box.shown[0].prompt, c.prompt);
    EXPECT_EQ(h.box.shown[0].buttons, mb::OKOnly);
    EXPECT_EQ(h.box.shown[0].title, "KESP");
    EXPECT_EQ(h.grid.GridCells, before.GridCells);
    EXPECT_EQ(h.grid.CellCount, before.CellCount);
    EXPECT_FLOAT_EQ(h.grid.SectionWidth, before.SectionWidth);
}

const std::string InvalidWidth = "Grid Generation Error: Invalid width of grid. Check the input data.";
const std::string TorvaSpacing =
    "Grid Generation Error: (TORVA) Invalid Crosscut Spacing or Center-to-Center Distance.";

INSTANTIATE_TEST_SUITE_P(
    Zub2D, GridRefusals,
    ::testing::Values(
        RefusalCase{"ZeroSectionWidth", [](WorkingCopy& w, ProgramOptions&) { Gob(w, -400); }, InvalidWidth},
        RefusalCase{"NegativeGob", [](WorkingCopy& w, ProgramOptions&) { Gob(w, -10); }, InvalidWidth},
        RefusalCase{"NegativeRemnant",
                    [](WorkingCopy& w, ProgramOptions&) {
                        w = RemnantUnderExample();
                        w.WorkPIMO1.RemnantWidth = -60;
                    },
                    InvalidWidth},
        RefusalCase{"NegativeEntryWidth", [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.EntryWidth = -20; },
                    InvalidWidth},
        RefusalCase{"EntryWidthBeyondAFloat",
                    [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.EntryWidth = 1e39; }, InvalidWidth},
        RefusalCase{"DepthNotANumber",
                    [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.DepthCover = std::nan(""); },
                    "Grid Generation Error: Invalid depth or thickness of the seams. Check the input data."},
        RefusalCase{"CellSizeTooLarge", [](WorkingCopy&, ProgramOptions& o) { o.CellSizeEnglish = 21; },
                    "Grid Generation Error: Invalid cell size of 21 ft. The cell size for English units must lie "
                    "between 0.5 and 20 ft (Program Options)."},
        RefusalCase{"CellSizeNegative", [](WorkingCopy&, ProgramOptions& o) { o.CellSizeEnglish = -2; },
                    "Grid Generation Error: Invalid cell size of -2 ft. The cell size for English units must lie "
                    "between 0.5 and 20 ft (Program Options)."},
        RefusalCase{"MoreThan16000Cells",
                    [](WorkingCopy& w, ProgramOptions& o) {
                        o.CellSizeEnglish = 1;
                        Gob(w, 31602);
                    },
                    "Grid Generation Error: The section of 32002 ft would need 16001 cells of 2 ft in each row; "
                    "at most 16000 are possible. Increase the cell size or check the input data."},
        // Pillars the engine's input cannot give it (line 4 of the .in2 file): none is written.
        RefusalCase{"PillarsNarrowerThanACell",
                    [](WorkingCopy& w, ProgramOptions& o) {
                        o.CellSizeEnglish = 20;
                        for (int i = 1; i <= 3; ++i) w.WorkTORVA.EntryCenters[i] = 35;
                    },
                    "Grid Generation Error: The pillars are 15 ft wide between the entries, narrower than one cell "
                    "of 20 ft. Check the entry centres and entry width, or reduce the cell size (Program Options)."},
        // Lengths the grid computes in 32-bit floats are told at the report's precision (the
        // pillars between 21.8 ft centres come out 1.799997 ft wide), and apart from the bound they
        // fail when rounding would make them read as it.
        RefusalCase{"PillarWidthAtTheReportsPrecision",
                    [](WorkingCopy& w, ProgramOptions&) { LowPillarsAtCentres(w, 21.8f); },
                    "Grid Generation Error: The pillars are 1.8 ft wide between the entries, narrower than one cell "
                    "of 2 ft. Check the entry centres and entry width, or reduce the cell size (Program Options)."},
        RefusalCase{"PillarWidthAtTheReportsPrecisionInMetres",
                    [](WorkingCopy& w, ProgramOptions&) { LowPillarsAtCentres(w, 21.8f); },
                    "Grid Generation Error: The pillars are 0.55 m wide between the entries, narrower than one cell "
                    "of 0.61 m. Check the entry centres and entry width, or reduce the cell size (Program Options).",
                    1},
        RefusalCase{"PillarWidthJustBelowACell",
                    [](WorkingCopy& w, ProgramOptions&) { LowPillarsAtCentres(w, 21.999f); },
                    "Grid Generation Error: The pillars are 1.999 ft wide between the entries, narrower than one "
                    "cell of 2 ft. Check the entry centres and entry width, or reduce the cell size (Program "
                    "Options)."},
        RefusalCase{"CoalStrengthAboveTheEnginesInMegapascals",
                    [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.CoalStrength = 200000; },
                    "Grid Generation Error: The in situ coal strength of 1378.95 MPa is outside what the stress "
                    "model takes, above 0 and at most 689.4759 MPa. Check the input data.", 1},
        RefusalCase{"CoalStrengthJustAboveTheEngines",
                    [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.CoalStrength = 100001; },
                    "Grid Generation Error: The in situ coal strength of 689.483 MPa is outside what the stress "
                    "model takes, above 0 and at most 689.4759 MPa. Check the input data.", 1},
        RefusalCase{"CoalStrengthAboveTheEngines",
                    [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.CoalStrength = 200000; },
                    "Grid Generation Error: The in situ coal strength of 200000 psi is outside what the stress "
                    "model takes, above 0 and at most 100000 psi. Check the input data."},
        RefusalCase{"CrosscutsLeaveNoPillar", [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.XcutAngle = 10; },
                    "Grid Generation Error: Crosscuts at 10 degrees, 20 ft wide and 80 ft apart leave the pillars "
                    "no length. Check the crosscut spacing and angle."},
        RefusalCase{"NoPillars", [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.NumberEntries = 1; },
                    TorvaSpacing},
        RefusalCase{"MorePillarsThanTheRecordHolds",
                    [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.NumberEntries = 12; }, TorvaSpacing},
        RefusalCase{"ZeroCentres",
                    [](WorkingCopy& w, ProgramOptions&) {
                        for (int i = 1; i <= 3; ++i) w.WorkTORVA.EntryCenters[i] = 0;
                    },
                    TorvaSpacing},
        RefusalCase{"ZeroCrosscutSpacing", [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.XcutSpacing = 0; },
                    TorvaSpacing},
        RefusalCase{"GafeSideNamesGafe",
                    [](WorkingCopy& w, ProgramOptions&) {
                        w.WorkHeader.Mining = 1;
                        w.WorkPIMO2 = w.WorkPIMO1;
                    },
                    "Grid Generation Error: (GAFE) Invalid Crosscut Spacing or Center-to-Center Distance."},
        RefusalCase{"EntriesAndPillarsBelowOneCell",
                    [](WorkingCopy& w, ProgramOptions&) {
                        w.WorkTORVA.EntryWidth = 0;
                        w.WorkTORVA.XcutSpacing = 0.5;
                    },
                    "Grid Generation Error: The entries and pillars are narrower than one cell of 2 ft. Check "
                    "the input data or the cell size."},
        // Values the stress engine's reader refuses (a project loaded from a file or a batch holds
        // what no dialog checked): named with the limit, in the project's units, and not written.
        RefusalCase{"DepthBeyondTheEngine", [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.DepthCover = 12000; },
                    "Grid Generation Error: The depth of cover, 12000 ft, is more than the 10000 ft the stress "
                    "engine takes. Check the input data."},
        RefusalCase{"DepthBeyondTheEngineInMetres",
                    [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.DepthCover = 12000; },
                    "Grid Generation Error: The depth of cover, 3657.6 m, is more than the 3048 m the stress "
                    "engine takes. Check the input data.", 1},
        RefusalCase{"LowerSeamBeyondTheEngine",
                    [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.DepthCover = 9950; },
                    "Grid Generation Error: The depth of the previous seam (depth of cover plus interburden "
                    "thickness), 10050 ft, is more than the 10000 ft the stress engine takes. Check the input data."},
        RefusalCase{"UpperSeamAboveTheSurface",
                    [](WorkingCopy& w, ProgramOptions&) {
                        w = RemnantUnderExample();
                        w.WorkTORVA.DepthCover = 100;
                    },
                    "Grid Generation Error: The depth of the previous seam (depth of cover less interburden "
                    "thickness), -50 ft, is not above 0. Check the input data."},
        RefusalCase{"EntryHeightBeyondTheEngine",
                    [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.EntryHeight = 10001; },
                    "Grid Generation Error: The entry height, 10001 ft, is more than the 10000 ft the stress "
                    "engine takes. Check the input data."},
        RefusalCase{"NoPreviousSeam", [](WorkingCopy& w, ProgramOptions&) { w.WorkPIMO1.SeamThickness = 0; },
                    "Grid Generation Error: The seam thickness of the previous seam, 0 ft, is not above 0. Check "
                    "the input data."},
        RefusalCase{"EntryCentresBeyondTheEngine",
                    [](WorkingCopy& w, ProgramOptions&) {
                        for (int i = 1; i <= 3; ++i) w.WorkTORVA.EntryCenters[i] = 12000;
                    },
                    "Grid Generation Error: The width of the pillars (average entry spacing less entry width), "
                    "11980 ft, is more than the 10000 ft the stress engine takes. Check the input data."},
        RefusalCase{"EntryCentresBeyondTheEngineInMetres",
                    [](WorkingCopy& w, ProgramOptions&) {
                        for (int i = 1; i <= 3; ++i) w.WorkTORVA.EntryCenters[i] = 12000;
                    },
                    "Grid Generation Error: The width of the pillars (average entry spacing less entry width), "
                    "3651.5 m, is more than the 3048 m the stress engine takes. Check the input data.", 1},
        RefusalCase{"SeamsAtOneDepth",
                    [](WorkingCopy& w, ProgramOptions&) {
                        w.WorkTORVA.DepthCover = 9000;
                        w.WorkPIMO1.Interburden = 0.0001f;
                    },
                    "Grid Generation Error: The interburden thickness is too small to set the two seams apart at a "
                    "depth of cover of 9000 ft. Check the input data."},
        RefusalCase{"CentresOfTheEntryWidth",
                    [](WorkingCopy& w, ProgramOptions&) {
                        for (int i = 1; i <= 3; ++i) w.WorkTORVA.EntryCenters[i] = 20;
                    },
                    "Grid Generation Error: The entry spacing is so close to the entry width of 20 ft that the "
                    "entries leave no coal between them. Check the input data."},
        RefusalCase{"EntryWiderThanTheSolidCoal",
                    [](WorkingCopy& w, ProgramOptions&) {
                        w.WorkTORVA.EntryWidth = 500;
                        w.WorkTORVA.XcutSpacing = 600;
                        for (int i = 1; i <= 3; ++i) w.WorkTORVA.EntryCenters[i] = 600;
                    },
                    "Grid Generation Error: The entry width of 500 ft is too wide for the solid coal beside the "
                    "gob. Check the input data."},
        RefusalCase{"PillarsBetweenCrosscutsBelowHalfACell",
                    [](WorkingCopy& w, ProgramOptions&) { w.WorkTORVA.XcutSpacing = 20.5; },
                    "Grid Generation Error: The pillars between the crosscuts, 0.5 ft (crosscut spacing less entry "
                    "width), are narrower than half a cell of 2 ft. Check the input data or the cell size."}),
    [](const auto& info) { return std::string(info.param.name); });

// Sections at the stress engine's limits are built, and the engine's reader takes their input
// files as the program writes them.
TEST(GridLimits, SectionsAtTheEnginesLimitsAreBuiltAndRead) {
    const struct {
        const char* name;
        std::function<void(WorkingCopy&)> change;
    } cases[] = {
        {"lower seam at 10000 ft", [](WorkingCopy& w) { w.WorkTORVA.DepthCover = 9900; }},
        {"lower seam at 10000 ft in float steps", [](WorkingCopy& w) { w.WorkTORVA.DepthCover = 9999.9; w.WorkPIMO1.Interburden = 0.1f; }},
        {"active seam under at 10000 ft", [](WorkingCopy& w) { w = RemnantUnderExample(); w.WorkTORVA.DepthCover = 10000; }},
        {"previous seam 10000 ft thick", [](WorkingCopy& w) { w.WorkPIMO1.SeamThickness = 10000; }},
        {"entries as high as the pillars are wide", [](WorkingCopy& w) { w.WorkTORVA.EntryHeight = 60; }},
        // A pillar narrower than its height is a pillar like any other; only one below a cell is none.
        {"pillars narrower than their height", [](WorkingCopy& w) { for (int i = 1; i <= 3; ++i) w.WorkTORVA.EntryCenters[i] = 26; }},
        {"pillars of one cell, 60 ft high", [](WorkingCopy& w) { w.WorkTORVA.EntryHeight = 60; for (int i = 1; i <= 3; ++i) w.WorkTORVA.EntryCenters[i] = 22; }},
        {"pillars 10000 ft wide", [](WorkingCopy& w) { for (int i = 1; i <= 3; ++i) w.WorkTORVA.EntryCenters[i] = 10020; }},
        {"pillars of one cell between crosscuts", [](WorkingCopy& w) { w.WorkTORVA.XcutSpacing = 22; }},
    };
    const fs::path folder = fs::path(KESP_TEST_OUTPUT_DIR) / "zub2d_grid_limits";
    fs::create_directories(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridHarness h;
        WorkingCopy w = GobSolidOverExample();
        c.change(w);
        ASSERT_TRUE(h.Build(w)) << (h.box.shown.empty() ? "" : h.box.shown[0].prompt);
        const fs::path in2 = folder / "limit.in2";
        ASSERT_TRUE(SaveInputFile(in2.string(), h.grid));
        stress::EngineInput read;
        EXPECT_EQ(stress::ReadEngineInput(in2, read), stress::EngineResult::Success);
    }
}

}  // namespace
