/*
 * Checks page 0 of a development (room-and-pillar) project as BuildTORVAEcho writes it. The page
 * covers the header and the wrapping of the project file path, the units line, description
 * clean-up, and uniform and advanced geometry. It also covers the retreat section by loading
 * condition and the multiple-seam blocks by echo mode. Each test changes the working TORVA input
 * and compares whole pages or looks for exact lines. The last tests check the arch factor passed
 * to the batch column and that TORVA_LoadOutBuf0 fills only OutBuf[0].
 */
#include <gtest/gtest.h>

#include "echo_fixture.h"
#include "forms/echo_torva.h"

using namespace kesp;
using namespace kesp::test;

namespace {

struct EchoFixture : EchoPageFixture<&BuildTORVAEcho> {
    EchoFixture() : EchoPageFixture("/mines/dev1.KSP", "Dev 1", "First line") {
        auto& t = p.work.WorkTORVA;
        // The working input starts as a copy of the stored project input. Values the fixture
        // leaves alone, such as the 90 deg crosscut angle, 900 psi strength and 162 pcf weight,
        // come from that copy.
        t = p.proj.ProjTORVA;
        t.EntryHeight = 7;
        t.DepthCover = 700;
        t.EntryWidth = 20;
        t.XcutSpacing = 80;
        t.NumberEntries = 3;
        t.EntryCenters[1] = 80;
        t.EntryCenters[2] = 80;
        t.BreadthAMZ = 130;
        t.ArchFactor = 0.85f;
    }
};

TEST_F(EchoFixture, DevelopmentProjectWithHeader) {
    // Value lines put the value after 55 columns, while mode lines are built by hand so label,
    // dots and text end at column 55: 25 + 13 + 17 for the arch factor mode and 29 + 9 + 17 for
    // the breadth mode. With retreat off, the page ends in two blank lines, one closing the
    // defaults block and one final.
    const std::string expected =
        "KESP module build: 4.6.03\r\n"
        "Project File: /mines/dev1.KSP\r\n"
        "\r\n"
        "[PROJECT SETTINGS]\r\n"
        "Project Type: Development / Room-and-Pillar Mining\r\n"
        "Pillar Recovery: NO\r\n"
        "Multiple Seam Conditions: NO\r\n"
        "Units:  (ft) (psi) (tons)\r\n"
        "\r\n"
        "[PROJECT TITLE]\r\n"
        "Dev 1\r\n"
        "\r\n"
        "[PROJECT DESCRIPTION]\r\n"
        "First line\r\n"
        "\r\n"
        "[DEVELOPMENT GEOMETRY PARAMETERS]\r\n" +
        ValueLine("Entry Height", "7 (ft)") + ValueLine("Depth of Cover", "700 (ft)") +
        ValueLine("Crosscut Angle", "90 (deg)") + ValueLine("Entry Width", "20 (ft)") +
        ValueLine("Number of Entries", "3") + ValueLine("Crosscut Spacing", "80 (ft)") +
        ValueLine("Advanced Geometry Mode", "OFF") + ValueLine("Center to Center Distance #1", "80 (ft)") +
        ValueLine("Center to Center Distance #2", "80 (ft)") +
        "\r\n"
        "[DEFAULT PARAMETERS]\r\n" +
        ValueLine("In Situ Coal Strength", "900 (psi)") + ValueLine("Unit Weight of Overburden", "162 (pcf)") +
        ValueLine("Breadth of Pillar System", "130 (ft)") + "Breadth of Pillar System Mode" + Dots(9) +
        "Set automatically\r\n" + ValueLine("Pressure Arch Factor", "0.85") + "Pressure Arch Factor Mode" + Dots(13) +
        "Set automatically\r\n"
        "\r\n"
        "\r\n";
    EXPECT_EQ(Echo(), expected);
    // "Entry Height" has 12 characters, so 43 dots bring the value to column 56, as every value
    // line does.
    EXPECT_EQ(ValueLine("Entry Height", "7 (ft)"), "Entry Height" + Dots(43) + "7 (ft)\r\n");
}

// "Project File: " takes 14 columns. A 56-character path fits beside it in 70 columns, while a
// 57-character one moves to its own line. A 70-character path still fits alone. A 90-character
// path is cut to "..." plus its last 67 characters, 70 in all.
TEST_F(EchoFixture, ProjectFileLineWrapsAtSeventyColumns) {
    const std::string path56 = "/" + std::string(55, 'a');
    const std::string path57 = "/" + std::string(56, 'b');
    const std::string path70 = "/" + std::string(69, 'c');
    const std::string path90 = "/" + std::string(69, 'd') + std::string(20, 'e');
    const struct {
        std::string fileName;
        std::string lines;
    } cases[] = {
        {path56, "Project File: " + path56 + "\r\n"},
        {path57, "Project File:\r\n" + path57 + "\r\n"},
        {path70, "Project File:\r\n" + path70 + "\r\n"},
        {path90, "Project File:\r\n..." + path90.substr(path90.size() - 67) + "\r\n"},
    };
    for (const auto& c : cases) {
        p.FileName = c.fileName;
        // rfind with position 0 matches only at the start, so this checks the page prefix through
        // the settings heading.
        EXPECT_EQ(Echo().rfind("KESP module build: 4.6.03\r\n" + c.lines + "\r\n[PROJECT SETTINGS]\r\n", 0), 0u)
            << c.fileName.size();
    }
}

// Two entries make one pillar row: one centre distance, one advanced spacing and one angle, then
// straight on to the defaults block.
TEST_F(EchoFixture, TwoEntriesGiveOneLinePerPillarRow) {
    auto& t = p.work.WorkTORVA;
    t.NumberEntries = 2;
    t.Advanced = 1;
    t.AdvXcutSpacing[1] = 75;
    t.AdvXcutAngles[1] = 60;
    const std::string e = Echo();
    EXPECT_NE(e.find(ValueLine("Center to Center Distance #1", "80 (ft)") +
                     ValueLine("Advanced Crosscut Spacing #1", "75 (ft)") +
                     ValueLine("Advanced Crosscut Angle #1", "60 (deg)") + "\r\n[DEFAULT PARAMETERS]"),
              std::string::npos);
    EXPECT_EQ(e.find("#2"), std::string::npos);
}

TEST_F(EchoFixture, HeaderOffStartsWithTheTitle) {
    s.options.PrintModuleHeader = 0;
    EXPECT_EQ(Echo().rfind("[PROJECT TITLE]\r\n", 0), 0u);
}

// English units follow the output settings, 1 giving psf and tons and 0 giving psi and lbs. A
// metric project prints m, kPa and kN, whatever those settings hold.
TEST_F(EchoFixture, UnitsLineFollowsTheOutputSettingsOnlyInEnglish) {
    s.options.OutputStrUnits = 1;
    s.options.OutputStrGradUnits = 1;
    EXPECT_NE(Echo().find("Units:  (ft) (psf) (tons)\r\n"), std::string::npos);
    s.options.OutputStrUnits = 0;
    s.options.OutputStrGradUnits = 0;
    EXPECT_NE(Echo().find("Units:  (ft) (psi) (lbs)\r\n"), std::string::npos);
    p.Units = 1;
    EXPECT_NE(Echo().find("Units:  (m) (kPa) (kN)\r\n"), std::string::npos);
}

// An empty description leaves two blank lines under its heading.
TEST_F(EchoFixture, EmptyDescriptionGivesTwoBlankLinesAndStoredTextIsKept) {
    p.ProjectDesc = "";
    EXPECT_NE(Echo().find("[PROJECT DESCRIPTION]\r\n\r\n\r\n[DEVELOPMENT"), std::string::npos);

    // Empty and blank-only lines are dropped from the printed copy, so "one", "", "  ", "two"
    // print as one and two, followed by a single blank.
    p.ProjectDesc = "one\r\n\r\n  \r\ntwo\r\n";
    const std::string stored = p.ProjectDesc;
    EXPECT_NE(Echo().find("[PROJECT DESCRIPTION]\r\none\r\ntwo\r\n\r\n"), std::string::npos);
    EXPECT_EQ(p.ProjectDesc, stored) << "the echo normalises its own copy";
}

// Eleven entries give ten centre distances, spacings and angles, e.g. centre #10 is 60 + 10 = 70.
// The dot after "Crosscut Angle." and "Crosscut Spacing." matches only the uniform lines, since
// advanced labels continue with " #". Likewise "#1." does not match "#10".
TEST_F(EchoFixture, AdvancedGeometryListsSpacingsBeforeAnglesAndDropsTheUniformLines) {
    auto& t = p.work.WorkTORVA;
    t.Advanced = 1;
    t.NumberEntries = 11;
    for (int i = 1; i <= 10; ++i) {
        t.EntryCenters[i] = 60 + i;
        t.AdvXcutSpacing[i] = 70 + i;
        t.AdvXcutAngles[i] = 80 + i;
    }
    const std::string e = Echo();
    EXPECT_EQ(e.find("Crosscut Angle."), std::string::npos);
    EXPECT_EQ(e.find("Crosscut Spacing."), std::string::npos);
    EXPECT_NE(e.find(ValueLine("Advanced Geometry Mode", "ON")), std::string::npos);
    EXPECT_NE(e.find(ValueLine("Center to Center Distance #10", "70 (ft)")), std::string::npos);
    const auto lastSpacing = e.find("Advanced Crosscut Spacing #10");
    const auto firstAngle = e.find("Advanced Crosscut Angle #1.");
    ASSERT_NE(lastSpacing, std::string::npos);
    ASSERT_NE(firstAngle, std::string::npos);
    EXPECT_LT(lastSpacing, firstAngle);
}

// Without pillar recovery there is no retreat section, even for loading condition 3.
TEST_F(EchoFixture, RetreatOffHasNoRetreatSectionWhateverTheLoadingCondition) {
    p.work.WorkTORVA.LoadingCondition = 3;
    EXPECT_EQ(Echo().find("[RETREAT MINING PARAMETERS]"), std::string::npos);
}

TEST_F(EchoFixture, RetreatSectionByLoadingCondition) {
    auto& t = p.work.WorkTORVA;
    t.PillarRec = 1;
    t.LoadingCondition = 0;
    // Here the loading condition's text is not padded to 55 columns: 17 + 18 + 32 characters reach
    // 67.
    EXPECT_NE(Echo().find("[RETREAT MINING PARAMETERS]\r\nLoading Condition" + Dots(18) +
                          "DEVELOPMENT LOAD (NO NEARBY GOB)\r\n\r\n"),
              std::string::npos);

    t.LoadingCondition = 3;
    // With three entries two pillar rows are listed. Setting only index 2 marks row #2 "yes" and
    // leaves row #1 "no".
    t.LeftPillars.PillarLeft[2] = 1;
    std::string e = Echo();
    EXPECT_NE(
        e.find(ValueLine("Leave Pillar Row #1", "no") + ValueLine("Leave Pillar Row #2", "yes") + "[First Gob]\r\n"),
        std::string::npos);
    EXPECT_NE(e.find(ValueLine("Leave Pillar Row 'A' in Place", "no") + "\r\n[Second Gob]\r\n"), std::string::npos);
    EXPECT_NE(e.find(ValueLine("Leave Pillar Row 'B' in Place", "no") + "\r\n\r\n\r\n"), std::string::npos)
        << "the second gob's blank, the section's blank and the final blank";

    // Leaving row A adds its length and rib-to-rib width before the second gob. The length reads
    // 80 ft, the figure both the spacing and the centres hold in this fixture.
    t.LeftPillars.RowA = 1;
    t.LeftPillars.WidthA = 42.5f;
    e = Echo();
    EXPECT_NE(e.find(ValueLine("Center-to-Center Length of Pillars in Row 'A'", "80 (ft)") + "[Second Gob]\r\n"),
              std::string::npos);
    EXPECT_NE(e.find(ValueLine("Rib-to-Rib Width of Pillars in Row 'A'", "42.5 (ft)")), std::string::npos);
}

// In advanced mode row A reports the spacing of row 2 (62 ft) and row B that of row 1 (61 ft).
TEST_F(EchoFixture, AdvancedRowsReportTheSpacingOfTheirNeighbourRow) {
    auto& t = p.work.WorkTORVA;
    t.PillarRec = 1;
    t.LoadingCondition = 3;
    t.Advanced = 1;
    t.AdvXcutSpacing[1] = 61;
    t.AdvXcutSpacing[2] = 62;
    t.LeftPillars.RowA = 1;
    t.LeftPillars.RowB = 1;
    const std::string e = Echo();
    EXPECT_NE(e.find(ValueLine("Center-to-Center Length of Pillars in Row 'A'", "62 (ft)")), std::string::npos);
    EXPECT_NE(e.find(ValueLine("Center-to-Center Length of Pillars in Row 'B'", "61 (ft)")), std::string::npos);
}

// With multiple seam on, Print and SingleSeamRun give the same page, listing only the previous
// seam's thickness. Only MultiSeamRun adds the remnant and gob widths.
TEST_F(EchoFixture, MultipleSeamWidthsOnlyAfterAMultipleSeamRun) {
    auto& t = p.work.WorkTORVA;
    t.MultiSeam = 1;
    auto& m = p.work.WorkPIMO1;
    m.PrevMining = 1;
    m.Interburden = 40;
    m.SeamThickness = 5.5f;
    m.RemnantWidth = 100;
    m.GobWidth1 = 300;
    m.GobWidth2 = 350;
    m.TULK = 45;
    m.TULKRegion = 1;
    m.TULKOption = 2;

    const std::string print = Echo(EchoMode::Print);
    EXPECT_EQ(print, Echo(EchoMode::SingleSeamRun));
    // Region 1 and option 2 name Central Appalachia and stackrock. Each text line ends at column
    // 55: 11 + 26 + 18 and 14 + 4 + 37.
    EXPECT_NE(print.find("TULK Region" + Dots(26) + "Central Appalachia\r\n"), std::string::npos);
    EXPECT_NE(print.find("TULK Rock Type" + Dots(4) + "Stackrock (laminated sandstone/shale)\r\n"), std::string::npos);
    EXPECT_NE(print.find("[PREVIOUS SEAM PARAMETERS]\r\n" + ValueLine("Seam Thickness", "5.5 (ft)") + "\r\n"),
              std::string::npos);
    EXPECT_EQ(print.find("Width of Remnant"), std::string::npos);

    const std::string run = Echo(EchoMode::MultiSeamRun);
    EXPECT_NE(run.find(ValueLine("Width of Remnant", "100 (ft)") + ValueLine("Width of Gob 1", "300 (ft)") +
                       ValueLine("Width of Gob 2", "350 (ft)") + "\r\n"),
              std::string::npos);

    m.TULKManual = 1;
    EXPECT_NE(Echo().find("TULK Rock Type" + Dots(25) + "Manual Selection\r\n"), std::string::npos);
    m.TULKManual = 0;
    // Region 9 leaves the region name empty, still padded to 55 columns with 44 dots.
    m.TULKRegion = 9;
    EXPECT_NE(Echo().find("TULK Region" + Dots(44) + "\r\n"), std::string::npos);
}

// Even a print echo passes the arch factor, 0.85, to the batch column.
TEST_F(EchoFixture, ArchFactorGoesToTheBatchColumnOnEveryCall) {
    float batch = 0;
    ctx.batchArchFactor = &batch;
    Echo(EchoMode::Print);
    EXPECT_EQ(batch, 0.85f);
}

// Only page 0 is replaced; the text already in OutBuf[1] stays.
TEST_F(EchoFixture, LoadOutBuf0WritesPageZeroOnly) {
    p.OutBuf[1] = "page one";
    TORVA_LoadOutBuf0(p, s, EchoMode::SingleSeamRun, ctx);
    EXPECT_EQ(p.OutBuf[0], Echo());
    EXPECT_EQ(p.OutBuf[1], "page one");
}

}  // namespace
