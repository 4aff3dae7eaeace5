// Report page 0 of a gate-entry project, byte for byte.
#include <gtest/gtest.h>

#include "echo_fixture.h"
#include "forms/echo_gafe.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// The fixture builds page 0 with BuildGAFEEcho. It first copies the project's stored gate-entry
// input into the working input, so fields it does not set keep their project values. It then fills
// in the geometry, the defaults and both side gobs. It also fills the second PIMO input, whose
// TULK region and option the defaults block names.
struct GafeEchoFixture : EchoPageFixture<&BuildGAFEEcho> {
    GafeEchoFixture() : EchoPageFixture("/mines/gate7.KSP", "Gate 7", "Headgate of panel 7") {
        p.proj.ProjHeader.Mining = 1;
        GAFE_Input& g = p.work.WorkGAFE;
        g = p.proj.ProjGAFE;
        g.EntryHeight = 7;
        g.DepthCover = 900;
        g.XcutAngle = 90;
        g.EntryWidth = 20;
        g.NumberEntries = 3;
        g.XcutSpacing = 100;
        g.EntryCenters[1] = 80;
        g.EntryCenters[2] = 100;
        g.CoalStrength = 900;
        g.UnitWeight = 162;
        g.ArchFactor = 0.85f;
        g.AutoArch = 1;
        g.RoofTULK = 45;
        // Only the first two figures of each gob show on the page, as the width and abutment angle
        // of that panel: 1000 ft and 21 deg, then 750.5 ft and 19.5 deg.
        g.SideGob1 = {1000, 21, 0, 0};
        g.SideGob2 = {750.5, 19.5, 0, 0};
        PIMO_Input& m = p.work.WorkPIMO2;
        m.TULKRegion = 0;
        // Region 0 with option 3 is printed as "Northern Appalachia" and "Siltstone" in the
        // defaults block of a single-seam page.
        m.TULKOption = 3;
        m.TULKManual = 0;
        m.TULK = 45;
    }
};

TEST_F(GafeEchoFixture, SingleSeamPageWithHeader) {
    s.options.PrintModuleHeader = 1;
    s.options.OutputStrUnits = 0;
    s.options.OutputStrGradUnits = 1;
    // The page runs header, title, description, geometry, defaults, then longwall parameters, each
    // block closed by one blank line. A longwall project prints "Longwall Gate" and a
    // multiple-seam line qualified as development only. Output settings 0 and 1 pick psi and tons
    // for the units line.
    const std::string expected =
        "KESP module build: 4.6.03\r\n"
        "Project File: /mines/gate7.KSP\r\n"
        "\r\n"
        "[PROJECT SETTINGS]\r\n"
        "Longwall Gate\r\n"
        "Multiple Seam Conditions (for Development Only): NO\r\n"
        "Units:  (ft) (psi) (tons)\r\n"
        "\r\n"
        "[PROJECT TITLE]\r\n"
        "Gate 7\r\n"
        "\r\n"
        "[PROJECT DESCRIPTION]\r\n"
        "Headgate of panel 7\r\n"
        "\r\n"
        "[DEVELOPMENT GEOMETRY PARAMETERS]\r\n" +
        ValueLine("Entry Height", "7 (ft)") + ValueLine("Depth of Cover", "900 (ft)") +
        ValueLine("Crosscut Angle", "90 (deg)") + ValueLine("Entry Width", "20 (ft)") +
        ValueLine("Number of Entries", "3") + ValueLine("Crosscut Spacing", "100 (ft)") +
        ValueLine("Advanced Geometry Mode", "OFF") + ValueLine("Center to Center Distance #1", "80 (ft)") +
        ValueLine("Center to Center Distance #2", "100 (ft)") +
        "\r\n"
        "[DEFAULT PARAMETERS]\r\n" +
        ValueLine("In Situ Coal Strength", "900 (psi)") + ValueLine("Unit Weight of Overburden", "162 (pcf)") +
        ValueLine("Pressure Arch Factor", "0.85") + LeaderLine("Pressure Arch Factor Mode", "Set automatically") +
        ValueLine("TULK", "45") + LeaderLine("TULK Region", "Northern Appalachia") +
        LeaderLine("TULK Rock Type", "Siltstone") +
        "\r\n"
        "[LONGWALL MINING PARAMETERS]\r\n" +
        ValueLine("Width of First Panel", "1000 (ft)") + ValueLine("Abutment Angle of First Panel", "21 (deg)") +
        ValueLine("Width of Second Panel", "750.5 (ft)") + ValueLine("Abutment Angle of Second Panel", "19.5 (deg)") +
        "\r\n";
    // With one seam the default mode and Print give the same text, since neither adds
    // previous-seam widths.
    EXPECT_EQ(Echo(), expected);
    EXPECT_EQ(Echo(EchoMode::Print), expected) << "printing and a single-seam run give the same page";
}

// A metric multiple-seam run with the header off starts at the title. Figures print as stored and
// only their unit labels change, so 900 reads "900 (m)". Unlike the development page, this page
// keeps the uniform crosscut angle and spacing lines in advanced mode and adds the per-row lines
// after the centres.
TEST_F(GafeEchoFixture, MultipleSeamRunPageInMetricUnits) {
    s.options.PrintModuleHeader = 0;
    p.Units = 1;
    GAFE_Input& g = p.work.WorkGAFE;
    g.MultiSeam = 1;
    g.Advanced = 1;
    g.AutoArch = 0;
    // Coal strength 6.21 MPa and unit weight 25.45 kN/m3 are printed with their decimals, not
    // rounded.
    g.CoalStrength = 6.21;
    g.UnitWeight = 25.45;
    g.AdvXcutSpacing[1] = 30;
    g.AdvXcutSpacing[2] = 32.5;
    g.AdvXcutAngles[1] = 90;
    g.AdvXcutAngles[2] = 75;
    PIMO_Input& m = p.work.WorkPIMO2;
    // Previous mining 1 prints as "Remnant Pillar Layout" and Vertical 1 as "Active UNDER
    // Previous".
    m.PrevMining = 1;
    m.Vertical = 1;
    m.Interburden = 12.5f;
    m.TULK = 52.5f;
    // With manual TULK, region and rock type both read "Manual Selection". These lines move into
    // the multiple-seam block, and the defaults block keeps only its own TULK line, 45, from
    // RoofTULK rather than the 52.5 here.
    m.TULKManual = 1;
    m.SeamThickness = 1.8f;
    m.RemnantWidth = 18;
    m.GobWidth1 = 120;
    m.GobWidth2 = 150;
    const std::string expected =
        "[PROJECT TITLE]\r\n"
        "Gate 7\r\n"
        "\r\n"
        "[PROJECT DESCRIPTION]\r\n"
        "Headgate of panel 7\r\n"
        "\r\n"
        "[DEVELOPMENT GEOMETRY PARAMETERS]\r\n" +
        ValueLine("Entry Height", "7 (m)") + ValueLine("Depth of Cover", "900 (m)") +
        ValueLine("Crosscut Angle", "90 (deg)") + ValueLine("Entry Width", "20 (m)") +
        ValueLine("Number of Entries", "3") + ValueLine("Crosscut Spacing", "100 (m)") +
        ValueLine("Advanced Geometry Mode", "ON") + ValueLine("Center to Center Distance #1", "80 (m)") +
        ValueLine("Center to Center Distance #2", "100 (m)") + ValueLine("Advanced Crosscut Spacing #1", "30 (m)") +
        ValueLine("Advanced Crosscut Spacing #2", "32.5 (m)") + ValueLine("Advanced Crosscut Angle #1", "90 (deg)") +
        ValueLine("Advanced Crosscut Angle #2", "75 (deg)") +
        "\r\n"
        "[DEFAULT PARAMETERS]\r\n" +
        ValueLine("In Situ Coal Strength", "6.21 (MPa)") + ValueLine("Unit Weight of Overburden", "25.45 (kN/m3)") +
        ValueLine("Pressure Arch Factor", "0.85") + LeaderLine("Pressure Arch Factor Mode", "Set by the User") +
        ValueLine("TULK", "45") +
        "\r\n"
        "[MULTIPLE SEAM PARAMETERS]\r\n" +
        LeaderLine("Previous Mining", "Remnant Pillar Layout") +
        LeaderLine("Vertical Position", "Active UNDER Previous") + ValueLine("Interburden Thickness", "12.5 (m)") +
        ValueLine("TULK", "52.5") + LeaderLine("TULK Region", "Manual Selection") +
        LeaderLine("TULK Rock Type", "Manual Selection") +
        "\r\n"
        "[PREVIOUS SEAM PARAMETERS]\r\n" +
        ValueLine("Seam Thickness", "1.8 (m)") + ValueLine("Width of Remnant", "18 (m)") +
        ValueLine("Width of Gob 1", "120 (m)") + ValueLine("Width of Gob 2", "150 (m)") + "\r\n";
    // Only the multiple-seam run lists the remnant and both gob widths under the previous seam.
    EXPECT_EQ(Echo(EchoMode::MultiSeamRun), expected);

    // Printed, the previous seam lists its thickness only; a gob-solid layout names its one gob.
    const std::string printed = Echo(EchoMode::Print);
    const std::string tail = "[PREVIOUS SEAM PARAMETERS]\r\n" + ValueLine("Seam Thickness", "1.8 (m)") + "\r\n";
    // Guards the substr below, which would throw if the page were shorter than the expected tail.
    ASSERT_GE(printed.size(), tail.size());
    EXPECT_EQ(printed.substr(printed.size() - tail.size()), tail);
    // Previous mining 0 switches the layout. A single "Width of Gob" line then replaces the
    // remnant and the two numbered gobs.
    m.PrevMining = 0;
    m.GobWidth = 200;
    const std::string gob = Echo(EchoMode::MultiSeamRun);
    EXPECT_NE(gob.find(ValueLine("Width of Gob", "200 (m)") + "\r\n"), std::string::npos);
    EXPECT_EQ(gob.find("Width of Remnant"), std::string::npos);
}

// A development project's header reads its pillar recovery flag from the TORVA working input, even
// on this gate-entry page. It labels the multiple-seam line without the development qualifier.
TEST_F(GafeEchoFixture, HeaderOfADevelopmentProjectAndOtherRegions) {
    s.options.PrintModuleHeader = 1;
    p.proj.ProjHeader.Mining = 0;
    p.work.WorkTORVA.PillarRec = 1;
    p.work.WorkPIMO2.TULKRegion = 9;  // outside the table: an empty region name
    const std::string page = Echo();
    EXPECT_NE(page.find("[PROJECT SETTINGS]\r\nDevelopment / Room and Pillar\r\nPillar Recovery: YES\r\n"
                        "Multiple Seam Conditions: NO\r\n"),
              std::string::npos);
    // An empty region name still pads with dots: 11 label characters plus 44 dots fill the 55
    // columns the text would end at.
    EXPECT_NE(page.find("TULK Region" + Dots(44) + "\r\n"), std::string::npos);
}

// Six entries give five centre distances, one per pair of neighbours, so no #6 line appears.
TEST_F(GafeEchoFixture, SixEntriesListFiveCentresAndThePageEndsWithOneBlankLine) {
    GAFE_Input& g = p.work.WorkGAFE;
    g.NumberEntries = 6;
    for (int i = 1; i <= 5; ++i) g.EntryCenters[i] = 60 + i;
    const std::string page = Echo();
    EXPECT_NE(page.find(ValueLine("Center to Center Distance #5", "65 (ft)")), std::string::npos);
    EXPECT_EQ(page.find("Distance #6"), std::string::npos);
    // The page ends with exactly one blank line: it ends in two CRLFs but not three.
    EXPECT_EQ(page.substr(page.size() - 4), "\r\n\r\n");
    EXPECT_NE(page.substr(page.size() - 6), "\r\n\r\n\r\n");
}

TEST_F(GafeEchoFixture, LoadOutBuf0WritesPageZeroAndLeavesTheDescriptionAlone) {
    p.ProjectDesc = "\r\nA line with a blank line before it";
    const std::string desc = p.ProjectDesc;
    float batch = -1;
    // The -1 sentinel would reveal any write to the batch column.
    ctx.batchArchFactor = &batch;
    GAFE_LoadOutBuf0(p, s, EchoMode::SingleSeamRun, ctx);
    // OutBuf[0] receives the same text Echo builds, and a description with a leading blank line is
    // left untouched in the project.
    EXPECT_EQ(p.OutBuf[0], Echo());
    EXPECT_EQ(p.ProjectDesc, desc);
    EXPECT_EQ(batch, -1) << "the gate-entry page writes nothing for the batch tools";
}

}  // namespace
