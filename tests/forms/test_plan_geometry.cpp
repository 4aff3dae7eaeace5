// Plan layout, gob outlines, dimension positions and centring.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "forms/plan_fixture.h"
#include "support/recording_canvas.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Absolute tolerance for the coordinate checks below; expected values are given to two decimals.
constexpr float Tol = 0.01f;

// Checks both coordinates against the expected point and tags a failure with `what`, so a failing
// corner can be told apart from the others in one test.
void ExpectPoint(PlanPoint p, float x, float y, const char* what) {
    EXPECT_NEAR(p.x, x, Tol) << what;
    EXPECT_NEAR(p.y, y, Tol) << what;
}

// Left rib bottom and top, right rib bottom and top.
struct Ribs {
    float leftBottom, leftTop, rightBottom, rightTop;
};

// Pillar corners are indexed from 1: corners 1 and 4 are the bottom and top of the left rib,
// corners 2 and 3 the bottom and top of the right rib. Only y is compared, because on an angled
// row the rib heights are what show the slope.
void ExpectRibs(const PlanGeometry& g, int r, int p, Ribs ribs) {
    const PillarCorners& c = g.PillarCorner[r][p];
    EXPECT_NEAR(c[1].y, ribs.leftBottom, Tol) << "row " << r;
    EXPECT_NEAR(c[4].y, ribs.leftTop, Tol) << "row " << r;
    EXPECT_NEAR(c[2].y, ribs.rightBottom, Tol) << "row " << r;
    EXPECT_NEAR(c[3].y, ribs.rightTop, Tol) << "row " << r;
}

// Runs only the layout step on a fresh geometry; the options default to a value-initialised
// PlanOptions.
PlanGeometry Layout(const PlanInput& in, const PlanOptions& o = {}) {
    PlanGeometry g;
    CalcPlanLayout(in, o, g);
    return g;
}

}  // namespace

// With 90° crosscuts, pillar (1,1) runs from (20,60) to (100,120), so it is 80 wide and 60 high.
// Row 4 starts at x 320, a row pitch of 100 from 20.
TEST(PlanLayout, SquareCrosscutsGiveLevelRowsAndASquareArea) {
    PlanGeometry g = Layout(PlanInputOf(TorvaPanel()));
    // ASSERT stops the test before rows 1..4 are indexed if the row count is wrong.
    ASSERT_EQ(g.rows, 4);
    for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(g.EntryOffsets[k], 40) << k;
    ExpectPoint(g.PillarCorner[1][1][1], 20, 60, "(1,1) corner 1");
    ExpectPoint(g.PillarCorner[1][1][3], 100, 120, "(1,1) corner 3");
    EXPECT_FLOAT_EQ(g.PillarCorner[4][1][1].x, 320);
    EXPECT_FLOAT_EQ(g.PillarCorner[4][1][2].x, 400);
    // Position 6 tops out at 520 in every row, which equals both plan sides.
    for (int r = 1; r <= 4; ++r) EXPECT_FLOAT_EQ(g.PillarCorner[r][6][3].y, 520);
    EXPECT_FLOAT_EQ(g.PlanWidth, 520);
    EXPECT_FLOAT_EQ(g.PlanHeight, 520);

    // Even without gobs, the gob step raises the height by 1.2 (520 × 1.2 = 624) and leaves the
    // width at 520.
    CalcGobOutlines(PlanInputOf(TorvaPanel()), {}, g);
    EXPECT_FLOAT_EQ(g.PlanHeight, 624);
    EXPECT_FLOAT_EQ(g.PlanWidth, 520) << "a development layout is not equalized after the gob step";
}

// Five entries at 60° put the middle at entry 3. Entry offsets fall by 80 / tan 60° ≈ 46.19 per
// entry towards it (190.11, 143.92, 97.74) and rise again after it.
TEST(PlanLayout, AngledCrosscutsFormAVFromTheMiddleEntry) {
    const PlanInput in = PlanInputOf(TorvaPanel(5, 60));
    EXPECT_EQ(MiddleRow(in, {}), 3);
    PlanGeometry g = Layout(in);
    const float expected[] = {190.11f, 143.92f, 97.74f, 155.47f};
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(g.EntryOffsets[k], expected[k - 1], Tol) << k;
    // Across an 80-wide pillar the rib bottoms differ by the same 46.19: 213.21 − 167.02 on row 1
    // (falling) and 224.75 − 178.56 on row 4 (rising).
    ExpectRibs(g, 1, 1, {213.21f, 270.11f, 167.02f, 223.92f});  // left half slopes down
    ExpectRibs(g, 4, 1, {178.56f, 235.47f, 224.75f, 281.66f});  // right half slopes up
    // The right rib of row 2 and the left rib of row 3 both start at 120.83, so the two halves of
    // the V meet at one height.
    EXPECT_NEAR(g.PillarCorner[2][1][2].y, 120.83f, Tol);
    EXPECT_NEAR(g.PillarCorner[3][1][1].y, 120.83f, Tol) << "entry 3 joins the halves level";
    EXPECT_NEAR(g.PlanWidth, 681.66f, Tol);
    EXPECT_NEAR(g.PlanHeight, 681.66f, Tol);
}

// With two entries the middle row is 2, so the single row lies in the left half. Its offset is 40
// + 80 / tan 60° ≈ 86.19.
TEST(PlanLayout, TwoEntriesGiveOneLeftHalfRow) {
    const PlanInput in = PlanInputOf(TorvaPanel(2, 60));
    EXPECT_EQ(MiddleRow(in, {}), 2);
    PlanGeometry g = Layout(in);
    ASSERT_EQ(g.rows, 1);
    EXPECT_NEAR(g.EntryOffsets[1], 40 + 80 / std::tan(60 * 3.14159265 / 180), Tol);
    EXPECT_LT(g.PillarCorner[1][1][2].y, g.PillarCorner[1][1][1].y) << "slopes down to the right";
}

// With beltEntryFirst set on this four-entry GAFE panel, the middle row is 1. Every row then lies
// in the right half: offsets grow from entry to entry and each row slopes up.
TEST(PlanLayout, BeltEntryFirstRunsEveryGafeCrosscutParallel) {
    const PlanInput in = PlanInputOf(PlanPanel<GAFE_Input>(4, 20, 100, 80, 60));
    PlanOptions o;
    o.beltEntryFirst = true;
    EXPECT_EQ(MiddleRow(in, o), 1);
    PlanGeometry g = Layout(in, o);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_GT(g.EntryOffsets[k + 1], g.EntryOffsets[k]) << k;
        EXPECT_GT(g.PillarCorner[k][1][2].y, g.PillarCorner[k][1][1].y) << "row " << k << " slopes up";
    }
    // With the flag cleared, both the GAFE and the TORVA four-entry panels give middle row 3.
    o.beltEntryFirst = false;
    EXPECT_EQ(MiddleRow(in, o), 3);
    EXPECT_EQ(MiddleRow(PlanInputOf(TorvaPanel(4, 60)), o), 3) << "TORVA has no belt-entry option";
}

// Loading 0, 1 and 3 are tried, each with pillar 2 of the left pillars marked as left.
TEST(PlanLayout, RetreatDrawsPositionsFiveAndSixOnlyWhereThePillarsAreLeft) {
    for (std::int16_t loading : {0, 1, 3}) {
        TORVA_Input r = TorvaPanel();
        r.LoadingCondition = loading;
        r.LeftPillars.PillarLeft[2] = 1;
        const PlanGeometry g = Layout(PlanInputOf(r));
        for (int row = 1; row <= 4; ++row)
            for (int p = 1; p <= 6; ++p) {
                // Positions 1..4 are always drawn. Positions 5 and 6 are drawn only in row 2,
                // where the pillar is left, and only when loading is at least 1.
                const bool drawn = p <= 4 || (loading >= 1 && row == 2);
                EXPECT_EQ(g.PillarDrawn[row][p], drawn) << "loading " << loading << " row " << row << " pos " << p;
            }
    }
}

// In this panel, GobVertex slots 1 and 4 hold the gobs and slots 2 and 3 the barriers. Each
// barrier outline starts at its bottom-left and runs counter-clockwise.
TEST(PlanGobs, TwoSideGobsWithSlabCuts) {
    const PlanInput in = PlanInputOf(TwoGobPanel());
    PlanGeometry g = Layout(in);
    CalcGobOutlines(in, {}, g);
    const auto& v = g.GobVertex;
    EXPECT_FLOAT_EQ(v[1][1].x, 0);
    EXPECT_FLOAT_EQ(v[1][2].x, 120);
    // Each barrier narrows by 20 towards its inner side along a 20-by-20 chamfer from y 380 to
    // 400, and keeps that width up to the 624 top.
    const std::vector<PlanPoint> barrier1 = {{120, 0}, {180, 0}, {180, 380}, {160, 400}, {160, 624}, {120, 624}};
    const std::vector<PlanPoint> barrier2 = {{500, 0}, {560, 0}, {560, 624}, {520, 624}, {520, 400}, {500, 380}};
    for (int k = 1; k <= 6; ++k) {
        ExpectPoint(v[2][k], barrier1[k - 1].x, barrier1[k - 1].y, "barrier 1");
        ExpectPoint(v[3][k], barrier2[k - 1].x, barrier2[k - 1].y, "barrier 2");
    }
    EXPECT_FLOAT_EQ(v[4][1].x, 560);
    EXPECT_FLOAT_EQ(v[4][2].x, 680);
    // The first entry begins 20 past barrier 1, which ends at x 180, so pillar (1,1) starts at
    // 200.
    EXPECT_FLOAT_EQ(g.PillarCorner[1][1][1].x, 200);
    EXPECT_FLOAT_EQ(g.PillarCorner[1][1][2].x, 280);
    EXPECT_FLOAT_EQ(g.PlanWidth, 880);
    EXPECT_FLOAT_EQ(g.PlanHeight, 880);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(g.GobPresent[k]) << k;
}

// One case: the schematic option, the barrier width set on both side gobs, and the gob width the
// case expects.
struct GobWidthCase {
    bool schematic;
    double barrier;
    float drawnWidth;
};

class PlanGobWidth : public ::testing::TestWithParam<GobWidthCase> {};

// A 60 barrier draws a 120 gob when schematic. The non-schematic case, and the schematic case with
// a 0 barrier, both expect 500.
TEST_P(PlanGobWidth, SchematicIsTwiceTheBarrierUnlessThereIsNone) {
    TORVA_Input r = TwoGobPanel();
    r.SideGob1.BarrierWidth = r.SideGob2.BarrierWidth = GetParam().barrier;
    PlanOptions o;
    o.gobWidthSchematic = GetParam().schematic;
    const PlanInput in = PlanInputOf(r);
    PlanGeometry g = Layout(in, o);
    CalcGobOutlines(in, o, g);
    // Gob 1 and gob 4 are both checked, since the width is applied to each side.
    EXPECT_FLOAT_EQ(g.GobVertex[1][2].x - g.GobVertex[1][1].x, GetParam().drawnWidth);
    EXPECT_FLOAT_EQ(g.GobVertex[4][2].x - g.GobVertex[4][1].x, GetParam().drawnWidth);
}

INSTANTIATE_TEST_SUITE_P(Options, PlanGobWidth,
                         ::testing::Values(GobWidthCase{true, 60, 120}, GobWidthCase{false, 60, 500},
                                           GobWidthCase{true, 0, 500}));

// Row A (width 40) belongs to side gob 1 and row B (width 50) to side gob 2.
TEST(PlanGobs, RowsABesideTheGobsWidenThePlan) {
    TORVA_Input r = TwoGobPanel();
    r.LeftPillars.RowA = r.LeftPillars.RowB = 1;
    r.LeftPillars.WidthA = 40;
    r.LeftPillars.WidthB = 50;
    const PlanInput in = PlanInputOf(r);
    PlanGeometry g = Layout(in);
    // Before the gobs: row A left of barrier 1 at the last row's crosscuts, row B right of barrier 2.
    ExpectPoint(g.SidePillarCorner[1][1][1], -(60 + 20 + 40), g.PillarCorner[3][1][4].y - 60, "row A");
    // Row A spans −120..−80, its 40 width. Row B spans 400..450, its 50 width.
    EXPECT_FLOAT_EQ(g.SidePillarCorner[1][1][2].x, -80);
    EXPECT_FLOAT_EQ(g.SidePillarCorner[2][1][1].x, 300 + 40 + 60);
    EXPECT_FLOAT_EQ(g.SidePillarCorner[2][1][2].x, 450);
    CalcGobOutlines(in, {}, g);
    // Left to right: gob 120, row A between two entries (80), barrier 60, entry, rows ...
    EXPECT_FLOAT_EQ(g.GobVertex[1][2].x, 120);
    // After the gob step, each boundary is the previous one plus a width and a 20 entry. Row A
    // ends at 140 + 40 = 180, and 180 + 20 puts barrier 1 at 200. Barrier 1 ends at 260, and 260 +
    // 20 puts pillar (1,1) at 280. Row B ends at 660 + 50 = 710, and 710 + 20 puts gob 4 at 730.
    EXPECT_FLOAT_EQ(g.SidePillarCorner[1][1][1].x, 140);
    EXPECT_FLOAT_EQ(g.GobVertex[2][1].x, 200);
    EXPECT_FLOAT_EQ(g.PillarCorner[1][1][1].x, 280);
    EXPECT_FLOAT_EQ(g.GobVertex[3][2].x, 640);
    EXPECT_FLOAT_EQ(g.SidePillarCorner[2][1][1].x, 660);
    EXPECT_FLOAT_EQ(g.GobVertex[4][1].x, 730);
    EXPECT_FLOAT_EQ(g.PlanWidth, 1050);
}

// ComputePlan first fills g with an 80-spacing layout. g is then reused with 50 spacing, so the
// check shows that nothing from the taller first layout carries over.
TEST(PlanGobs, GafeGobsAreAsHighAsTheirOwnTallestPillar) {
    PlanOptions o;
    o.gobLengthShort = true;
    GAFE_Input r = PlanPanel<GAFE_Input>(3, 20, 100, 80, 90);
    r.LoadingCondition = 3;
    PlanGeometry g;
    ASSERT_TRUE(ComputePlan(PlanInputOf(r), o, PlanSteps::Outlines, g));
    r.XcutSpacing = 50;
    const PlanInput shorter = PlanInputOf(r);
    g = Layout(shorter, o);
    CalcGobOutlines(shorter, o, g);
    // The short gob tops at 40 + 6 × 50 = 340. The long gob tops at 1.2 × 340 = 408.
    EXPECT_FLOAT_EQ(g.GobVertex[1][4].y, 40 + 6 * 50) << "the second layout's own tallest pillar";
    o.gobLengthShort = false;
    g = Layout(shorter, o);
    CalcGobOutlines(shorter, o, g);
    EXPECT_FLOAT_EQ(g.GobVertex[1][4].y, 1.2f * 340);
}

// ---- placement -------------------------------------------------------------------------------

TEST(PlanPlacement, PreviewCentresAndRaisesALayoutWithoutGobs) {
    const PlanInput in = PlanInputOf(TorvaPanel());
    PlanGeometry g;
    // Running the outline steps makes the area 624 × 1.2 = 748.8. Every y moves up by 114.4, as
    // both checked corners show (60 to 174.4 and 120 to 234.4).
    ASSERT_TRUE(ComputePlan(in, {}, PlanSteps::Outlines, g));
    EXPECT_NEAR(g.PlanWidth, 748.8f, Tol);
    EXPECT_NEAR(g.PlanHeight, 748.8f, Tol);
    ExpectPoint(g.PillarCorner[1][1][1], 80, 174.4f, "(1,1) corner 1");
    ExpectPoint(g.PillarCorner[1][1][3], 160, 234.4f, "(1,1) corner 3");
}

// One placement case. `name` becomes the test-name suffix; the flags map to xcutDims,
// singleXcutDims and gobDims.
struct PlacementCase {
    const char* name;
    bool xcut, single, gobs;
    std::vector<float> dimX;  // XcutDimX of rows 1.. after the label step
    float areaAfterLabels;
    float areaAfterCentring;
    float pillarX;  // corner 1 x of pillar (1, 1) after centring
};

class PlanPlacementSettings : public ::testing::TestWithParam<PlacementCase> {};

// The steps are called one by one so the width after labelling can be checked before centring
// changes it.
TEST_P(PlanPlacementSettings, LabelStepThenCentring) {
    const PlacementCase& c = GetParam();
    PlanOptions o;
    o.xcutDims = c.xcut;
    o.singleXcutDims = c.single;
    o.gobDims = c.gobs;
    const PlanInput in = PlanInputOf(TorvaPanel());
    PlanGeometry g = Layout(in, o);
    CalcGobOutlines(in, o, g);
    PlaceDimensionLabels(in, o, g);
    EXPECT_FLOAT_EQ(g.PlanWidth, c.areaAfterLabels);
    for (int r = 1; r <= 4; ++r) {
        // Rows up to dimX.size() expect a crosscut dimension; every later row expects none.
        const bool on = r <= static_cast<int>(c.dimX.size());
        EXPECT_EQ(g.XcutDimOn[r], on) << "row " << r;
        if (on) {
            EXPECT_FLOAT_EQ(g.XcutDimX[r], c.dimX[r - 1]) << "row " << r;
        }
    }
    // Centring squares the area and scales it by 1.2: 640 to 768, 760 to 912, 624 to 748.8.
    CenterPlan(g);
    EXPECT_FLOAT_EQ(g.PlanWidth, c.areaAfterCentring);
    EXPECT_FLOAT_EQ(g.PlanHeight, c.areaAfterCentring);
    EXPECT_FLOAT_EQ(g.PillarCorner[1][1][1].x, c.pillarX);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PlanPlacementSettings,
    ::testing::Values(PlacementCase{"Defaults", true, true, true, {60}, 640, 768, 170},
                      PlacementCase{"EveryRow", true, false, true, {60, 80, 100, 120}, 760, 912, 140 + 120},
                      PlacementCase{"AllOff", false, true, false, {}, 624, 748.8f, 60 + (624 - 440) / 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanPlacement, PlanWindowDefaultsPlaceTheDimensions) {
    PlanGeometry g;
    // The Annotated steps match the Defaults case: width 768 and pillar x 170.
    ASSERT_TRUE(ComputePlan(PlanInputOf(TorvaPanel()), {}, PlanSteps::Annotated, g));
    EXPECT_FLOAT_EQ(g.PlanWidth, 768);
    ExpectPoint(g.PillarCorner[1][1][1], 170, 184, "(1,1) corner 1");
    ExpectPoint(g.PillarCorner[1][1][3], 250, 244, "(1,1) corner 3");
    EXPECT_FLOAT_EQ(g.XcutDimX[1], 150);
    EXPECT_FLOAT_EQ(g.GobDimY[1], 164);
}

TEST(PlanPlacement, TwoSideGobsCentreOnTheSecondGobAndAreNotRaised) {
    const PlanInput in = PlanInputOf(TwoGobPanel());
    PlanGeometry g = Layout(in);
    CalcGobOutlines(in, {}, g);
    // The barrier dimensions sit at y 644, 20 above the 624 barrier tops, and both carry the value
    // 20.
    PlaceDimensionLabels(in, {}, g);
    EXPECT_FLOAT_EQ(g.PlanWidth, 1000);
    EXPECT_FLOAT_EQ(g.XcutDimX[1], 40);
    EXPECT_FLOAT_EQ(g.GobDimY[2], 644);
    EXPECT_FLOAT_EQ(g.GobDimY[3], 644);
    EXPECT_FLOAT_EQ(g.GobDimValue[2], 20);
    EXPECT_FLOAT_EQ(g.GobDimValue[3], 20);
    // Only centring changes the height here: 1000 becomes 1130, and the gob is shifted by (190,
    // 253). 253 is (1130 − 624) / 2, so the 624-high gob is centred vertically.
    CenterPlan(g);
    EXPECT_FLOAT_EQ(g.PlanWidth, 1130);
    EXPECT_FLOAT_EQ(g.PlanHeight, 1130) << "no raise by 1.2 with side gobs";
    ExpectPoint(g.GobVertex[1][1], 190, 253, "first gob bottom-left");
    ExpectPoint(g.GobVertex[1][3], 310, 877, "first gob top-right");
}

TEST(PlanPlacement, OneSideGobRaisesTheTopToTheGob) {
    TORVA_Input r = TwoGobPanel();
    // Loading 2 keeps gob 1 and drops slot 3.
    r.LoadingCondition = 2;
    PlanGeometry g;
    ASSERT_TRUE(ComputePlan(PlanInputOf(r), {}, PlanSteps::Annotated, g));
    EXPECT_FALSE(g.GobPresent[3]);
    // The gob (624 high) is centred vertically in the square area.
    EXPECT_NEAR(g.GobVertex[1][1].y, (g.PlanHeight - 624) / 2, Tol);
    EXPECT_NEAR(g.GobVertex[1][6].y, (g.PlanHeight + 624) / 2, Tol);
}

// ---- records without extent ------------------------------------------------------------------

struct InvalidCase {
    // `gafe` chooses between the GAFE and TORVA panel builders.
    const char* name;
    int entries;
    double centres;
    bool gafe;
};

class PlanWithoutExtent : public ::testing::TestWithParam<InvalidCase> {};

// Loading 3, 20 slabs and a 300 active extent would otherwise produce gobs, so only the entry
// count or the centres make these records fail.
TEST_P(PlanWithoutExtent, HasNoRowsNoAreaAndDrawsNothing) {
    const InvalidCase& c = GetParam();
    PlanInput in = c.gafe ? PlanInputOf(PlanPanel<GAFE_Input>(c.entries, 20, c.centres, 80, 90))
                          : PlanInputOf(PlanPanel<TORVA_Input>(c.entries, 20, c.centres, 80, 90));
    in.loadingCondition = 3;
    in.slab1 = in.slab2 = 20;
    in.activeGobExtent = 300;
    // For every step set, ComputePlan returns false and leaves no rows and a 0 by 0 area, and
    // DrawPlan records nothing on the canvas.
    for (PlanSteps steps : {PlanSteps::ExtentsOnly, PlanSteps::Outlines, PlanSteps::Annotated}) {
        PlanGeometry g;
        EXPECT_FALSE(ComputePlan(in, {}, steps, g));
        EXPECT_EQ(g.rows, 0);
        EXPECT_EQ(g.PlanWidth, 0);
        EXPECT_EQ(g.PlanHeight, 0);
        RecordingCanvas canvas;
        DrawPlan(g, in, {}, PlanDrawing{}, canvas);
        EXPECT_TRUE(canvas.Empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, PlanWithoutExtent,
    ::testing::Values(InvalidCase{"NoEntries", 0, 100, false}, InvalidCase{"OneEntry", 1, 100, false},
                      InvalidCase{"NegativeEntries", -3, 100, false}, InvalidCase{"TwelveEntries", 12, 100, false},
                      InvalidCase{"SevenGafeEntries", 7, 100, true}, InvalidCase{"ZeroCentres", 4, 0, false},
                      InvalidCase{"ZeroGafeCentres", 3, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Zero crosscut spacing, a NaN entry centre, and a 0° crosscut angle each make ComputePlan return
// false.
TEST(PlanWithoutExtentSpacing, ZeroOrMissingSpacingGivesNoArea) {
    PlanGeometry g;
    EXPECT_FALSE(ComputePlan(PlanInputOf(PlanPanel<TORVA_Input>(4, 20, 100, 0, 90)), {}, PlanSteps::Annotated, g));
    TORVA_Input nan = TorvaPanel();
    nan.EntryCenters[2] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(ComputePlan(PlanInputOf(nan), {}, PlanSteps::Annotated, g));
    // A crosscut along the entries never meets the next one.
    EXPECT_FALSE(ComputePlan(PlanInputOf(TorvaPanel(4, 0)), {}, PlanSteps::Annotated, g));
    // g is reused across the three calls and ends with zero width.
    EXPECT_EQ(g.PlanWidth, 0);
}

// The per-row arrays are read from index 1, and index 0 is left as 0. A 90° row counts as square
// and a 60° row does not.
TEST(PlanInputs, AdvancedGeometryTakesThePerRowSpacingAndAngle) {
    TORVA_Input r = TorvaPanel(4, 90);
    r.Advanced = 1;
    r.AdvXcutSpacing = {0, 70, 80, 90};
    r.AdvXcutAngles = {0, 90, 60, 90};
    const PlanInput in = PlanInputOf(r);
    EXPECT_FLOAT_EQ(in.rowSpacing[1], 70);
    EXPECT_FLOAT_EQ(in.rowAngle[2], 60);
    EXPECT_TRUE(in.squareRow[1]);
    EXPECT_FALSE(in.squareRow[2]);
    // With four entries there are three rows, so row 4 gets spacing 0 even though the advanced
    // array holds 90 there.
    EXPECT_FLOAT_EQ(in.rowSpacing[4], 0) << "rows beyond the layout stay empty";
    r.Advanced = 0;
    // With Advanced cleared, row 3 takes 80 from the panel instead of the advanced 90.
    EXPECT_FLOAT_EQ(PlanInputOf(r).rowSpacing[3], 80);
}
