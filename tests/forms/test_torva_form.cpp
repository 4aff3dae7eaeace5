// Moving values between the room-and-pillar form and the project records.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/torva_form.h"

using namespace kesp;

namespace {

// Builds a new project through FileNew with the given default units, 0 for English and 1 for
// metric as these tests use them. The tests rely on the defaults it stores, such as two entries
// and the strength and weight shown below.
Project NewProject(std::int16_t units) {
    Settings s;
    s.app.DefaultUnits = units;
    Project p;
    FileNew(p, s, true, true);
    return p;
}

// A project with a filled-in development geometry and retreat values.
Project FilledProject() {
    Project p = NewProject(0);
    TORVA_Input& r = p.proj.ProjTORVA;
    r.EntryHeight = 6.5;
    r.DepthCover = 800;
    r.EntryWidth = 20;
    r.XcutSpacing = 80;
    r.XcutAngle = 75;
    r.NumberEntries = 6;
    // Indices run from 1 to 5 because boxes are numbered from 1 and six entries leave five pillars
    // between them.
    for (int i = 1; i <= 5; ++i) {
        r.EntryCenters[i] = 60 + i;
        r.AdvXcutSpacing[i] = 90 + i;
        r.AdvXcutAngles[i] = 80 + i;
    }
    r.BreadthAMZ = 141;
    r.ArchFactor = 0.72f;
    r.LoadingCondition = 2;
    r.PillarRec = 1;
    r.ActiveGob = {300, 21};
    r.SideGob1 = {250, 21, 40, 5};
    r.LeftPillars.RowA = 1;
    r.LeftPillars.WidthA = 12.3f;
    r.LeftPillars.PillarLeft[1] = 1;
    p.proj.ProjPIMO1.Interburden = 55.5f;
    p.proj.ProjPIMO1.TULK = 42;
    // Saved is set and FileEmpty cleared so that a test can tell which calls change these flags.
    p.Saved = FlagSet;
    p.FileEmpty = FlagClear;
    return p;
}

TEST(TorvaFormTransfer, NewEnglishProjectShowsDefaultsAndFindsNoChange) {
    // TorvaInputsChanged reads the shown text back and compares it with the records. An untouched
    // English form must give back exactly the stored values.
    Project p = NewProject(0);
    const TorvaForm f = TorvaLoadFromProject(p);
    EXPECT_EQ(f.txtCoalStrength, "900.");
    EXPECT_EQ(f.txtUnitWeight, "162.");
    EXPECT_EQ(f.txtXcutAngle, "90");
    EXPECT_EQ(f.txtNumberEntries, "2");
    EXPECT_EQ(f.txtArchFactor, "1");
    EXPECT_EQ(f.txtAbutmentAngleActiveGob, "21");
    EXPECT_EQ(f.txtEntryHeight, "0");
    EXPECT_EQ(f.txtEntryCenters[1], "0");
    EXPECT_EQ(f.txtEntryCenters[2], "");  // beyond the stored number of entries: not loaded
    EXPECT_EQ(f.chkAMZ, 1);
    EXPECT_EQ(f.chkArch, 1);
    EXPECT_FALSE(TorvaInputsChanged(f, p));
}

TEST(TorvaFormTransfer, NewMetricProjectShowsRoundedDefaultsWhichCountAsChangeAndSave) {
    // The metric defaults are shown rounded to two decimals, so the text reads back as values
    // other than the stored ones and the form counts as changed. Saving stores the rounded figures
    // and clears Saved, after which form and records agree.
    Project p = NewProject(1);
    const std::uint8_t locked = p.UnitsLocked;
    const TorvaForm f = TorvaLoadFromProject(p);
    EXPECT_EQ(f.txtCoalStrength, "6.21");
    EXPECT_EQ(f.txtUnitWeight, "25.45");
    EXPECT_TRUE(TorvaInputsChanged(f, p));

    TorvaSaveToProject(f, p);
    EXPECT_DOUBLE_EQ(p.proj.ProjTORVA.CoalStrength, 6.21);
    EXPECT_DOUBLE_EQ(p.proj.ProjTORVA.UnitWeight, 25.45);
    EXPECT_EQ(p.Saved, FlagClear);
    EXPECT_EQ(p.FileEmpty, FlagClear);
    EXPECT_EQ(p.UnitsLocked, locked);  // left to the dialog's close
    EXPECT_FALSE(TorvaInputsChanged(f, p));
}

TEST(TorvaFormTransfer, LoadSaveRoundTripKeepsEveryField) {
    // The edited fields cover reals, the optAnal radio choice taken from LoadingCondition, a row
    // width, a pillar-left box and multiple-seam values. Saving the unedited form must give back
    // both records field for field.
    Project p = FilledProject();
    const Project before = p;
    const TorvaForm f = TorvaLoadFromProject(p);
    EXPECT_EQ(f.txtEntryHeight, "6.5");
    EXPECT_EQ(f.txtArchFactor, "0.72");
    EXPECT_EQ(f.txtWidthA, "12.3");
    EXPECT_EQ(f.txtInter, "55.5");
    EXPECT_EQ(f.optAnal, 2);
    EXPECT_EQ(f.chkPillarLeft[1], 1);
    // Values of 4-byte precision compare equal with the text they show.
    EXPECT_FALSE(TorvaInputsChanged(f, p));

    TorvaSaveToProject(f, p);
    EXPECT_EQ(p.proj.ProjTORVA, before.proj.ProjTORVA);
    EXPECT_EQ(p.proj.ProjPIMO1, before.proj.ProjPIMO1);
}

// One edit of a form loaded from FilledProject, and whether TorvaInputsChanged must then report a
// change.
struct ChangeCase {
    const char* name;
    void (*edit)(TorvaForm&);
    bool changed;
};

class TorvaChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TorvaChangeTest, ComparesAtStoredPrecision) {
    Project p = FilledProject();
    TorvaForm f = TorvaLoadFromProject(p);
    GetParam().edit(f);
    EXPECT_EQ(TorvaInputsChanged(f, p), GetParam().changed);
}

// Text that reads as the same value counts as no change, whether it is 800.00 or 800 followed by
// letters. Entries of 6.5 count as a change because the value read is compared, not an integer
// made from it. Box 6 lies beyond the five pillars and is not compared. Multiple-seam boxes count
// only while chkMultiple is ticked, and chkEqualCenters is stored in no record.
INSTANTIATE_TEST_SUITE_P(
    Fields, TorvaChangeTest,
    ::testing::Values(ChangeCase{"depth", [](TorvaForm& f) { f.txtDepthCover = "801"; }, true},
                      ChangeCase{"depthSameValueOtherText", [](TorvaForm& f) { f.txtDepthCover = "800.00"; }, false},
                      ChangeCase{"depthTrailingLetters", [](TorvaForm& f) { f.txtDepthCover = "800ft"; }, false},
                      ChangeCase{"archAtSinglePrecision", [](TorvaForm& f) { f.txtArchFactor = "0.7200000001"; },
                                 false},
                      ChangeCase{"arch", [](TorvaForm& f) { f.txtArchFactor = "0.73"; }, true},
                      ChangeCase{"entriesHalfIsNotTheInteger", [](TorvaForm& f) { f.txtNumberEntries = "6.5"; }, true},
                      ChangeCase{"entryCentre5", [](TorvaForm& f) { f.txtEntryCenters[5] = "70"; }, true},
                      ChangeCase{"hiddenSixthCentre", [](TorvaForm& f) { f.txtEntryCenters[6] = "70"; }, false},
                      ChangeCase{"advancedAngle", [](TorvaForm& f) { f.txtAdvXcutAngles[3] = "60"; }, true},
                      ChangeCase{"loadingCondition", [](TorvaForm& f) { f.optAnal = 3; }, true},
                      ChangeCase{"secondBarrierSlabCut", [](TorvaForm& f) { f.txtSlabcutSecondGob = "2"; }, true},
                      ChangeCase{"rowWidth", [](TorvaForm& f) { f.txtWidthA = "12.4"; }, true},
                      ChangeCase{"pillarLeft", [](TorvaForm& f) { f.chkPillarLeft[5] = 1; }, true},
                      ChangeCase{"multiSeamFieldWhileUnticked", [](TorvaForm& f) { f.txtInter = "60"; }, false},
                      ChangeCase{"multiSeamFieldWhileTicked",
                                 [](TorvaForm& f) {
                                     f.txtInter = "60";
                                     f.chkMultiple = 1;
                                 },
                                 true},
                      ChangeCase{"equalBoxesBelongToNoRecord", [](TorvaForm& f) { f.chkEqualCenters = 1; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Save reads the leading number of each box: blank gives 0, 12abc gives 12, and 1,5 gives 1
// because the comma ends the number. Four entries leave three pillars, so only centres 1 to 3 are
// written. An integer field takes its value rounded half to even.
TEST(TorvaFormTransfer, SaveReadsLeadingNumbersAndStoresOnlyShownPillars) {
    Project p = FilledProject();
    TorvaForm f = TorvaLoadFromProject(p);
    f.txtEntryHeight = "";
    f.txtDepthCover = "12abc";
    f.txtEntryWidth = "1,5";
    f.txtNumberEntries = "4";
    f.txtEntryCenters[1] = "70";
    f.txtEntryCenters[4] = "99";  // hidden once four entries are chosen
    f.txtRegion = "2.5";
    TorvaSaveToProject(f, p);
    const TORVA_Input& r = p.proj.ProjTORVA;
    EXPECT_EQ(r.EntryHeight, 0);
    EXPECT_EQ(r.DepthCover, 12);
    EXPECT_EQ(r.EntryWidth, 1);
    EXPECT_EQ(r.NumberEntries, 4);
    EXPECT_EQ(r.EntryCenters[1], 70);
    EXPECT_EQ(r.EntryCenters[4], 64);  // pillars 4 and 5 keep their stored values
    EXPECT_EQ(r.EntryCenters[5], 65);
    EXPECT_EQ(p.proj.ProjPIMO1.TULKRegion, 2);  // half to even
}

// With chkAdvanced clear, the uniform spacing and angle go into each of the five per-pillar
// working slots. With it ticked, each slot takes its own advanced value, and slot 6, beyond the
// pillars, stays 0. Only TorvaCopyPIMOToWorking fills the multiple-seam working record.
TEST(TorvaFormTransfer, CopyToWorkingFillsPerPillarCrosscuts) {
    Project p = FilledProject();
    TorvaForm f = TorvaLoadFromProject(p);
    TorvaCopyToWorking(f, p);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FLOAT_EQ(p.work.TORVA_WorkXcutSpacing[i], 80) << i;
        EXPECT_FLOAT_EQ(p.work.TORVA_WorkXcutAngle[i], 75) << i;
    }
    EXPECT_EQ(p.work.WorkTORVA.LoadingCondition, 2);
    EXPECT_EQ(p.work.WorkTORVA.DepthCover, 800);
    EXPECT_EQ(p.work.WorkPIMO1, PIMO_Input{});  // the multiple-seam copy is separate

    f.chkAdvanced = 1;
    TorvaCopyToWorking(f, p);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FLOAT_EQ(p.work.TORVA_WorkXcutSpacing[i], 90 + i) << i;
        EXPECT_FLOAT_EQ(p.work.TORVA_WorkXcutAngle[i], 80 + i) << i;
    }
    EXPECT_EQ(p.work.TORVA_WorkXcutSpacing[6], 0);
    EXPECT_EQ(p.Saved, FlagSet);  // the working copy never marks the project

    TorvaCopyPIMOToWorking(f, p);
    EXPECT_FLOAT_EQ(p.work.WorkPIMO1.Interburden, 55.5f);
    EXPECT_FLOAT_EQ(p.work.WorkPIMO1.TULK, 42);
}

TEST(TorvaFormTransfer, StoredValuesOutOfRangeAreBroughtIntoRange) {
    // Stored values out of range are reported before the load and clamped by it. Forty entries
    // become 11, loading condition 7 becomes 3, and a negative vertical choice becomes 0.
    Project p = NewProject(0);
    p.proj.ProjTORVA.NumberEntries = 40;
    p.proj.ProjTORVA.LoadingCondition = 7;
    p.proj.ProjPIMO1.Vertical = -1;
    EXPECT_TRUE(TorvaStoredValuesOutOfRange(p));
    const TorvaForm f = TorvaLoadFromProject(p);
    EXPECT_EQ(f.txtNumberEntries, "11");
    EXPECT_EQ(f.optAnal, 3);
    EXPECT_EQ(f.optVertical, 0);
    EXPECT_EQ(FormEntries(f), 11);
    EXPECT_FALSE(TorvaStoredValuesOutOfRange(NewProject(0)));
}

TEST(TorvaFormTransfer, UnitLabelsFollowTheProjectUnits) {
    auto caption = [](std::int16_t units, const std::string& label) {
        for (const auto& [name, text] : TorvaUnitLabelCaptions(units))
            if (name == label) return text;
        return std::string("<none>");
    };
    EXPECT_EQ(caption(0, "Label1"), "Entry height (ft)");
    EXPECT_EQ(caption(1, "Label1"), "Entry height (m)");
    EXPECT_EQ(caption(0, "Label7"), "In situ coal strength (psi)");
    EXPECT_EQ(caption(1, "Label7"), "In situ coal strength (MPa)");
    EXPECT_EQ(caption(1, "Label8"), "Overburden unit weight (kN/m3)");
    EXPECT_EQ(caption(0, "label9"), "Breadth of AMZ (ft)");
    EXPECT_EQ(caption(1, "lblwidRowB"), "Rib-to-Rib Width of row B (m)");
    EXPECT_EQ(caption(0, "Label6"), "<none>");  // keeps its design caption
}

}  // namespace
