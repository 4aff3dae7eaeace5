// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "torva_fixture.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// One row of the check table: a change applied to a fresh copy of the base record, and the single
// prompt that change must produce.
struct CheckCase {
    const char* name;
    // A captureless lambda that edits only the fields its row is about, so every row starts from
    // the same base record and rows cannot affect each other.
    std::function<void(TORVA_Input&)> edit;
    // Otherwise the exact prompt text, which is compared character for character with what the box
    // shows.
    std::string message;  // empty: the checks pass
};

// The table is built once on the first call and handed out by reference, so the vector of
// std::function objects is not rebuilt or copied.
const std::vector<CheckCase>& CheckCases() {
    // Rows are grouped by field, and their order here does not affect results because each row
    // edits its own copy. The order of checks inside TORVA_SetInputs is pinned only by the rows
    // that set two faults at once. Angle rows show the limit: 20 ft entries at 30 degrees take 20
    // / sin 30 = 40 ft of the spacing, so a spacing of 40 leaves no pillar and fails, while 40.5
    // leaves 0.5 ft and passes. With 45-degree advanced geometry, 20 / sin 45 is about 28.28, so a
    // spacing of 28 fails.
    static const std::vector<CheckCase> cases = {
        {"valid record", [](TORVA_Input&) {}, ""},
        // Order and messages of the field checks.
        {"entry height 0", [](TORVA_Input& r) { r.EntryHeight = 0; }, "Invalid entry height"},
        {"depth negative", [](TORVA_Input& r) { r.DepthCover = -1; }, "Invalid depth of cover"},
        {"angle 29.9", [](TORVA_Input& r) { r.XcutAngle = 29.9; }, "Crosscut Angle(s) should be between 30 and 90 degrees"},
        {"angle 90.1", [](TORVA_Input& r) { r.XcutAngle = 90.1; }, "Crosscut Angle(s) should be between 30 and 90 degrees"},
        {"angle exactly 30", [](TORVA_Input& r) { r.XcutAngle = 30; }, ""},
        {"angle exactly 90", [](TORVA_Input& r) { r.XcutAngle = 90; }, ""},
        {"angle not checked with advanced geometry", [](TORVA_Input& r) { r.XcutAngle = 10; r.XcutSpacing = -5; r.Advanced = 1; }, ""},
        {"entry width 0", [](TORVA_Input& r) { r.EntryWidth = 0; }, "Invalid entry width"},
        {"crosscut spacing 0", [](TORVA_Input& r) { r.XcutSpacing = 0; }, "Invalid crosscut spacing"},
        // 20 ft entries at 30 degrees need more than 40 ft between crosscuts for a pillar to remain.
        {"crosscut spacing too short for its angle", [](TORVA_Input& r) { r.XcutAngle = 30; r.XcutSpacing = 40; }, "Invalid crosscut spacing"},
        {"crosscut spacing just long enough", [](TORVA_Input& r) { r.XcutAngle = 30; r.XcutSpacing = 40.5; }, ""},
        {"coal strength 0", [](TORVA_Input& r) { r.CoalStrength = 0; }, "Invalid coal strength"},
        {"breadth 0", [](TORVA_Input& r) { r.BreadthAMZ = 0; }, "Invalid breadth of the pillar system"},
        {"unit weight 0", [](TORVA_Input& r) { r.UnitWeight = 0; }, "Invalid unit weight"},
        {"arch factor 0", [](TORVA_Input& r) { r.ArchFactor = 0; }, "Invalid Arch Factor (0-1)"},
        {"arch factor negative", [](TORVA_Input& r) { r.ArchFactor = -0.1f; }, "Invalid Arch Factor (0-1)"},
        {"arch factor above 1", [](TORVA_Input& r) { r.ArchFactor = 1.01f; }, "Invalid Arch Factor (0-1)"},
        {"arch factor exactly 1", [](TORVA_Input& r) { r.ArchFactor = 1; }, ""},
        {"arch factor small", [](TORVA_Input& r) { r.ArchFactor = 0.01f; }, ""},
        // Side rows count from the loading condition that brings in their gob.
        {"row A flagged without width", [](TORVA_Input& r) { r.LoadingCondition = 2; r.LeftPillars.RowA = 1; }, "Invalid Pillar Width for Row A"},
        {"row A without width, first gob not loaded", [](TORVA_Input& r) { r.LoadingCondition = 1; r.LeftPillars.RowA = 1; }, ""},
        {"row A width unchecked when not flagged", [](TORVA_Input& r) { r.LoadingCondition = 2; r.LeftPillars.WidthA = -3; }, ""},
        {"row B flagged without width", [](TORVA_Input& r) { r.LoadingCondition = 3; r.LeftPillars.RowB = 1; r.LeftPillars.WidthB = 0; }, "Invalid Pillar Width for Row B"},
        {"row B without width, second gob not loaded", [](TORVA_Input& r) { r.LoadingCondition = 2; r.LeftPillars.RowB = 1; }, ""},
        // Slab cuts and pillars left in the panel need an active gob over the panel.
        {"slab cut in first barrier with first row left",
         [](TORVA_Input& r) { r.LoadingCondition = 2; r.ActiveGob.Extent = 300; r.LeftPillars.PillarLeft[1] = 1; r.SideGob1 = {500, 45, 100, 10}; },
         "Cannot take slab cut from first side barrier when pillars are left"},
        {"first row left, slab cut, no active gob extent",
         [](TORVA_Input& r) { r.LoadingCondition = 2; r.LeftPillars.PillarLeft[1] = 1; r.SideGob1 = {500, 45, 100, 10}; }, ""},
        {"first row left, slab cut, first gob not loaded",
         [](TORVA_Input& r) { r.LoadingCondition = 1; r.ActiveGob.Extent = 300; r.LeftPillars.PillarLeft[1] = 1; r.SideGob1 = {500, 45, 100, 10}; }, ""},
        {"slab cut in second barrier with last row left",
         [](TORVA_Input& r) { r.LoadingCondition = 3; r.ActiveGob.Extent = 300; r.LeftPillars.PillarLeft[3] = 1; r.SideGob2 = {500, 45, 100, 10}; },
         "Cannot take slab cut from second side barrier when pillars are left"},
        {"last row left, slab cut, second gob not loaded",
         [](TORVA_Input& r) { r.LoadingCondition = 2; r.ActiveGob.Extent = 300; r.LeftPillars.PillarLeft[3] = 1; r.SideGob2 = {500, 45, 100, 10}; }, ""},
        {"active extent negative", [](TORVA_Input& r) { r.LoadingCondition = 1; r.ActiveGob.Extent = -1; }, "Invalid extent of active gob"},
        {"active gob unchecked while development only", [](TORVA_Input& r) { r.ActiveGob = {-1, 120}; }, ""},
        {"active angle above 90", [](TORVA_Input& r) { r.LoadingCondition = 1; r.ActiveGob.AbutmentAngle = 90.5; }, "Invalid abutment angle of active gob"},
        {"active angle exactly 90", [](TORVA_Input& r) { r.LoadingCondition = 1; r.ActiveGob.AbutmentAngle = 90; }, ""},
        {"active angle negative", [](TORVA_Input& r) { r.LoadingCondition = 1; r.ActiveGob.AbutmentAngle = -1; }, "Invalid abutment angle of active gob"},
        {"active angle 0 while development only", [](TORVA_Input& r) { r.ActiveGob.AbutmentAngle = 0; }, ""},
        {"active angle 0 on a loaded active gob", [](TORVA_Input& r) { r.LoadingCondition = 1; r.ActiveGob.AbutmentAngle = 0; }, "Invalid abutment angle of active gob"},
        // First side gob: nothing of it is checked while it is not loaded.
        {"first gob negatives, not loaded", [](TORVA_Input& r) { r.LoadingCondition = 1; r.SideGob1 = {-5, -5, -5, -6}; }, ""},
        {"first gob extent negative", [](TORVA_Input& r) { r.LoadingCondition = 2; r.SideGob1.Extent = -1; }, "Invalid extent of first gob"},
        {"first gob angle above 90, not loaded", [](TORVA_Input& r) { r.LoadingCondition = 1; r.SideGob1.AbutmentAngle = 91; }, ""},
        {"first gob angle above 90", [](TORVA_Input& r) { r.LoadingCondition = 2; r.SideGob1.AbutmentAngle = 91; }, "Invalid abutment angle of first gob"},
        {"first gob angle negative", [](TORVA_Input& r) { r.LoadingCondition = 2; r.SideGob1.AbutmentAngle = -1; }, "Invalid abutment angle of first gob"},
        {"first gob angle 0 when loaded", [](TORVA_Input& r) { r.LoadingCondition = 2; r.SideGob1.AbutmentAngle = 0; }, "Invalid abutment angle of first gob"},
        {"first barrier negative", [](TORVA_Input& r) { r.LoadingCondition = 2; r.SideGob1.BarrierWidth = -1; r.SideGob1.SlabCut = -2; }, "Invalid extent of barrier of first gob"},
        {"first slab cut above barrier, not loaded", [](TORVA_Input& r) { r.ActiveGob.Extent = 300; r.SideGob1.BarrierWidth = 50; r.SideGob1.SlabCut = 50.5; }, ""},
        {"first slab cut above barrier, no active gob extent", [](TORVA_Input& r) { r.LoadingCondition = 2; r.SideGob1 = {500, 45, 40, 99}; }, ""},
        {"first slab cut above barrier", [](TORVA_Input& r) { r.LoadingCondition = 2; r.ActiveGob.Extent = 300; r.SideGob1 = {500, 45, 50, 50.5}; }, "Invalid extent of slab cut in barrier of first gob"},
        {"first slab cut equal to barrier", [](TORVA_Input& r) { r.LoadingCondition = 2; r.ActiveGob.Extent = 300; r.SideGob1 = {500, 45, 50, 50}; }, ""},
        {"first slab cut negative", [](TORVA_Input& r) { r.LoadingCondition = 2; r.ActiveGob.Extent = 300; r.SideGob1 = {500, 45, 50, -1}; }, "Invalid extent of slab cut in barrier of first gob"},
        // Second side gob: loaded only by loading condition 3.
        {"second gob negatives, not loaded", [](TORVA_Input& r) { r.LoadingCondition = 2; r.SideGob2 = {-5, -5, -5, -6}; }, ""},
        {"second gob extent negative", [](TORVA_Input& r) { r.LoadingCondition = 3; r.SideGob2.Extent = -1; }, "Invalid extent of second gob"},
        {"second gob angle above 90, not loaded", [](TORVA_Input& r) { r.LoadingCondition = 2; r.SideGob2.AbutmentAngle = 95; }, ""},
        {"second gob angle above 90", [](TORVA_Input& r) { r.LoadingCondition = 3; r.SideGob2.AbutmentAngle = 95; }, "Invalid abutment angle of second gob"},
        {"second gob angle exactly 90", [](TORVA_Input& r) { r.LoadingCondition = 3; r.SideGob2.AbutmentAngle = 90; }, ""},
        {"second gob angle 0 when loaded", [](TORVA_Input& r) { r.LoadingCondition = 3; r.SideGob2.AbutmentAngle = 0; }, "Invalid abutment angle of second gob"},
        {"second barrier negative", [](TORVA_Input& r) { r.LoadingCondition = 3; r.SideGob2.BarrierWidth = -1; r.SideGob2.SlabCut = -1; }, "Invalid extent of barrier of second gob"},
        {"second slab cut above barrier, not loaded", [](TORVA_Input& r) { r.LoadingCondition = 2; r.ActiveGob.Extent = 300; r.SideGob2.SlabCut = 1; }, ""},
        {"second slab cut above barrier", [](TORVA_Input& r) { r.LoadingCondition = 3; r.ActiveGob.Extent = 300; r.SideGob2.SlabCut = 1; }, "Invalid extent of slab cut in barrier of second gob"},
        {"second slab cut equal to barrier", [](TORVA_Input& r) { r.LoadingCondition = 3; r.ActiveGob.Extent = 300; r.SideGob2 = {500, 45, 60, 60}; }, ""},
        // Per-pillar checks name the pillar.
        {"second centre distance 0", [](TORVA_Input& r) { r.EntryCenters[2] = 0; }, "Invalid center-to-center distance #2"},
        {"third centre no wider than the entry", [](TORVA_Input& r) { r.EntryCenters[3] = 20; }, "Invalid center-to-center distance #3"},
        {"centres beyond the last row unchecked", [](TORVA_Input& r) { r.EntryCenters[4] = -1; }, ""},
        {"advanced spacing of pillar 1", [](TORVA_Input& r) { r.Advanced = 1; r.AdvXcutSpacing[1] = 0; }, "Invalid Spacing distance #1"},
        {"advanced spacing too short for its angle", [](TORVA_Input& r) { r.Advanced = 1; r.AdvXcutAngles[3] = 45; r.AdvXcutSpacing[3] = 28; }, "Invalid Spacing distance #3"},
        {"advanced angle 0", [](TORVA_Input& r) { r.Advanced = 1; r.AdvXcutAngles[2] = 0; }, "Invalid Angle #2"},
        {"advanced angle above 90", [](TORVA_Input& r) { r.Advanced = 1; r.AdvXcutAngles[3] = 90.5; }, "Invalid Angle #3"},
        {"advanced angle exactly 90 and small", [](TORVA_Input& r) { r.Advanced = 1; r.AdvXcutAngles[1] = 90; r.AdvXcutAngles[2] = 60; }, ""},
        {"advanced slots beyond the last row unchecked", [](TORVA_Input& r) { r.Advanced = 1; r.AdvXcutSpacing[5] = 0; r.AdvXcutAngles[6] = 0; }, ""},
        {"spacing checked before angles", [](TORVA_Input& r) { r.Advanced = 1; r.AdvXcutAngles[1] = 0; r.AdvXcutSpacing[3] = 0; }, "Invalid Spacing distance #3"},
        {"per-row checks only when advanced", [](TORVA_Input& r) { r.AdvXcutSpacing[1] = 0; r.AdvXcutAngles[1] = 0; }, ""},
        // The first failure wins.
        {"height before depth", [](TORVA_Input& r) { r.EntryHeight = 0; r.DepthCover = 0; }, "Invalid entry height"},
        {"arch factor before row widths", [](TORVA_Input& r) { r.ArchFactor = 2; r.LoadingCondition = 2; r.LeftPillars.RowA = 1; }, "Invalid Arch Factor (0-1)"},
        {"field checks before pillar checks", [](TORVA_Input& r) { r.LoadingCondition = 3; r.EntryCenters[1] = 0; r.SideGob2.AbutmentAngle = 100; }, "Invalid abutment angle of second gob"},
        // A retreat that extracts nothing is refused last.
        {"every pillar left on retreat",
         [](TORVA_Input& r) { r.LoadingCondition = 1; r.ActiveGob.Extent = 300; for (int i = 1; i <= 3; ++i) r.LeftPillars.PillarLeft[i] = 1; },
         "No pillars are extracted on retreat"},
        {"every pillar left, but no active gob over the panel",
         [](TORVA_Input& r) { r.LoadingCondition = 3; for (int i = 1; i <= 3; ++i) r.LeftPillars.PillarLeft[i] = 1; }, ""},
        {"every pillar left while development only",
         [](TORVA_Input& r) { r.ActiveGob.Extent = 300; for (int i = 1; i <= 3; ++i) r.LeftPillars.PillarLeft[i] = 1; }, ""},
        {"two of three pillars left", [](TORVA_Input& r) { r.LoadingCondition = 1; r.ActiveGob.Extent = 300; r.LeftPillars.PillarLeft[1] = r.LeftPillars.PillarLeft[2] = 1; }, ""},
        {"pillar checks before the retreat check",
         [](TORVA_Input& r) { r.LoadingCondition = 1; r.ActiveGob.Extent = 300; r.EntryCenters[2] = 0; for (int i = 1; i <= 3; ++i) r.LeftPillars.PillarLeft[i] = 1; },
         "Invalid center-to-center distance #2"},
        // Records that cannot be staged at all.
        {"one entry", [](TORVA_Input& r) { r.NumberEntries = 1; }, "Invalid number of entries"},
        {"twelve entries", [](TORVA_Input& r) { r.NumberEntries = 12; }, "Invalid number of entries"},
        {"eleven entries", [](TORVA_Input& r) { r.NumberEntries = 11; }, ""},
        {"loading condition 4", [](TORVA_Input& r) { r.LoadingCondition = 4; }, "Invalid loading condition"},
    };
    return cases;
}

// Runs every row against a new Harness, so no row sees boxes or history left by an earlier one.
TEST(TorvaChecks, TableOfCases) {
    for (const auto& c : CheckCases()) {
        SCOPED_TRACE(c.name);
        // The "valid record" row, which expects no message, shows that the unedited base record
        // passes every check.
        TORVA_Input r = BaseEnglishRecord();
        c.edit(r);
        // The Harness is built after the edit, so the engine is given the edited record.
        Harness h(r);
        // The boolean result must agree with the table: true exactly when no prompt is expected.
        const bool ok = h.E().TORVA_SetInputs();
        EXPECT_EQ(ok, c.message.empty());
        if (c.message.empty()) {
            // A passing record must show no box at all, not even an informational one.
            EXPECT_TRUE(h.box.shown.empty());
        } else {
            // Exactly one box: checking stops at the first failure, which the "first failure wins"
            // rows rely on. ASSERT also keeps shown[0] from being read when the vector is empty.
            ASSERT_EQ(h.box.shown.size(), 1u);
            EXPECT_EQ(h.box.shown[0].prompt, c.message);
            // Check failures use only the OK button, with no choice to continue.
            EXPECT_EQ(h.box.shown[0].buttons, mb::OKOnly);
            // The prompt goes to the history log with the default prefix.
            EXPECT_NE(h.history.Text().find("Message: " + c.message), std::string::npos);
        }
    }
}

// A failed check still leaves the model staged from the record, so values derived from the inputs
// can be read after TORVA_SetInputs returns false.
TEST(TorvaChecks, FailedCheckStillStagesTheModel) {
    TORVA_Input r = BaseEnglishRecord();
    // A zero unit weight fails with "Invalid unit weight", which makes the call return false.
    r.UnitWeight = 0;
    r.LoadingCondition = 2;
    // Extent 300 at a 90-degree abutment angle, so the staged angle shows the clamping below.
    r.ActiveGob = {300, 90};
    r.LeftPillars.PillarLeft[3] = 1;
    Harness h(r);
    EXPECT_FALSE(h.E().TORVA_SetInputs());
    const auto& m = h.E().Model;
    // Three rows of pillars are staged from the base record's entries.
    EXPECT_EQ(m.NumberRows, 3);
    EXPECT_EQ(m.PanelWidth, 240);
    EXPECT_EQ(m.LoadingCode, 3);
    // The English coal strength in psi times 144 gives psf: 900 x 144 = 129600, the same value
    // InSituStrength(900, 0) returns.
    EXPECT_EQ(m.S1, 900.0 * 144);
    // 90 degrees is staged as AbutmentAngleToRad(90) gives it, just under pi / 2, so tan of the
    // angle stays finite.
    EXPECT_EQ(m.AbutmentAngleRad[1], 1.5690509975429008);
    // The trailing left pillars begin at row 3, the row flagged as left above.
    EXPECT_EQ(m.TrailingLeftStart, 3);
    EXPECT_EQ(h.E().Pillar.Depth, 500);
}

}  // namespace

namespace {

// What the results are made of: the factors, the loads and capacities of both phases.
struct Results {
    // The stability factors of the two phases, read from TORVA_StabilityFactors.
    Arr1<double, 2> factors;
    // The total load of each phase and stage, as the model holds it after solving.
    PhaseStageTable total;
    Arr1<double, 2> capacity;
    Arr1<double, 2> extraction;
    // The retreat area is included so that a change to the extracted area also shows up as a
    // difference.
    double retreatArea;
    // The defaulted comparison checks every member for exact equality, so a difference of one unit
    // in the last place fails the test. It requires the member types to support ==.
    bool operator==(const Results&) const = default;
};

// Solves a record in its own Harness and returns the results by value, so nothing that refers into
// the Harness outlives it.
Results Solve(const TORVA_Input& r) {
    Harness h(r);
    // The record must solve. A record that fails its checks makes the test fail here, rather than
    // letting two failed solves compare equal.
    EXPECT_TRUE(h.SolveSingle());
    const auto& m = h.E().Model;
    return {h.E().TORVA_StabilityFactors, m.TotalLoad, m.PhaseCapacity, m.ExtractionRatio, m.RetreatArea};
}

// A pair of edits: setUp chooses which gobs load the system, and junk writes into fields that this
// choice leaves unused.
struct HiddenCase {
    const char* name;
    // Captureless lambdas convert to these plain function pointers.
    void (*setUp)(TORVA_Input&);  // the switches of the run
    void (*junk)(TORVA_Input&);   // values of inputs that do not load the system
};

// Whatever the boxes the dialog hides hold, the results are those of the same record without them.
TEST(TorvaChecks, InputsThatDoNotLoadTheSystemChangeNoResult) {
    // Each junk edit uses values that the check table shows are skipped in that loading condition.
    // If those fields were read, the checks would refuse the record or the results would change.
    const HiddenCase cases[] = {
        {"one active section",
         [](TORVA_Input& r) { r.LoadingCondition = 1; r.ActiveGob.Extent = 300; },
         [](TORVA_Input& r) {
             // Under loading condition 1 only the active gob loads the system. Rows A and B are
             // checked only from conditions 2 and 3, so these flags and the negative width are
             // never looked at.
             r.LeftPillars.RowA = r.LeftPillars.RowB = 1;
             r.LeftPillars.WidthA = -3;
             // Negative extents, angles outside 0 to 90 and slab cuts wider than the barrier would
             // fail their checks if either side gob were loaded.
             r.SideGob1 = {-5, 95, 40, 99};
             r.SideGob2 = {-5, -1, -5, 99};
         }},
        {"one side gob, no active gob over the panel",
         [](TORVA_Input& r) { r.LoadingCondition = 2; r.SideGob1 = {400, 30, 40, 0}; },
         [](TORVA_Input& r) {
             // A slab cut of 99 is wider than the 40 ft barrier, but with no active gob extent the
             // slab cut is not checked.
             r.SideGob1.SlabCut = 99;
             // Row B is checked only under condition 3.
             r.LeftPillars.RowB = 1;
             // Leaving every pillar is refused only when an active gob extent lies over the panel,
             // and this case has none.
             for (int i = 1; i <= 3; ++i) r.LeftPillars.PillarLeft[i] = 1;
         }},
        {"one side gob, second gob's slab cut and row",
         [](TORVA_Input& r) { r.LoadingCondition = 2; r.ActiveGob.Extent = 300; r.SideGob1 = {400, 30, 40, 10}; },
         [](TORVA_Input& r) {
             // The second side gob is loaded only under condition 3, so under condition 2 its
             // negative extent and zero angle are ignored.
             r.SideGob2 = {-1, 0, 20, 35};
             r.LeftPillars.RowB = 1;
             // A width for row B plays no part while row B's gob is not loaded.
             r.LeftPillars.WidthB = 50;
         }},
        {"development load",
         [](TORVA_Input&) {},
         [](TORVA_Input& r) {
             // Under the base record's development-only loading the active gob is not checked, so
             // a negative extent and a zero angle pass.
             r.ActiveGob = {-20, 0};
             r.LeftPillars.RowA = 1;
             r.SideGob1 = {-5, 95, 40, 99};
             // With no loaded active gob, the check that refuses a retreat extracting nothing is
             // not reached.
             for (int i = 1; i <= 3; ++i) r.LeftPillars.PillarLeft[i] = 1;
         }},
    };
    // Each case solves a clean record and its junk twin, and the two must give identical results.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TORVA_Input clean = BaseEnglishRecord();
        c.setUp(clean);
        // The junk record starts as a copy of the clean one after setUp, so the two differ only in
        // what junk writes.
        TORVA_Input junk = clean;
        c.junk(junk);
        // If the junk edit happened to leave the record unchanged, equal results would prove
        // nothing, so the case stops here.
        ASSERT_NE(junk, clean);
        // Both solves run in separate Harnesses, so neither can pick up state from the other.
        EXPECT_EQ(Solve(junk), Solve(clean));
    }
}

}  // namespace
