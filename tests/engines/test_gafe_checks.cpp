// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engines/pillar_mechanics.h"
#include "test_gafe_fixture.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// One row of the check table. Each row starts from the same valid English gate road, applies its
// own edit, and names the exact prompt that GAFE_SetInputs must show.
struct CheckCase {
    const char* name;
    // The edit runs on a fresh copy made for its row before the harness is built, so no edit
    // reaches the next row.
    std::function<void(GAFE_Input&)> edit;
    std::string message;  // empty: the checks pass
};

// A multiple-seam record as the run controller leaves it: loading condition 0.
void MultiSeamRecord(GAFE_Input& r) {
    // Setting MultiSeam alone is not enough. The rows rely on loading condition 0 so that neither
    // panel is checked. Rows that need condition 2 or 3 call this first and then override the
    // condition.
    r.MultiSeam = 1;
    r.LoadingCondition = 0;
}

// The table is built once, on the first call, and then returned by reference. Rows do not depend
// on one another, so their order only groups related checks. The rows under "First failure wins"
// set two faults at once, and their expected message pins the order of the checks: height before
// depth, arch factor before panels, every centre distance before any advanced spacing, and every
// spacing before any angle.
const std::vector<CheckCase>& CheckCases() {
    static const std::vector<CheckCase> cases = {
        {"valid record", [](GAFE_Input&) {}, ""},
        {"two entries", [](GAFE_Input& r) { r.NumberEntries = 2; }, ""},
        {"six entries", [](GAFE_Input& r) { r.NumberEntries = 6; for (int i = 1; i <= 5; ++i) r.EntryCenters[i] = 90; }, ""},
        {"one entry", [](GAFE_Input& r) { r.NumberEntries = 1; }, "Invalid number of entries"},
        {"seven entries", [](GAFE_Input& r) { r.NumberEntries = 7; }, "Invalid number of entries"},

        {"entry height 0", [](GAFE_Input& r) { r.EntryHeight = 0; }, "Invalid entry height"},
        {"depth negative", [](GAFE_Input& r) { r.DepthCover = -1; }, "Invalid depth of cover"},
        {"angle 29.9", [](GAFE_Input& r) { r.XcutAngle = 29.9; }, "Crosscut angle(s) should be between 30 and 90 degrees"},
        {"angle 90.1", [](GAFE_Input& r) { r.XcutAngle = 90.1; }, "Crosscut angle(s) should be between 30 and 90 degrees"},
        {"angle exactly 30", [](GAFE_Input& r) { r.XcutAngle = 30; }, ""},
        {"angle exactly 90", [](GAFE_Input& r) { r.XcutAngle = 90; }, ""},
        {"uniform angle and spacing unchecked with advanced geometry",
         [](GAFE_Input& r) { r.Advanced = 1; r.XcutAngle = 10; r.XcutSpacing = -5; }, ""},
        {"entry width 0", [](GAFE_Input& r) { r.EntryWidth = 0; }, "Invalid entry width"},
        {"crosscut spacing 0", [](GAFE_Input& r) { r.XcutSpacing = 0; }, "Invalid crosscut spacing"},
        // 20 ft entries at 30 degrees need more than 40 ft between crosscuts for a pillar to remain.
        {"crosscut spacing too short for its angle", [](GAFE_Input& r) { r.XcutAngle = 30; r.XcutSpacing = 40; }, "Invalid crosscut spacing"},
        {"crosscut spacing just long enough", [](GAFE_Input& r) { r.XcutAngle = 30; r.XcutSpacing = 40.5; }, ""},
        {"coal strength 0", [](GAFE_Input& r) { r.CoalStrength = 0; }, "Invalid coal strength"},
        {"breadth 0", [](GAFE_Input& r) { r.BreadthAMZ = 0; }, "Invalid breadth of pillar system"},
        {"unit weight negative", [](GAFE_Input& r) { r.UnitWeight = -162; }, "Invalid unit weight"},
        {"arch factor 0 entered", [](GAFE_Input& r) { r.AutoArch = 0; r.ArchFactor = 0; }, "Invalid Arch Percent"},
        {"arch factor 0 with the automatic factor", [](GAFE_Input& r) { r.AutoArch = 1; r.ArchFactor = 0; }, "Invalid Arch Percent"},
        {"arch factor small with the automatic factor", [](GAFE_Input& r) { r.AutoArch = 1; r.ArchFactor = 0.01f; }, ""},
        {"arch factor negative", [](GAFE_Input& r) { r.ArchFactor = -0.1f; }, "Invalid Arch Percent"},
        {"arch factor above 1", [](GAFE_Input& r) { r.ArchFactor = 1.01f; }, "Invalid Arch Percent"},
        {"arch factor exactly 1", [](GAFE_Input& r) { r.ArchFactor = 1; }, ""},
        {"arch factor small", [](GAFE_Input& r) { r.ArchFactor = 0.01f; }, ""},

        // Panels: a single-seam solve loads both panels whatever the loading condition.
        {"first panel width negative", [](GAFE_Input& r) { r.SideGob1.Extent = -1; }, "Invalid extent of first gob"},
        {"first panel width negative, condition 0", [](GAFE_Input& r) { r.LoadingCondition = 0; r.SideGob1.Extent = -1; }, "Invalid extent of first gob"},
        {"first panel width 0", [](GAFE_Input& r) { r.SideGob1.Extent = 0; }, ""},
        {"first panel angle above 90", [](GAFE_Input& r) { r.SideGob1.AbutmentAngle = 90.5; }, "Invalid abutment angle of first gob"},
        {"first panel angle exactly 90", [](GAFE_Input& r) { r.SideGob1.AbutmentAngle = 90; }, ""},
        {"first panel angle 0", [](GAFE_Input& r) { r.SideGob1.AbutmentAngle = 0; }, "Invalid abutment angle of first gob"},
        {"first panel angle negative, condition 0", [](GAFE_Input& r) { r.LoadingCondition = 0; r.SideGob1.AbutmentAngle = -3; }, "Invalid abutment angle of first gob"},
        {"second panel width negative", [](GAFE_Input& r) { r.SideGob2.Extent = -0.5; }, "Invalid extent of second gob"},
        {"second panel width negative, condition 2", [](GAFE_Input& r) { r.LoadingCondition = 2; r.SideGob2.Extent = -0.5; }, "Invalid extent of second gob"},
        {"second panel angle above 90", [](GAFE_Input& r) { r.SideGob2.AbutmentAngle = 91; }, "Invalid abutment angle of second gob"},
        {"second panel angle 0", [](GAFE_Input& r) { r.SideGob2.AbutmentAngle = 0; }, "Invalid abutment angle of second gob"},
        {"active gob unchecked", [](GAFE_Input& r) { r.ActiveGob = {-10, -5}; }, ""},

        // A multiple-seam solve computes the development case only: the panels do not load the
        // system and none of their values is checked.
        {"multiple seam, negative panel widths", [](GAFE_Input& r) { MultiSeamRecord(r); r.SideGob1.Extent = -1; r.SideGob2.Extent = -1; }, ""},
        {"multiple seam, negative panel angles", [](GAFE_Input& r) { MultiSeamRecord(r); r.SideGob1.AbutmentAngle = -1; r.SideGob2.AbutmentAngle = 0; }, ""},
        {"multiple seam, first angle above 90", [](GAFE_Input& r) { MultiSeamRecord(r); r.SideGob1.AbutmentAngle = 95; }, ""},
        {"multiple seam, second angle above 90", [](GAFE_Input& r) { MultiSeamRecord(r); r.SideGob2.AbutmentAngle = 95; }, ""},
        {"multiple seam, condition 2 brings in the first panel",
         [](GAFE_Input& r) { MultiSeamRecord(r); r.LoadingCondition = 2; r.SideGob1.Extent = -1; r.SideGob2.Extent = -1; }, "Invalid extent of first gob"},
        {"multiple seam, condition 2 leaves the second panel out",
         [](GAFE_Input& r) { MultiSeamRecord(r); r.LoadingCondition = 2; r.SideGob2.Extent = -1; r.SideGob2.AbutmentAngle = -1; }, ""},
        {"multiple seam, condition 3 brings in the second panel",
         [](GAFE_Input& r) { MultiSeamRecord(r); r.LoadingCondition = 3; r.SideGob2.AbutmentAngle = -1; }, "Invalid abutment angle of second gob"},
        {"multiple seam, condition 3 checks the second panel's angle limit",
         [](GAFE_Input& r) { MultiSeamRecord(r); r.LoadingCondition = 3; r.SideGob2.AbutmentAngle = 95; }, "Invalid abutment angle of second gob"},

        // Per-pillar checks: the index follows the "#" directly.
        {"centre distance 0", [](GAFE_Input& r) { r.EntryCenters[2] = 0; }, "Invalid center-to-center distance #2"},
        {"centre distance equal to the entry width", [](GAFE_Input& r) { r.EntryCenters[1] = 20; }, "Invalid center-to-center distance #1"},
        {"centre distance beyond the entries unchecked", [](GAFE_Input& r) { r.EntryCenters[3] = -4; }, ""},
        {"advanced spacing 0", [](GAFE_Input& r) { r.Advanced = 1; r.AdvXcutSpacing[2] = 0; }, "Invalid Spacing distance #2"},
        {"advanced spacing too short for its angle",
         [](GAFE_Input& r) { r.Advanced = 1; r.AdvXcutAngles[1] = 30; r.AdvXcutSpacing[1] = 40; }, "Invalid Spacing distance #1"},
        {"advanced angle 0", [](GAFE_Input& r) { r.Advanced = 1; r.AdvXcutAngles[1] = 0; }, "Invalid Angle #1"},
        {"advanced angle above 90", [](GAFE_Input& r) { r.Advanced = 1; r.AdvXcutAngles[2] = 90.5; }, "Invalid Angle #2"},
        {"advanced angle 15 with room for a pillar", [](GAFE_Input& r) { r.Advanced = 1; r.AdvXcutAngles[2] = 15; r.AdvXcutSpacing[2] = 100; }, ""},
        {"advanced slots beyond the entries unchecked",
         [](GAFE_Input& r) { r.Advanced = 1; r.AdvXcutSpacing[3] = -1; r.AdvXcutAngles[4] = 180; }, ""},
        {"per-pillar checks with any non-zero Advanced flag",
         [](GAFE_Input& r) { r.Advanced = 2; r.AdvXcutSpacing[1] = -1; r.AdvXcutAngles[1] = 0; }, "Invalid Spacing distance #1"},

        // First failure wins.
        {"height before depth", [](GAFE_Input& r) { r.EntryHeight = 0; r.DepthCover = 0; }, "Invalid entry height"},
        {"arch factor before panels", [](GAFE_Input& r) { r.ArchFactor = 2; r.SideGob1.Extent = -1; }, "Invalid Arch Percent"},
        {"all centre distances before any spacing",
         [](GAFE_Input& r) { r.Advanced = 1; r.AdvXcutSpacing[1] = 0; r.EntryCenters[2] = 0; }, "Invalid center-to-center distance #2"},
        {"all spacings before any angle",
         [](GAFE_Input& r) { r.Advanced = 1; r.AdvXcutAngles[1] = 0; r.AdvXcutSpacing[2] = 0; }, "Invalid Spacing distance #2"},
    };
    return cases;
}

// Each row gets its own record and its own harness, so the list of prompts the box has shown
// starts empty for every row.
TEST(GafeChecks, TableOfChecks) {
    for (const CheckCase& c : CheckCases()) {
        SCOPED_TRACE(c.name);
        // The base record has three entries on 80 and 100 ft centres, 20 ft wide, with 100 ft
        // crosscuts at 90 degrees. Every row with an empty message must leave it acceptable.
        GAFE_Input r = GateRoadEnglish();
        c.edit(r);
        // The harness is built after the edit because it binds the engine to a project that holds
        // the edited record.
        GafeHarness h(r);
        const bool ok = h.E().GAFE_SetInputs();
        // Acceptance and silence must go together: the function returns true exactly when the row
        // expects no message.
        EXPECT_EQ(ok, c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(h.box.shown.empty());
        } else {
            // An ASSERT inside the loop returns from the whole test, so a row that shows the wrong
            // number of prompts stops every row after it.
            ASSERT_EQ(h.box.shown.size(), 1u);  // the first failing check alone is shown
            EXPECT_EQ(h.box.shown[0].prompt, c.message);
            // Every check message is expected with the button value 0.
            EXPECT_EQ(h.box.shown[0].buttons, 0);
        }
    }
}

// A failed check reaches two places. It appears in the message box under the project's program
// title, and in the history as "Message: " followed by the prompt.
TEST(GafeChecks, MessageGoesToTheHistoryWithoutTitle) {
    GAFE_Input r = GateRoadEnglish();
    r.CoalStrength = 0;
    GafeHarness h(r);
    // The title is set before the checks run, so the box they open can carry it.
    h.messages.ProgramTitle = "KESP";
    EXPECT_FALSE(h.E().GAFE_SetInputs());
    EXPECT_NE(h.history.Text().find("Message: Invalid coal strength"), std::string::npos);
    ASSERT_EQ(h.box.shown.size(), 1u);
    EXPECT_EQ(h.box.shown[0].title, "KESP");
}

// The 180 ft of centres (80 + 100) is the panel width. The pillar widths are the centres less the
// 20 ft entry width, so 80 - 20 = 60 and 100 - 20 = 80.
TEST(GafeStaging, CopiesAndDerivesTheModelInputs) {
    GAFE_Input r = GateRoadEnglish();
    r.SideGob1 = {0, 90, 0, 0};      // a panel of width 0 still has its two entries of gob
    r.SideGob2 = {500, 33, 0, 0};
    r.ActiveGob = {250, 21};
    GafeHarness h(r);
    // The staged units come from this display option when the checks run (see StagedGradUnits
    // below). The option must therefore be set before GAFE_SetInputs is called.
    h.settings.options.OutputStrGradUnits = 0;
    ASSERT_TRUE(h.E().GAFE_SetInputs());
    const GAFE_Model& m = h.E().Model;
    const PillarModel& pm = h.E().Pillar;

    EXPECT_EQ(m.StagedGradUnits, 0);
    // The coal strength of 900 psi is staged times 144: 900 × 144 = 129600 per square foot.
    EXPECT_EQ(m.S1, 900.0 * 144);
    EXPECT_EQ(pm.Height, 7);
    EXPECT_EQ(pm.Depth, 900);
    EXPECT_EQ(m.EntryWidthM, 20);
    EXPECT_EQ(m.NumberEntriesM, 3);
    // Three entries give two rows of pillars.
    EXPECT_EQ(m.NumberRows, 2);
    EXPECT_EQ(m.PanelWidth, 180);
    EXPECT_EQ(m.RowEntryCenter[2], 100);
    EXPECT_EQ(m.RowPillarWidth[1], 60);
    EXPECT_EQ(m.RowPillarWidth[2], 80);
    // Slot 1 takes the active gob's extent unchanged. Slots 2 and 3 are the side panels, each
    // widened by two 20 ft entries.
    EXPECT_EQ(m.GobExtent[1], 250);
    EXPECT_EQ(m.GobExtent[2], 40);   // 0 + 2 x 20
    EXPECT_EQ(m.GobExtent[3], 540);  // 500 + 2 x 20
    // Slot 1 takes the active gob's angle and slot 3 the second panel's angle. Slot 2 is the first
    // panel, whose 90 degrees is staged differently (see the next line).
    EXPECT_EQ(m.AbutmentAngleRad[1], 21 * DegToRad);
    EXPECT_EQ(m.AbutmentAngleRad[2], 1.5690509975429008);  // 90 degrees computed as 89.9
    EXPECT_EQ(m.AbutmentAngleRad[3], 33 * DegToRad);
    EXPECT_EQ(m.LoadingCode, 1);  // whatever the loading condition
    EXPECT_EQ(m.FpaM, 1.0f);
    EXPECT_EQ(m.LeadingLeftRows, 0);
    EXPECT_EQ(m.TrailingLeftStart, 3);
    // All five slots get the uniform geometry even though only two pillars exist. Spacing is 100,
    // the angle is 90 degrees in radians, and the rib is 100 - 20 = 80.
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pm.PillarXcutSpacing[i], 100);
        EXPECT_EQ(pm.PillarXcutAngle[i], 90 * DegToRad);
        EXPECT_EQ(pm.PillarRibLength[i], 80);
    }
    EXPECT_EQ(pm.PillarXcutSpacing[6], 0);  // the GAFE engine stages five slots
}

// With Advanced set, slot i takes its own spacing 90 + i and angle 50 + i. The expected rib is the
// spacing less the 20 ft entry width whatever the angle: slot 4 gives 94 - 20 = 74 even at -7
// degrees.
TEST(GafeStaging, AdvancedGeometryFillsAllFiveSlots) {
    GAFE_Input r = GateRoadEnglish();
    r.Advanced = 1;
    for (int i = 1; i <= 5; ++i) {
        r.AdvXcutSpacing[i] = 90 + i;
        r.AdvXcutAngles[i] = 50 + i;
    }
    r.AdvXcutAngles[4] = -7;  // beyond the two pillars: staged, not checked
    GafeHarness h(r);
    ASSERT_TRUE(h.E().GAFE_SetInputs());
    const PillarModel& pm = h.E().Pillar;
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pm.PillarXcutSpacing[i], 90.0 + i);
        // The expected angle is taken from the record itself, so slot 4's unchecked -7 degrees
        // must be converted like any other value.
        EXPECT_EQ(pm.PillarXcutAngle[i], r.AdvXcutAngles[i] * DegToRad);
        EXPECT_EQ(pm.PillarRibLength[i], 70.0 + i);
    }
}

// Harness units 1 make this a metric run. The coal strength of 6.21 is staged as 6210, the panel
// width is 24 + 30 = 54 m, and the depth is copied as 250 m.
TEST(GafeStaging, MetricStrengthAndFailedCheckStillStages) {
    GAFE_Input r = GateRoadMetric();
    r.UnitWeight = 0;  // fails after everything is staged
    GafeHarness h(r, 1);
    EXPECT_FALSE(h.E().GAFE_SetInputs());
    // EXPECT_DOUBLE_EQ is used here because 6.21 × 1000 need not be exactly 6210 in binary.
    EXPECT_DOUBLE_EQ(h.E().Model.S1, 6210);
    EXPECT_EQ(h.E().Model.PanelWidth, 54);
    EXPECT_EQ(h.E().Pillar.Depth, 250);
}

}  // namespace
