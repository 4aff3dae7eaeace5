// Moving values between the gate-entry form and the project records, and the rules of the
// Longwall Retreat tab.
#include <gtest/gtest.h>

#include <functional>

#include "core/records.h"
#include "core/settings.h"
#include "forms/gafe_form.h"
#include "forms/gafe_geometry.h"
#include "forms/gafe_retreat.h"

using namespace kesp;

namespace {

// A gate road of five entries with two panels, its roof rating and a multiple-seam record.
Project FilledProject() {
    Settings s;
    Project p;
    // Fields not set below keep the defaults of a new project.
    FileNew(p, s, true, true);
    GAFE_Input& r = p.proj.ProjGAFE;
    r.EntryHeight = 7.5;
    r.DepthCover = 900;
    r.EntryWidth = 20;
    r.XcutSpacing = 100;
    r.XcutAngle = 80;
    r.NumberEntries = 5;
    // Five entries have four gaps, so slots 1 to 4 are filled: centres 81–84, spacings 101–104,
    // angles 71–74.
    for (int i = 1; i <= 4; ++i) {
        r.EntryCenters[i] = 80 + i;
        r.AdvXcutSpacing[i] = 100 + i;
        r.AdvXcutAngles[i] = 70 + i;
    }
    r.CoalStrength = 900;
    r.UnitWeight = 162;
    r.BreadthAMZ = 150;
    r.ArchFactor = 0.72f;
    r.AutoArch = 0;
    r.LoadingCondition = 3;
    r.RoofTULK = 45;
    r.SuggestedSF = 1.28f;
    // The gob records are brace-filled. Later checks read the first field as the extent and the
    // second as the abutment angle.
    r.ActiveGob = {0, 23};
    r.SideGob1 = {1000, 21, 0, 0};
    r.SideGob2 = {800, 19, 0, 0};
    PIMO_Input& m = p.proj.ProjPIMO2;
    m.PrevMining = 1;
    m.Vertical = 1;
    m.Interburden = 55.5f;
    m.SeamThickness = 6;
    m.GobWidth = 400;
    m.RemnantWidth = 60;
    m.GobWidth1 = 300;
    m.GobWidth2 = 350;
    m.TULK = 45;
    m.TULKRegion = 2;
    m.TULKOption = 1;
    // Starting as saved lets a later save show that it cleared the flag.
    p.Saved = FlagSet;
    p.FileEmpty = FlagClear;
    return p;
}

TEST(GafeFormLoad, FillsEveryControlAndShowsTheMultipleSeamRatingInBothBoxes) {
    Project p = FilledProject();
    // The gate-road rating (50) differs from the multiple-seam rating (45). Loading shows 45 in
    // both rating boxes, so the change test sees a difference.
    p.proj.ProjGAFE.RoofTULK = 50;  // differs from the multiple-seam rating
    p.proj.ProjPIMO2.TULKManual = 1;
    const GafeForm f = GafeLoadFromProject(p);
    EXPECT_EQ(f.txtEntryHeight, "7.5");
    EXPECT_EQ(f.txtNumberEntries, "5");
    EXPECT_EQ(f.txtEntryCenters[4], "84");
    EXPECT_EQ(f.txtEntryCenters[5], "") << "pillars past the stored entries stay empty";
    EXPECT_EQ(f.txtCoalStrength, "900.");
    EXPECT_EQ(f.txtArchFactor, "0.72");
    EXPECT_EQ(f.chkArch, 0);
    EXPECT_EQ(f.txtTULK1, "45");
    EXPECT_EQ(f.txtTULK2, "45");
    EXPECT_EQ(f.txtSF, "1.28");
    EXPECT_EQ(f.txtExtentSecondGob, "800");
    EXPECT_EQ(f.txtAbutmentAngleSecondGob, "19");
    EXPECT_EQ(f.chkTULKManual1, 1);
    EXPECT_EQ(f.chkTULKManual2, 1);
    EXPECT_EQ(f.optPrevMining, 1);
    EXPECT_EQ(f.txtInter, "55.5");
    EXPECT_TRUE(GafeInputsChanged(f, p)) << "the shown rating differs from the stored gate-road rating";
}

TEST(GafeFormLoad, KeepsOutOfRangeStoredValuesInRange) {
    Project p = FilledProject();
    // Nine entries and a layout of 4 are outside what the form offers. Loading shows 6 entries and
    // layout 1.
    p.proj.ProjGAFE.NumberEntries = 9;
    p.proj.ProjPIMO2.PrevMining = 4;
    EXPECT_TRUE(GafeStoredValuesOutOfRange(p));
    const GafeForm f = GafeLoadFromProject(p);
    EXPECT_EQ(f.txtNumberEntries, "6");
    EXPECT_EQ(f.optPrevMining, 1);
    EXPECT_EQ(GafeFormEntries(f), 6);
}

TEST(GafeFormTransfer, LoadSaveLoadChangesNothing) {
    Project p = FilledProject();
    const Project before = p;
    const GafeForm f = GafeLoadFromProject(p);
    EXPECT_FALSE(GafeInputsChanged(f, p));
    GafeSaveToProject(f, p);
    // A load followed by a save gives both input records back unchanged.
    EXPECT_EQ(p.proj.ProjGAFE, before.proj.ProjGAFE);
    EXPECT_EQ(p.proj.ProjPIMO2, before.proj.ProjPIMO2);
    EXPECT_EQ(p.Saved, FlagClear) << "a save marks the project modified";
    EXPECT_EQ(GafeLoadFromProject(p), f);
}

TEST(GafeFormTransfer, SaveStoresLoadingConditionThreeAndLeavesUntouchedFieldsAlone) {
    Project p = FilledProject();
    // The save always writes loading condition 3. The barrier width, the active gob's extent and
    // the multiple-seam method have no control, so they keep their values.
    p.proj.ProjGAFE.LoadingCondition = 1;
    p.proj.ProjGAFE.SideGob1.BarrierWidth = 12;
    p.proj.ProjGAFE.ActiveGob.Extent = 77;
    p.proj.ProjPIMO2.Method = 1;
    GafeForm f = GafeLoadFromProject(p);
    EXPECT_FALSE(GafeInputsChanged(f, p)) << "the loading condition is never compared";
    f.txtEntryHeight = "8";
    GafeSaveToProject(f, p);
    EXPECT_EQ(p.proj.ProjGAFE.LoadingCondition, 3);
    EXPECT_EQ(p.proj.ProjGAFE.SideGob1.BarrierWidth, 12);
    EXPECT_EQ(p.proj.ProjGAFE.ActiveGob.Extent, 77);
    EXPECT_EQ(p.proj.ProjPIMO2.Method, 1);
}

TEST(GafeFormTransfer, FractionalRatingIsRoundedForTheGateRoadOnly) {
    struct Case {
        const char* typed;
        std::int16_t roof;
        float multi;
    };
    // The gate-road rating is a 16-bit integer and rounds halves to even (55.5 → 56, 54.5 → 54).
    // The multiple-seam rating is a float and keeps the fraction.
    for (const Case& c : {Case{"55.5", 56, 55.5f}, Case{"54.5", 54, 54.5f}, Case{"55", 55, 55.0f}}) {
        Project p = FilledProject();
        p.proj.ProjGAFE.RoofTULK = 55;
        p.proj.ProjPIMO2.TULK = 55;
        GafeForm f = GafeLoadFromProject(p);
        f.txtTULK1 = f.txtTULK2 = c.typed;
        EXPECT_EQ(GafeInputsChanged(f, p), std::string(c.typed) != "55") << c.typed;
        GafeSaveToProject(f, p);
        EXPECT_EQ(p.proj.ProjGAFE.RoofTULK, c.roof) << c.typed;
        EXPECT_EQ(p.proj.ProjPIMO2.TULK, c.multi) << c.typed;
    }
}

TEST(GafeFormTransfer, EveryControlCountsInTheChangeTest) {
    struct Edit {
        const char* name;
        std::function<void(GafeForm&)> edit;
        bool counts;  // without multiple seam ticked
    };
    // Each edit is applied alone to a freshly loaded form. counts says whether the change test
    // reports it with multiple seam unticked: the Multiple Seam tab's fields then do not count.
    // With multiple seam ticked every edit counts except the pillar beyond the stored entries.
    const Edit edits[] = {
        {"entry height", [](GafeForm& f) { f.txtEntryHeight = "8"; }, true},
        {"depth", [](GafeForm& f) { f.txtDepthCover = "901"; }, true},
        {"crosscut angle", [](GafeForm& f) { f.txtXcutAngle = "81"; }, true},
        {"entry width", [](GafeForm& f) { f.txtEntryWidth = "21"; }, true},
        {"crosscut spacing", [](GafeForm& f) { f.txtXcutSpacing = "99"; }, true},
        {"entries", [](GafeForm& f) { f.txtNumberEntries = "4"; }, true},
        {"advanced", [](GafeForm& f) { f.chkAdvanced = 1; }, true},
        {"centre 4", [](GafeForm& f) { f.txtEntryCenters[4] = "90"; }, true},
        {"advanced spacing 2", [](GafeForm& f) { f.txtAdvXcutSpacing[2] = "1"; }, true},
        {"advanced angle 3", [](GafeForm& f) { f.txtAdvXcutAngles[3] = "1"; }, true},
        {"centre 5 past the stored entries", [](GafeForm& f) { f.txtEntryCenters[5] = "90"; }, false},
        {"coal", [](GafeForm& f) { f.txtCoalStrength = "901"; }, true},
        {"unit weight", [](GafeForm& f) { f.txtUnitWeight = "160"; }, true},
        {"breadth", [](GafeForm& f) { f.txtBreadthAMZ = "151"; }, true},
        {"auto breadth", [](GafeForm& f) { f.chkAMZ = 0; }, true},
        {"auto arch", [](GafeForm& f) { f.chkArch = 1; }, true},
        {"arch factor", [](GafeForm& f) { f.txtArchFactor = "0.7"; }, true},
        {"gate-road rating", [](GafeForm& f) { f.txtTULK1 = "46"; }, true},
        {"region", [](GafeForm& f) { f.txtRegion = "3"; }, true},
        {"rock row", [](GafeForm& f) { f.txtOption = "0"; }, true},
        {"manual rating", [](GafeForm& f) { f.chkTULKManual1 = 1; }, true},
        {"suggested factor", [](GafeForm& f) { f.txtSF = "1.3"; }, true},
        {"first panel", [](GafeForm& f) { f.txtExtentFirstGob = "999"; }, true},
        {"first angle", [](GafeForm& f) { f.txtAbutmentAngleFirstGob = "22"; }, true},
        {"second panel", [](GafeForm& f) { f.txtExtentSecondGob = "0"; }, true},
        {"second angle", [](GafeForm& f) { f.txtAbutmentAngleSecondGob = "20"; }, true},
        {"layout", [](GafeForm& f) { f.optPrevMining = 0; }, false},
        {"vertical", [](GafeForm& f) { f.optVertical = 0; }, false},
        {"interburden", [](GafeForm& f) { f.txtInter = "50"; }, false},
        {"seam", [](GafeForm& f) { f.txtSeam = "5"; }, false},
        {"gob", [](GafeForm& f) { f.txtGobWidth = "1"; }, false},
        {"remnant", [](GafeForm& f) { f.txtRemnant = "1"; }, false},
        {"gob 1", [](GafeForm& f) { f.txtGobWidth1 = "1"; }, false},
        {"gob 2", [](GafeForm& f) { f.txtGobWidth2 = "1"; }, false},
        {"multiple-seam rating", [](GafeForm& f) { f.txtTULK2 = "46"; }, false},
    };
    Project p = FilledProject();
    Project multi = FilledProject();
    multi.proj.ProjGAFE.MultiSeam = 1;
    for (const Edit& e : edits) {
        GafeForm f = GafeLoadFromProject(p);
        e.edit(f);
        EXPECT_EQ(GafeInputsChanged(f, p), e.counts) << e.name;
        GafeForm g = GafeLoadFromProject(multi);
        e.edit(g);
        // Only the edit named with "past" never counts, whether or not multiple seam is ticked.
        const bool past = std::string(e.name).find("past") != std::string::npos;
        EXPECT_EQ(GafeInputsChanged(g, multi), !past) << e.name << " with multiple seam ticked";
    }
}

TEST(GafeFormTransfer, CopyToWorkingFillsTheRunRecords) {
    Project p = FilledProject();
    // Slot 5 is preset to show that the copy writes only the slots of the stored entries.
    p.work.GAFE_WorkXcutSpacing[5] = 7;  // past the entries: left as it was
    GafeForm f = GafeLoadFromProject(p);
    f.chkTULKManual1 = 0;
    f.chkTULKManual2 = 1;  // the copies read the Multiple Seam tab's box
    GafeCopyToWorking(f, p);
    const GAFE_Input& w = p.work.WorkGAFE;
    EXPECT_EQ(w.EntryHeight, 7.5);
    EXPECT_EQ(w.LoadingCondition, 3);
    EXPECT_EQ(w.ActiveGob.AbutmentAngle, 23) << "the active gob's angle is the project's";
    EXPECT_EQ(w.SideGob1.Extent, 1000);
    EXPECT_EQ(w.SideGob2.Extent, 800);
    EXPECT_EQ(w.RoofTULK, 45);
    EXPECT_EQ(w.SuggestedSF, 1.28f);
    for (int i = 1; i <= 4; ++i) {
        // Without the advanced box, every crosscut slot takes the single spacing (100) and angle
        // (80).
        EXPECT_EQ(p.work.GAFE_WorkXcutSpacing[i], 100) << i;
        EXPECT_EQ(p.work.GAFE_WorkXcutAngle[i], 80) << i;
    }
    EXPECT_EQ(p.work.GAFE_WorkXcutSpacing[5], 7);
    EXPECT_EQ(p.work.WorkPIMO2.TULK, 45);
    EXPECT_EQ(p.work.WorkPIMO2.TULKRegion, 2);
    // The manual flag is copied from the Multiple Seam tab's box, which is ticked here.
    EXPECT_EQ(p.work.WorkPIMO2.TULKManual, 1);
    EXPECT_EQ(p.work.WorkPIMO2.Interburden, 0) << "the layout waits for the multiple-seam copy";

    // With advanced and multiple seam ticked, each crosscut slot takes its own spacing and angle
    // (slot 3: 103 and 73). The working panel extents are zeroed, but their angles are kept.
    f.chkAdvanced = 1;
    f.chkMultiple = 1;
    GafeCopyToWorking(f, p);
    EXPECT_EQ(w.SideGob1.Extent, 0) << "a multiple-seam run sees no panel";
    EXPECT_EQ(w.SideGob2.Extent, 0);
    EXPECT_EQ(w.SideGob1.AbutmentAngle, 21);
    EXPECT_EQ(p.work.GAFE_WorkXcutSpacing[3], 103);
    EXPECT_EQ(p.work.GAFE_WorkXcutAngle[3], 73);
    EXPECT_EQ(p.proj.ProjGAFE.SideGob1.Extent, 1000) << "the project copy keeps the typed widths";

    GafeCopyPIMOToWorking(f, p);
    EXPECT_EQ(p.work.WorkPIMO2.Interburden, 55.5f);
    EXPECT_EQ(p.work.WorkPIMO2.PrevMining, 1);
    EXPECT_EQ(p.work.WorkPIMO2.GobWidth2, 350);
}

TEST(GafeFormTransfer, UnitLabelsFollowTheProjectUnits) {
    // 0 selects English and 1 metric labels. Each entry pairs a control name with its caption, and
    // a missing name gives "?" so the failure shows.
    const auto english = GafeUnitLabelCaptions(0);
    const auto metric = GafeUnitLabelCaptions(1);
    auto find = [](const auto& list, const std::string& name) {
        for (const auto& [n, c] : list)
            if (n == name) return c;
        return std::string("?");
    };
    EXPECT_EQ(find(english, "lblExtentFirstGob"), "First panel width (ft)");
    EXPECT_EQ(find(metric, "lblExtentSecondGob"), "Second panel width (m)");
    EXPECT_EQ(find(metric, "Label7"), "In situ coal strength (MPa)");
    EXPECT_EQ(find(english, "label9"), "Breadth of AMZ (ft)");
}

TEST(GafeLongwallTab, RatingGivesTheSuggestedTailgateFactor) {
    struct Case {
        const char* tulk;
        const char* sf;
        bool refused;
        const char* boxes;
    };
    // The suggested factor is 2.0 − 0.016 × rating, so 37 gives 1.408 and 100 gives 0.4. Empty or
    // non-numeric text gives 2 and keeps the text. Ratings outside 0–100 are refused: both boxes
    // are emptied and the factor is 2. The function returns true only on refusal.
    const Case cases[] = {
        {"45", "1.28", false, "45"}, {"37", "1.408", false, "37"}, {"100", "0.4", false, "100"}, {"0", "2", false, "0"},
        {"", "2", false, ""},        {"abc", "2", false, "abc"},   {"101", "2", true, ""},       {"-5", "2", true, ""},
    };
    for (const Case& c : cases) {
        GafeForm f;
        f.txtTULK1 = c.tulk;
        EXPECT_EQ(GafeUpdateSuggestedSF(f), c.refused) << c.tulk;
        EXPECT_EQ(f.txtSF, c.sf) << c.tulk;
        EXPECT_EQ(f.txtTULK1, c.boxes) << c.tulk;
        EXPECT_EQ(f.txtTULK2, c.boxes) << c.tulk << ": the Multiple Seam tab's box follows";
    }
    GafeForm f;
    // Typing in the Multiple Seam tab's box copies the rating to the first box and recomputes the
    // factor. The function reports no refusal.
    f.txtTULK2 = "37";
    EXPECT_FALSE(GafeTULK2Changed(f));
    EXPECT_EQ(f.txtTULK1, "37");
    EXPECT_EQ(f.txtSF, "1.408");
}

TEST(GafeLongwallTab, SecondPanelNeedsAFirstOne) {
    // A first width of 0, empty or negative closes the second panel and resets its width to "0". A
    // positive first width opens it.
    for (const char* first : {"0", "", "-3"}) {
        GafeForm f;
        f.txtExtentFirstGob = first;
        f.txtExtentSecondGob = "700";
        GafeUpdateSecondPanel(f);
        EXPECT_FALSE(GafeSecondPanelOpen(f)) << first;
        EXPECT_EQ(f.txtExtentSecondGob, "0") << first;
    }
    GafeForm f;
    f.txtExtentFirstGob = "500";
    f.txtExtentSecondGob = "0";
    GafeUpdateSecondPanel(f);
    EXPECT_TRUE(GafeSecondPanelOpen(f));
    EXPECT_EQ(f.txtExtentSecondGob, "0") << "the second width keeps its text";
}

// The load step a run without the dialog applies: the derived boxes as the dialog shows them.
TEST(GafeFormLoad, LoadStepDerivesWhatTheDialogShows) {
    Project p = FilledProject();
    p.proj.ProjGAFE.AutoArch = 1;
    p.proj.ProjGAFE.SuggestedSF = 9;  // stale: the step recomputes it from the rating
    p.proj.ProjGAFE.SideGob1.Extent = 0;
    GafeForm f = GafeLoadFromProject(p);
    // The step recomputes the suggested factor, the second panel, the arch factor and the Text10
    // box from the loaded boxes and the project units.
    GafeLoadStep(f, p.Units);
    EXPECT_EQ(f.txtSF, "1.28") << "2.0 - 0.016 x 45";
    EXPECT_EQ(f.txtExtentSecondGob, "0") << "no second panel without a first";
    EXPECT_EQ(f.txtArchFactor, "0.72") << "1 - 0.28 ln(900 / 330), automatic";
    EXPECT_FALSE(f.Text10.empty());
}

TEST(GafeLongwallTab, ManualBoxesMirrorEachOther) {
    // false means the first box was clicked and its state is copied to the second. true copies the
    // second to the first.
    GafeForm f;
    f.chkTULKManual1 = 1;
    GafeTULKManualClicked(f, false);
    EXPECT_EQ(f.chkTULKManual2, 1);
    f.chkTULKManual2 = 0;
    GafeTULKManualClicked(f, true);
    EXPECT_EQ(f.chkTULKManual1, 0);
}

TEST(GafeDevelopmentTab, SharedRulesRunOnTheGateEntryForm) {
    GafeForm f;
    f.txtDepthCover = "500";
    f.txtNumberEntries = "4";
    f.txtEntryCenters[1] = f.txtEntryCenters[2] = f.txtEntryCenters[3] = "60";
    f.txtEntryWidth = "20";
    f.txtXcutSpacing = "80";
    f.txtXcutAngle = "90";
    f.txtBreadthAMZ = "100";
    f.chkAMZ = 1;
    f.chkArch = 1;
    f.txtTULK1 = "45";
    // With automatic breadth and arch ticked, a depth change recomputes the AMZ breadth (112) and
    // the arch factor (0.71) for these boxes.
    GafeBoxChanged(f, TorvaBox::DepthCover, 0, 0);
    EXPECT_EQ(f.txtBreadthAMZ, "112");
    EXPECT_EQ(f.txtArchFactor, "0.71");
    GafeBoxChanged(f, TorvaBox::XcutAngle, 0, 0);
    EXPECT_EQ(f.Text10, "50.0");
    EXPECT_EQ(f.txtTULK1, "45") << "fields of the other tabs are left alone";

    // Raising the count to six fills the new pillar boxes with the first pillar's spacing, 60.
    GafeEntriesChosen(f, "6", false, 0);
    EXPECT_EQ(f.txtNumberEntries, "6");
    EXPECT_EQ(f.txtEntryCenters[5], "60") << "newly shown pillars take the first one's spacing";
    f.chkAdvanced = 1;
    // Ticking advanced fills each crosscut's boxes from the single angle (90) and spacing (80).
    GafeAdvancedClicked(f);
    EXPECT_EQ(f.txtAdvXcutAngles[5], "90");
    EXPECT_EQ(f.txtAdvXcutSpacing[5], "80");
}

}  // namespace
