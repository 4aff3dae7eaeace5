// Derived quantities and fill rules of the Development and Defaults tabs.
#include <gtest/gtest.h>

#include "forms/torva_geometry.h"

using namespace kesp;

namespace {

// Builds a form with the given number of entries and the same centre text in each of its entries −
// 1 pillar boxes, numbered from 1. For example, Panel(4, "60") fills boxes 1 to 3, which makes a
// panel 180 wide.
TorvaForm Panel(int entries, const char* centre) {
    TorvaForm f;
    f.txtNumberEntries = std::to_string(entries);
    for (int k = 1; k < entries; ++k) f.txtEntryCenters[k] = centre;
    return f;
}

struct BreadthCase {
    double depth;
    std::int16_t units;
    std::int32_t breadth;
};

class BreadthTest : public ::testing::TestWithParam<BreadthCase> {};

// Units 0 read the depth in feet and units 1 in metres. For example, 500 ft gives 5 · √500 ≈
// 111.8, stored as 112. A depth of 100 m is 328 ft and gives about 90.6 ft, stored as 28 m.
TEST_P(BreadthTest, FiveTimesRootOfDepthInFeet) {
    EXPECT_EQ(CalcAMZ(GetParam().depth, GetParam().units), GetParam().breadth);
}

// The halves come from √156.25 = 12.5 and √210.25 = 14.5. A zero or negative depth gives 0, and so
// does a depth whose breadth would not fit the 32-bit result.
INSTANTIATE_TEST_SUITE_P(Depths, BreadthTest,
                         ::testing::Values(BreadthCase{400, 0, 100}, BreadthCase{500, 0, 112},
                                           BreadthCase{156.25, 0, 62},  // 62.5: half to even
                                           BreadthCase{210.25, 0, 72},  // 72.5: half to even
                                           BreadthCase{100, 1, 28}, BreadthCase{150, 1, 34}, BreadthCase{0, 1, 0},
                                           BreadthCase{-10, 0, 0}, BreadthCase{1e300, 0, 0}));

struct ArchCase {
    const char* centre;
    const char* depth;
    std::int16_t units;
    float factor;
};

class ArchTest : public ::testing::TestWithParam<ArchCase> {};

// The panel width is the sum of the shown centres: 180 ft for three 60s, and 177 ft for three 18 m
// centres. For example, 500 ft over 180 ft gives 0.71, and 3000 ft falls to the lower limit of
// 0.28.
TEST_P(ArchTest, LogOfDepthOverWidthBetweenLimits) {
    TorvaForm f = Panel(4, GetParam().centre);
    f.txtDepthCover = GetParam().depth;
    EXPECT_FLOAT_EQ(CalcArch(f, GetParam().units), GetParam().factor);
}

// At 259 ft, H − 80 is 179, just short of the 180 ft panel, so the factor stays 1, as it does at
// 200 ft. A blank or negative centre also gives 1.
INSTANTIATE_TEST_SUITE_P(
    Panels, ArchTest,
    ::testing::Values(ArchCase{"60", "500", 0, 0.71f}, ArchCase{"60", "260", 0, 0.9f},  // H - 80 = W
                      ArchCase{"60", "259", 0, 1.0f}, ArchCase{"60", "200", 0, 1.0f}, ArchCase{"60", "3000", 0, 0.28f},
                      ArchCase{"18", "150", 1, 0.71f},
                      // 100 m is 328 ft: 80 ft less is more than the 177 ft panel, so the log applies.
                      ArchCase{"18", "100", 1, 0.83f}, ArchCase{"", "500", 0, 1.0f}, ArchCase{"-60", "500", 0, 1.0f}));

struct RatioCase {
    const char* angle;
    const char* breadth;
    const char* spacing;
    const char* text;
};

class RatioTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(RatioTest, MinedShareOfThePanel) {
    // Entries 20 wide cross a 180 ft panel with crosscuts 80 apart, and the ratio is shown with
    // one decimal. Slanting the crosscuts to 60° raises the figure to 52.6. A zero, blank or
    // vanishingly small angle, breadth or spacing gives empty text rather than a figure.
    TorvaForm f = Panel(4, "60");
    f.txtEntryWidth = "20";
    f.txtXcutSpacing = GetParam().spacing;
    f.txtXcutAngle = GetParam().angle;
    f.txtBreadthAMZ = GetParam().breadth;
    EXPECT_EQ(ExtractionRatioText(f), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Uniform, RatioTest,
                         ::testing::Values(RatioCase{"90", "100", "80", "50.0"}, RatioCase{"60", "100", "80", "52.6"},
                                           RatioCase{"90", "0", "80", ""}, RatioCase{"90", "", "80", ""},
                                           RatioCase{"0", "100", "80", ""}, RatioCase{"90", "100", "", ""},
                                           RatioCase{"1e-40", "100", "80", ""}));

TEST(TorvaGeometry, AdvancedRatioReadsPerPillarCrosscuts) {
    // With chkAdvanced ticked, the ratio reads only the per-pillar boxes of the three pillars. A
    // zero angle in any one of them blanks the ratio.
    TorvaForm f = Panel(4, "60");
    f.txtEntryWidth = "20";
    f.txtBreadthAMZ = "100";
    f.txtXcutSpacing = "0";  // not read with advanced geometry
    f.txtXcutAngle = "0";
    f.chkAdvanced = 1;
    for (int k = 1; k <= 3; ++k) {
        f.txtAdvXcutSpacing[k] = "80";
        f.txtAdvXcutAngles[k] = "90";
    }
    EXPECT_EQ(ExtractionRatioText(f), "50.0");
    f.txtAdvXcutAngles[3] = "0";
    EXPECT_EQ(ExtractionRatioText(f), "");
}

TEST(TorvaGeometry, ChoosingMoreEntriesFillsOnlyEmptyBoxes) {
    // Raising the entries to 6 fills each empty box of the five pillars from box 1 and keeps typed
    // ones, so centre 5 becomes 60. A list whose first box is 0 has nothing to copy.
    TorvaForm f = Panel(4, "60");
    f.txtEntryCenters[4] = "55";
    f.txtAdvXcutAngles[1] = "0";
    f.txtAdvXcutAngles[5] = "";
    TorvaEntriesChosen(f, "6", false, 0);
    EXPECT_EQ(f.txtNumberEntries, "6");
    EXPECT_EQ(f.txtEntryCenters[4], "55");
    EXPECT_EQ(f.txtEntryCenters[5], "60");
    EXPECT_EQ(f.txtEntryCenters[6], "");   // beyond the new number of pillars
    EXPECT_EQ(f.txtAdvXcutAngles[5], "");  // first box is 0: nothing filled
}

TEST(TorvaGeometry, EqualBoxCopiesFirstItemOnlyWhenTicked) {
    // The equal box copies only while ticked and only on a change to item 1. With five entries the
    // copy reaches boxes 2 to 4 and leaves box 5, which lies beyond the four pillars.
    TorvaForm f = Panel(5, "60");
    f.txtEntryCenters[2] = "50";
    f.txtEntryCenters[1] = "70";
    TorvaBoxChanged(f, TorvaBox::EntryCenters, 1, 0);
    EXPECT_EQ(f.txtEntryCenters[2], "50");
    f.chkEqualCenters = 1;
    TorvaBoxChanged(f, TorvaBox::EntryCenters, 2, 0);  // only item 1 is copied
    EXPECT_EQ(f.txtEntryCenters[2], "50");
    TorvaBoxChanged(f, TorvaBox::EntryCenters, 1, 0);
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(f.txtEntryCenters[k], "70") << k;
    EXPECT_EQ(f.txtEntryCenters[5], "");
}

TEST(TorvaGeometry, AdvancedGeometryFillsEmptyCrosscutBoxes) {
    // Ticking advanced geometry fills empty angle boxes with 90 and empty spacing boxes with the
    // uniform spacing, for the three pillars only. A spacing already typed is kept.
    TorvaForm f = Panel(4, "60");
    f.txtXcutSpacing = "85";
    f.txtAdvXcutSpacing[2] = "70";
    f.chkAdvanced = 1;
    TorvaAdvancedClicked(f);
    EXPECT_EQ(f.txtAdvXcutAngles[1], "90");
    EXPECT_EQ(f.txtAdvXcutAngles[3], "90");
    EXPECT_EQ(f.txtAdvXcutSpacing[1], "85");
    EXPECT_EQ(f.txtAdvXcutSpacing[2], "70");
    EXPECT_EQ(f.txtAdvXcutAngles[4], "");
}

TEST(TorvaGeometry, DepthRefreshesAutomaticBreadthThenArch) {
    // A depth change refreshes the breadth while chkAMZ is ticked, then the arch factor while
    // chkArch is ticked. For example, 400 ft gives breadth 100 and factor 0.78 over the 180 ft
    // panel. With chkArch clear, the typed 0.5 stays while the breadth still moves to 112.
    TorvaForm f = Panel(4, "60");
    f.chkAMZ = 1;
    f.chkArch = 1;
    f.txtDepthCover = "400";
    TorvaBoxChanged(f, TorvaBox::DepthCover, 0, 0);
    EXPECT_EQ(f.txtBreadthAMZ, "100");
    EXPECT_EQ(f.txtArchFactor, "0.78");

    f.chkArch = 0;
    f.txtArchFactor = "0.5";
    f.txtDepthCover = "500";
    TorvaBoxChanged(f, TorvaBox::DepthCover, 0, 0);
    EXPECT_EQ(f.txtBreadthAMZ, "112");
    EXPECT_EQ(f.txtArchFactor, "0.5");
}

TEST(TorvaGeometry, OnlyPanelGeometryMovesTheArchFactor) {
    // Changing an advanced spacing or the entry height leaves the automatic arch factor alone.
    // Changing the entry width recomputes it, here to 0.71 at 500 ft over 180 ft.
    TorvaForm f = Panel(4, "60");
    f.chkArch = 1;
    f.txtDepthCover = "500";
    f.txtArchFactor = "1";
    f.chkAdvanced = 1;
    f.txtAdvXcutSpacing[1] = "70";
    TorvaBoxChanged(f, TorvaBox::AdvXcutSpacing, 1, 0);
    TorvaBoxChanged(f, TorvaBox::EntryHeight, 0, 0);
    EXPECT_EQ(f.txtArchFactor, "1");
    TorvaBoxChanged(f, TorvaBox::EntryWidth, 0, 0);
    EXPECT_EQ(f.txtArchFactor, "0.71");
}

TEST(TorvaGeometry, LoadStepDerivesAutomaticValuesAndClearsRowsWithoutBarrier) {
    // The load step fills the zero centre 3 from centre 1, recomputes the breadth and the factor
    // for 500 ft, and writes the ratio to Text10. It unticks row A because its barrier is 0 and
    // keeps row B, whose barrier is 30.
    TorvaForm f = Panel(4, "60");
    f.txtEntryCenters[3] = "0";
    f.txtDepthCover = "500";
    f.txtEntryWidth = "20";
    f.txtXcutSpacing = "80";
    f.txtXcutAngle = "90";
    f.txtBreadthAMZ = "100";  // the stored breadth: the ratio is shown before the automatic one
    f.chkAMZ = 1;
    f.chkArch = 1;
    f.txtBarrierFirstGob = "0";
    f.txtBarrierSecondGob = "30";
    f.chkRowA = 1;
    f.chkRowB = 1;
    TorvaLoadStep(f, 0);
    EXPECT_EQ(f.txtEntryCenters[3], "60");
    EXPECT_EQ(f.txtBreadthAMZ, "112");
    EXPECT_EQ(f.txtArchFactor, "0.71");
    EXPECT_EQ(f.Text10, "50.0");
    EXPECT_EQ(f.chkRowA, 0);
    EXPECT_EQ(f.chkRowB, 1);
}

}  // namespace
