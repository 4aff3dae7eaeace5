/*
 * Tests the project-wide switch between English and metric units. Converting rewrites and rounds
 * the lengths, strength and unit weight of each engine record shown here. It also renames the file
 * with a system prefix in its own folder and marks the project modified. A request for the system
 * already in use is refused without touching anything, and a converted project is saved through
 * Save As.
 */
#include <gtest/gtest.h>

#include "core/numtext.h"
#include "core/unitconvert.h"
#include "projfile_support.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

TEST(UnitConvert, EnglishToMetricAndBack) {
    Bench b;
    auto& t = b.project.proj.ProjTORVA;
    t.DepthCover = 100;
    t.XcutAngle = 90;
    t.NumberEntries = 3;
    t.EntryCenters[1] = 60;
    t.EntryCenters[2] = 70;
    t.EntryCenters[3] = 80;  // beyond the last pillar: not converted
    t.AdvXcutAngles[1] = 75;
    t.ArchFactor = 0.85f;
    t.LeftPillars.WidthA = 10;
    t.SideGob1.SlabCut = 10;
    b.project.proj.ProjPIMO1.Interburden = 50;
    b.project.proj.ProjPIMO2.TULK = 40;
    b.project.proj.ProjGAFE.DepthCover = 1000;  // converted in a TORVA project too
    b.project.FileName = "/mines/A.KSP";

    // Target 1 is metric and 0 English: 100 ft of cover becomes 30.48 m. Strength and unit weight,
    // left as the bench set them, convert too, while angles, the arch factor and TULK keep their
    // values.
    ASSERT_TRUE(b.commands.ConvertUnits(1));
    EXPECT_EQ(b.project.Units, 1);
    EXPECT_DOUBLE_EQ(t.DepthCover, 30.48);
    EXPECT_DOUBLE_EQ(t.CoalStrength, 6.21);
    EXPECT_DOUBLE_EQ(t.UnitWeight, 25.446);
    EXPECT_DOUBLE_EQ(t.XcutAngle, 90);
    EXPECT_DOUBLE_EQ(t.AdvXcutAngles[1], 75);
    EXPECT_DOUBLE_EQ(t.EntryCenters[1], 18.29);
    EXPECT_DOUBLE_EQ(t.EntryCenters[2], 21.34);
    EXPECT_DOUBLE_EQ(t.EntryCenters[3], 80);
    EXPECT_FLOAT_EQ(t.ArchFactor, 0.85f);
    EXPECT_FLOAT_EQ(t.LeftPillars.WidthA, 3.05f);
    EXPECT_DOUBLE_EQ(t.SideGob1.SlabCut, 3.05);
    EXPECT_DOUBLE_EQ(t.ActiveGob.AbutmentAngle, 21);
    EXPECT_FLOAT_EQ(b.project.proj.ProjPIMO1.Interburden, 15.24f);
    EXPECT_FLOAT_EQ(b.project.proj.ProjPIMO2.TULK, 40);
    EXPECT_DOUBLE_EQ(b.project.proj.ProjGAFE.DepthCover, 304.8);
    EXPECT_DOUBLE_EQ(b.project.proj.ProjGAFE.CoalStrength, 6.21);
    // Renamed in its own folder and marked modified.
    EXPECT_EQ(b.project.FileName, "/mines/Metric_A.KSP");
    EXPECT_EQ(b.project.Saved, 0);
    // The caption is updated once, after the rename.
    EXPECT_EQ(b.window.captions, 1);

    ASSERT_TRUE(b.commands.ConvertUnits(0));
    EXPECT_DOUBLE_EQ(t.DepthCover, 100);
    EXPECT_DOUBLE_EQ(t.CoalStrength, 900.68);  // a round trip does not always give the first value
    EXPECT_DOUBLE_EQ(t.UnitWeight, 162);
    // Converting back puts its own prefix in front of the current name, so prefixes stack.
    EXPECT_EQ(b.project.FileName, "/mines/English_Metric_A.KSP");
}

// Ties go to the even digit: 0.125 gives 0.12, 0.375 gives 0.38 and 2.5 gives 2, while
// 30.479999999999997 is no tie and comes out as 30.48.
TEST(UnitConvert, RoundingHalvesToEven) {
    const struct {
        double v;
        int digits;
        double out;
    } cases[] = {{0.125, 2, 0.12}, {0.375, 2, 0.38},
                 {2.5, 0, 2},      {162 / PcfPerKNm3, 3, 25.446},
                 {-1.005, 2, -1},  {30.479999999999997, 2, 30.48}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundHalfEven(c.v, c.digits), c.out) << c.v;
}

TEST(UnitConvert, SameSystemIsRefused) {
    Bench b;
    b.project.proj.ProjTORVA.DepthCover = 100;
    b.project.FileName = "/m/A.KSP";
    // Both 0, the current system, and 2 return false. Depth, file name and the saved flag stay as
    // they were.
    EXPECT_FALSE(ConvertProjectUnits(b.project, 0));
    EXPECT_FALSE(ConvertProjectUnits(b.project, 2));
    EXPECT_DOUBLE_EQ(b.project.proj.ProjTORVA.DepthCover, 100);
    EXPECT_EQ(b.project.FileName, "/m/A.KSP");
    EXPECT_EQ(b.project.Saved, FlagSet);
}

TEST(UnitConvert, ConvertedProjectIsSavedThroughSaveAs) {
    Bench b;
    b.project.FileName = b.dir / "A.KSP";
    ASSERT_TRUE(b.commands.ConvertUnits(1));
    // The dialog's answer is queued before Save runs, so the Save As request that Save raises can
    // be met. That request offers only the file name Metric_A.KSP, not the folder.
    b.dialog.answers.push_back(b.dir / "chosen.KSP");
    ASSERT_TRUE(b.commands.MenuSave(false));
    ASSERT_EQ(b.dialog.requests.size(), 1u);
    EXPECT_EQ(b.dialog.requests[0].mode, FileDialogService::SaveAs);
    EXPECT_EQ(b.dialog.requests[0].fileName, "Metric_A.KSP");
    EXPECT_TRUE(fs::exists(b.dir / "chosen.KSP"));
    // Once saved, Save writes to the chosen file without asking.
    b.project.Saved = 0;
    ASSERT_TRUE(b.commands.MenuSave(false));
    EXPECT_EQ(b.dialog.requests.size(), 1u);
}

}  // namespace
