// Pillar, side-row, gob and dimension drawing on a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "forms/plan_fixture.h"
#include "forms/plan_labels.h"
#include "support/recording_canvas.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Drawing coordinates are floats, so positions are compared within a hundredth of a drawing unit.
constexpr float Tol = 0.01f;

// Keeps the computed geometry with the canvas that recorded it, so tests can check drawn items
// against geometry points.
struct Drawn {
    PlanGeometry geometry;
    RecordingCanvas canvas;
};

// Computes the geometry, expecting success, then draws it on a recording canvas; the drawing and
// the options take their defaults when none are given.
Drawn Draw(const PlanInput& in, PlanDrawing d = {}, const PlanOptions& o = {}) {
    Drawn out;
    EXPECT_TRUE(ComputePlanFor(in, o, d, out.geometry));
    DrawPlan(out.geometry, in, o, d, out.canvas);
    return out;
}

// A dialog preview, annotated or not as Annotates decides from whether a results plan was shown
// before.
PlanDrawing Preview(bool plotsFromResults = false) {
    PlanDrawing d;
    d.target = PlanTarget::DialogPreview;
    d.annotate = Annotates(d.target, plotsFromResults);
    return d;
}

// Checks a text's anchor and angle, naming the text on failure.
void ExpectAt(const RecordingCanvas::DrawnText& t, float x, float y, PlanTextAngle angle) {
    EXPECT_NEAR(t.at.x, x, Tol) << t.text;
    EXPECT_NEAR(t.at.y, y, Tol) << t.text;
    EXPECT_EQ(t.angle, angle) << t.text;
}

// The caption of a pillar-dimension plan in feet, ending in the sentence every caption ends in.
const std::string FeetCaption = "KESP: Actual Pillar Dimensions (width*length, ft).  Entries shown from left to right.";

}  // namespace

TEST(PlanPillars, PlanWindowDefaultsOfFiveSquareRows) {
    // Entry centres of 100 and crosscut spacing of 80, with entries and crosscuts 20 wide, make
    // each pillar 100 − 20 = 80 by 80 − 20 = 60.
    const Drawn d = Draw(PlanInputOf(TorvaPanel()));
    const RecordingCanvas& c = d.canvas;
    ASSERT_FLOAT_EQ(d.geometry.PlanWidth, 768);
    // t is the tick's half length, a 75th of the plan width: 768 / 75 = 10.24.
    const float t = 768.0f / 75;

    // Sixteen outlines, four to a row. The first, row 1's position 1, is unfilled and spans
    // 170-250 across and 184-244 up.
    ASSERT_EQ(c.polygons.size(), 16u);
    const std::vector<PlanPoint> outline = {{170, 184}, {170, 244}, {250, 244}, {250, 184}};
    EXPECT_EQ(c.polygons[0].points, outline) << "corners 1, 4, 3, 2";
    EXPECT_FALSE(c.polygons[0].fill.has_value());

    // Entry dimension under position 1 of row 1, between the entry centre lines.
    EXPECT_EQ(c.LinesBetween({160, 144}, {260, 144}), 1);
    // Ticks run t either side of the line at each end; the right tick at 260 is counted twice
    // because row 2's dimension starts there.
    EXPECT_EQ(c.LinesBetween({160, 144 + t}, {160, 144 - t}), 1);
    EXPECT_EQ(c.LinesBetween({260, 144 + t}, {260, 144 - t}), 2) << "row 2's dimension starts on the same entry";
    const auto centres = c.TextsReading("100");
    ASSERT_EQ(centres.size(), 4u) << "one per row";
    // The "100" is anchored at its left end: the line's midpoint 210 less half the text's 18
    // (three glyphs of 6).
    ExpectAt(centres[0], 210 - 9, 144, PlanTextAngle::Across);

    // Row 1's crosscut dimension: one segment per pillar, chained from 174 to 494.
    for (int p = 0; p < 4; ++p) {
        // Row 1's segments start at y 174, 254, 334 and 414, each 80 long at x 150.
        const float y1 = 174 + 80.0f * static_cast<float>(p);
        EXPECT_EQ(c.LinesBetween({150, y1}, {150, y1 + 80}), 1) << p;
        // The first tick is drawn once and each later one twice, because neighbouring segments
        // share it.
        EXPECT_EQ(c.LinesBetween({150 - t, y1}, {150 + t, y1}), p == 0 ? 1 : 2) << "a tick in every crosscut " << p;
    }
    const auto spacings = c.TextsReading("80");
    ASSERT_EQ(spacings.size(), 4u) << "only row 1 with \"Dimension crosscut spacing ONCE\"";
    // The first "80" reads upwards, centred on the segment's midpoint 214: 214 − 6 = 208, which is
    // half its 12.
    ExpectAt(spacings[0], 150, 214 - 6, PlanTextAngle::Up);

    // Labels on position 4: top-left corner in the left half, inside the right rib in the right half,
    // standing off the pillar's top by the gap texts keep (0.3 of the text's thickness of 10).
    const auto labels = c.TextsReading("80x60");
    ASSERT_EQ(labels.size(), 4u);
    // Position 4 runs from y 424 to 484. Row 1's left rib is at 170 and row 2's at 170 + 100. In
    // the right half, rows 3 and 4 end at 450 and 550, and each text stands its thickness of 10
    // inside the rib.
    ExpectAt(labels[0], 170, 484 + 3, PlanTextAngle::Up);
    ExpectAt(labels[1], 270, 484 + 3, PlanTextAngle::Up);
    ExpectAt(labels[2], 450 - 10, 484 + 3, PlanTextAngle::Up);
    ExpectAt(labels[3], 550 - 10, 484 + 3, PlanTextAngle::Up);

    const auto caption = c.TextsReading(FeetCaption);
    ASSERT_EQ(caption.size(), 1u);
    // The caption starts 10 in from the left, on the plan's top edge, since y grows upwards.
    ExpectAt(caption[0], 10, 768, PlanTextAngle::Across);
}

// Angle in degrees, entry centres, crosscut spacing, and the label expected on each of the four
// rows.
struct LabelCase {
    double angle, centres, spacing;
    const char* label;
};

class PlanPillarLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PlanPillarLabel, SquareOrRhomboidSides) {
    const LabelCase& c = GetParam();
    // At 90 degrees the sides are the spacings less 20: 100 − 20 by 80 − 20 gives "80x60", and 60
    // − 20 by 100 − 20 gives "40x80".
    const Drawn d = Draw(PlanInputOf(PlanPanel<TORVA_Input>(5, 20, c.centres, c.spacing, c.angle)));
    EXPECT_EQ(d.canvas.TextsReading(c.label).size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlanPillarLabel,
                         ::testing::Values(LabelCase{90, 100, 80, "80x60"},
                                           LabelCase{60, 100, 80, "92x49"},  // wider than long: swapped
                                           LabelCase{60, 60, 100, "40x77"},  // not swapped
                                           LabelCase{90, 60, 100, "40x80"}));

TEST(PlanPillars, RhomboidSidesSwapWhenTheWidthIsTheLarger) {
    const PlanInput in = PlanInputOf(TorvaPanel(5, 60));
    // 0.8660254 is sin 60°: the sides come out as width ≈ 49.28 (80 × 0.866 − 20) and length ≈
    // 92.38 (80 / 0.866), with swapped set.
    const RhomboidSides s = CalcRhomboidSides(in, 1);
    EXPECT_TRUE(s.swapped);
    EXPECT_NEAR(s.width, 80 * 0.8660254f - 20, Tol);
    EXPECT_NEAR(s.length, 80 / 0.8660254f, Tol);
}

TEST(PlanPillars, ALeftRowCarriesItsLabelOnPositionSix) {
    // Row 2 gets an extra pillar at position 6, which is drawn and labelled only with loading
    // condition 1; with condition 0 row 2 has no label, leaving 3.
    for (std::int16_t loading : {0, 1}) {
        TORVA_Input r = TorvaPanel();
        r.LoadingCondition = loading;
        r.LeftPillars.PillarLeft[2] = 1;
        const Drawn d = Draw(PlanInputOf(r));
        const auto labels = d.canvas.TextsReading("80x60");
        if (loading == 0) {
            EXPECT_EQ(labels.size(), 3u) << "position 6 is not drawn in development: no label";
            continue;
        }
        ASSERT_EQ(labels.size(), 4u);
        // Row 2's label sits the usual gap of 3 above corner 4 of position 6, and the two extra
        // outlines make 18.
        EXPECT_NEAR(labels[1].at.y, d.geometry.PillarCorner[2][6][4].y + 3, Tol) << "above position 6";
        EXPECT_EQ(d.canvas.polygons.size(), 18u);
    }
}

struct CaptionCase {
    PlanMethod method;
    PlanPlotType type;
    std::int16_t units, strengthUnits, loadUnits;
    const char* caption;
};

class PlanCaptionText : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(PlanCaptionText, PrefixTitleAndUnit) {
    const CaptionCase& c = GetParam();
    PlanOptions o;
    o.units = c.units;
    o.strengthUnits = c.strengthUnits;
    o.loadUnits = c.loadUnits;
    // Every caption is a prefix ("KESP", or "KESP (LW)" for GAFE), a plot title, the unit in
    // brackets, and the fixed sentence about entries.
    EXPECT_EQ(PlanCaption(c.method, c.type, o), std::string(c.caption) + ".  Entries shown from left to right.");
}

// Feet give psi or psf by strength units, and lbs or tons by load units; metres give kPa and kN,
// and still kN with load units 1.
INSTANTIATE_TEST_SUITE_P(Plots, PlanCaptionText,
                         ::testing::Values(CaptionCase{PlanMethod::TORVA, PlanPlotType::PillarDimensions, 1, 0, 0,
                                                       "KESP: Actual Pillar Dimensions (width*length, m)"},
                                           CaptionCase{PlanMethod::TORVA, PlanPlotType::UnitStrength, 0, 0, 0,
                                                       "KESP: Unit Pillar Strength (psi)"},
                                           CaptionCase{PlanMethod::TORVA, PlanPlotType::UnitStrength, 0, 1, 0,
                                                       "KESP: Unit Pillar Strength (psf)"},
                                           CaptionCase{PlanMethod::GAFE, PlanPlotType::UnitStrength, 1, 0, 0,
                                                       "KESP (LW): Unit Pillar Strength (kPa)"},
                                           CaptionCase{PlanMethod::TORVA, PlanPlotType::LoadBearingCapacity, 0, 0, 0,
                                                       "KESP: Pillar Load Bearing Capacity (lbs)"},
                                           CaptionCase{PlanMethod::TORVA, PlanPlotType::LoadBearingCapacity, 0, 0, 1,
                                                       "KESP: Pillar Load Bearing Capacity (tons)"},
                                           CaptionCase{PlanMethod::GAFE, PlanPlotType::LoadBearingCapacity, 1, 0, 1,
                                                       "KESP (LW): Pillar Load Bearing Capacity (kN)"}));

TEST(PlanPillars, ResultPlotsLabelEachRowWithItsValue) {
    PlanDrawing d;
    d.target = PlanTarget::ResultsWindow;
    d.plotType = PlanPlotType::UnitStrength;
    for (int r = 1; r <= 4; ++r) d.results.unitStrength[r] = 1000 * r + 0.5;  // halves round up
    PlanOptions o;
    o.strengthUnits = 1;
    // Strength units 1 make the caption read psf.
    const Drawn drawn = Draw(PlanInputOf(TorvaPanel()), d, o);
    // Each row is labelled once with its own value, so 1000r + 0.5 is shown as 1000r + 1.
    for (const char* label : {"1001", "2001", "3001", "4001"})
        EXPECT_EQ(drawn.canvas.TextsReading(label).size(), 1u) << label;
    EXPECT_EQ(drawn.canvas.TextsReading("KESP: Unit Pillar Strength (psf).  Entries shown from left to right.").size(),
              1u);
    d.plotType = PlanPlotType::LoadBearingCapacity;
    // A large load is printed in full, 2.5e6 as "2500000", with the options at their defaults.
    d.results.loadBearing[3] = 2.5e6;
    EXPECT_EQ(Draw(PlanInputOf(TorvaPanel()), d).canvas.TextsReading("2500000").size(), 1u);
}

TEST(PlanPillars, PreviewShowsOutlinesOnlyUntilAResultsPlanWasShown) {
    const PlanInput in = PlanInputOf(TorvaPanel());
    // Unannotated, the preview draws the 16 outlines with no lines or texts, and its plan is 748.8
    // wide rather than 768.
    const Drawn plain = Draw(in, Preview(false));
    EXPECT_EQ(plain.canvas.polygons.size(), 16u);
    EXPECT_TRUE(plain.canvas.lines.empty());
    EXPECT_TRUE(plain.canvas.texts.empty());
    EXPECT_NEAR(plain.geometry.PlanWidth, 748.8f, Tol) << "no room made for dimensions";

    // Annotated, the preview lays the plan out as the plan window does, so the crosscut dimension
    // stands beside its own pillars.
    const Drawn annotated = Draw(in, Preview(true));
    EXPECT_FLOAT_EQ(annotated.geometry.PlanWidth, 768);
    EXPECT_EQ(annotated.canvas.TextsReading(FeetCaption).size(), 1u);
    EXPECT_EQ(annotated.canvas.LinesBetween({150, 174}, {150, 254}), 1);
}

TEST(PlanPillars, EveryDimensionOffLeavesLabelsAndCaption) {
    PlanOptions o;
    // With all three kinds of dimension off, no line is drawn at all; labels and the caption are
    // texts and stay.
    o.entryDims = o.xcutDims = o.gobDims = false;
    const Drawn d = Draw(PlanInputOf(TorvaPanel()), {}, o);
    EXPECT_TRUE(d.canvas.lines.empty());
    EXPECT_EQ(d.canvas.TextsReading("80x60").size(), 4u);
    EXPECT_EQ(d.canvas.TextsReading(FeetCaption).size(), 1u);
}

// ---- side rows -----------------------------------------------------------------------------------

TEST(PlanSideRows, RowALabelShowsWithoutTheAnnotation) {
    // Loading condition 2 with side row A 40 wide, drawn as a preview without annotation.
    TORVA_Input r = TwoGobPanel();
    r.LoadingCondition = 2;
    r.LeftPillars.RowA = 1;
    r.LeftPillars.WidthA = 40;
    const Drawn d = Draw(PlanInputOf(r), Preview(false));
    EXPECT_EQ(d.canvas.polygons.size(), 12u + 6u + 2u);
    // Row A's label is the only text this preview draws, and it stands at corner 4 of the side
    // row's position 6.
    const auto labels = d.canvas.TextsReading("40x60");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NEAR(labels[0].at.x, d.geometry.SidePillarCorner[1][6][4].x, Tol);
    EXPECT_TRUE(d.canvas.lines.empty()) << "no entry dimension without the annotation";

    const Drawn annotated = Draw(PlanInputOf(r));
    // Row A's first pillar: the entry dimension reaches 10 beyond each of its ribs, to the entry
    // centre lines.
    const PillarCorners& a1 = annotated.geometry.SidePillarCorner[1][1];
    // Square rows: the entry dimension of a side row stands half the uniform spacing below it.
    EXPECT_EQ(annotated.canvas.LinesBetween({a1[1].x - 10, a1[1].y - 40}, {a1[2].x + 10, a1[1].y - 40}), 1);
}

// Row B is drawn in the preview with loading condition 2 (20 outlines), but in the plan window
// only with condition 3, which gives 22; condition 2 there draws 14.
TEST(PlanSideRows, RowBNeedsTwoSideGobsInThePlanWindowsOnly) {
    TORVA_Input r = TwoGobPanel();
    r.LoadingCondition = 2;
    r.LeftPillars.RowB = 1;
    r.LeftPillars.WidthB = 40;
    EXPECT_EQ(Draw(PlanInputOf(r), Preview()).canvas.polygons.size(), 12u + 6u + 2u);
    EXPECT_EQ(Draw(PlanInputOf(r)).canvas.polygons.size(), 12u + 2u);
    r.LoadingCondition = 3;
    EXPECT_EQ(Draw(PlanInputOf(r)).canvas.polygons.size(), 12u + 6u + 4u);
}

// Loading condition 1 draws the 12 main outlines alone, whether side rows are set or not.
TEST(PlanSideRows, DevelopmentDrawsNoSideRowsOrGobs) {
    TORVA_Input r = TwoGobPanel();
    r.LoadingCondition = 1;
    r.LeftPillars.RowA = r.LeftPillars.RowB = 1;
    r.LeftPillars.WidthA = r.LeftPillars.WidthB = 40;
    EXPECT_EQ(Draw(PlanInputOf(r), Preview()).canvas.polygons.size(), 12u);
}

// ---- gobs and their dimensions -------------------------------------------------------------------

struct TwoGobCase {
    // name labels the instance, schematic draws the gobs narrower than their extent, and gobDims
    // turns the gob dimensions on.
    const char* name;
    bool schematic;
    bool gobDims;
};

class PlanGobDrawing : public ::testing::TestWithParam<TwoGobCase> {};

TEST_P(PlanGobDrawing, OutlinesWidthsSlabCutsAndTheActiveGob) {
    const TwoGobCase& tc = GetParam();
    TORVA_Input r = TwoGobPanel();
    r.ActiveGob.Extent = 300;
    PlanOptions o;
    o.gobWidthSchematic = tc.schematic;
    o.gobDims = tc.gobDims;
    const Drawn d = Draw(PlanInputOf(r), {}, o);
    const RecordingCanvas& c = d.canvas;
    // t, the tick half length, follows the plan width as before: 1130 / 75 in the schematic cases.
    const float area = d.geometry.PlanWidth;
    const float t = area / 75;

    // Twelve pillars come first, then the gobs and barriers: index 12 is the first gob and 13 the
    // barrier beside it.
    ASSERT_EQ(c.polygons.size(), 12u + 4u);
    const auto& gob = c.polygons[12].points;  // vertices 1, 6, 5, 4, 3, 2
    ASSERT_EQ(gob.size(), 6u);
    if (tc.schematic) {
        EXPECT_FLOAT_EQ(area, 1130);
        // Schematic: the first gob is 120 wide (190-310) although it reads 500, and three of its
        // six vertices coincide at (190, 877).
        const std::vector<PlanPoint> first = {{190, 253}, {190, 877}, {190, 877}, {190, 877}, {310, 877}, {310, 253}};
        EXPECT_EQ(gob, first);
        // The barrier spans 310-370, reading 60, with its corner cut from (350, 653) to (370,
        // 633); the 350-370 part is the slab of 20, dimensioned at y 897, which is 20 above the
        // gob top of 877.
        const std::vector<PlanPoint> barrier1 = {{310, 253}, {310, 877}, {350, 877},
                                                 {350, 653}, {370, 633}, {370, 253}};
        EXPECT_EQ(c.polygons[13].points, barrier1);
    } else {
        // To scale, the gob spans its full 500.
        EXPECT_FLOAT_EQ(gob[5].x - gob[0].x, 500);
    }

    // Every gob's width reads its extent; the barriers read their drawn width.
    const float widthY = d.geometry.GobDimY[1];
    if (tc.schematic && tc.gobDims) {
        EXPECT_FLOAT_EQ(widthY, 293);
    }
    // Each of the two gobs reads its extent of 500, each barrier its 60 and each slab its 20; none
    // of these appear with gob dimensions off.
    EXPECT_EQ(c.TextsReading("500").size(), tc.gobDims ? 2u : 0u);
    EXPECT_EQ(c.TextsReading("60").size(), tc.gobDims ? 2u : 0u);
    const auto slabs = c.TextsReading("20");
    EXPECT_EQ(slabs.size(), tc.gobDims ? 2u : 0u);
    if (tc.schematic && tc.gobDims) {
        EXPECT_EQ(c.LinesBetween({190, 293}, {310, 293}), 1);
        EXPECT_EQ(c.LinesBetween({350, 897}, {370, 897}), 1);
        EXPECT_EQ(c.LinesBetween({690, 897}, {710, 897}), 1);
        // The slab text is centred on 360, less half its 12.
        ExpectAt(slabs[0], 360 - 6, 897, PlanTextAngle::Across);
    }

    // The active gob: from the top of row 2's position 6 to the top of the gobs.
    const PlanPoint top = d.geometry.PillarCorner[2][6][3];
    const float x = top.x + 10;
    if (tc.schematic) {
        EXPECT_FLOAT_EQ(x, 580);
        EXPECT_FLOAT_EQ(top.y, 773);
    }
    const float gobTop = d.geometry.GobVertex[1][6].y;
    EXPECT_EQ(c.LinesBetween({x, top.y}, {x, gobTop}), 1);
    EXPECT_EQ(c.LinesBetween({x - t, gobTop}, {x + t, gobTop}), 1);
    const auto extent = c.TextsReading("300");
    ASSERT_EQ(extent.size(), 1u) << "the input extent, not the drawn length";
    // "300" is anchored 1.2 × 18 below the gob top, 18 being its three glyphs at 6.
    ExpectAt(extent[0], x, gobTop - 1.2f * 18, PlanTextAngle::Up);
}

// The lambda turns each case's name into the instance's suffix.
INSTANTIATE_TEST_SUITE_P(Options, PlanGobDrawing,
                         ::testing::Values(TwoGobCase{"Schematic", true, true}, TwoGobCase{"ToScale", false, true},
                                           TwoGobCase{"NoGobDimensions", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The unannotated preview draws the 16 outlines alone, whatever the active gob's extent.
TEST(PlanGobDrawing, PreviewWithoutAnnotationDrawsOutlinesOnly) {
    TORVA_Input r = TwoGobPanel();
    r.ActiveGob.Extent = 300;
    const Drawn d = Draw(PlanInputOf(r), Preview());
    EXPECT_EQ(d.canvas.polygons.size(), 16u);
    EXPECT_TRUE(d.canvas.lines.empty());
    EXPECT_TRUE(d.canvas.texts.empty());
}

TEST(PlanGobDrawing, WithoutSideGobsTheActiveGobRisesTwoSpacingsAbovePosition6) {
    TORVA_Input r = TorvaPanel();
    r.ActiveGob.Extent = 300;
    const Drawn d = Draw(PlanInputOf(r));
    const PlanPoint top = d.geometry.PillarCorner[2][6][3];
    // Two spacings would reach into the caption's line: the dimension stops a tick below it.
    const float belowCaption = d.geometry.PlanHeight - 10 - d.geometry.PlanWidth / 75;
    // top.y + 160 is two spacings of 80 above position 6; the assertion makes sure the cap is the
    // one that applies.
    ASSERT_GT(top.y + 160, belowCaption);
    EXPECT_EQ(d.canvas.LinesBetween({top.x + 10, top.y}, {top.x + 10, belowCaption}), 1);
}

// With zeroed barriers and slabs in a results window, TORVA prints "0" twice while GAFE prints
// none; the two gob extents read 500 in both.
TEST(PlanGobDrawing, GafeLeavesZeroWidthsUnprintedAndTorvaPrintsThem) {
    for (PlanMethod method : {PlanMethod::TORVA, PlanMethod::GAFE}) {
        PlanInput in = PlanInputOf(TwoGobPanel());
        in.method = method;
        in.barrier1 = in.barrier2 = 0;
        in.slab1 = in.slab2 = 0;
        PlanDrawing d;
        d.target = PlanTarget::ResultsWindow;
        const Drawn drawn = Draw(in, d);
        EXPECT_EQ(drawn.canvas.TextsReading("0").size(), method == PlanMethod::TORVA ? 2u : 0u);
        EXPECT_EQ(drawn.canvas.TextsReading("500").size(), 2u) << "gob extents, drawn to scale";
    }
}

TEST(PlanGobDrawing, GafePlanWindowDrawsNoActiveGobAndTheResultsWindowDoes) {
    // A GAFE panel with loading condition 3 and two side gobs; the row A it sets is not drawn, and
    // both windows draw the same 12 outlines.
    GAFE_Input r = PlanPanel<GAFE_Input>(3, 20, 100, 80, 90);
    r.LoadingCondition = 3;
    r.SideGob1 = {400, 0, 50, 0};
    r.SideGob2 = {400, 0, 50, 0};
    r.ActiveGob.Extent = 900;
    r.LeftPillars.RowA = 1;  // no GAFE plan shows side rows
    r.LeftPillars.WidthA = 30;
    PlanDrawing window;
    PlanDrawing results;
    results.target = PlanTarget::ResultsWindow;
    const Drawn w = Draw(PlanInputOf(r), window);
    const Drawn res = Draw(PlanInputOf(r), results);
    // The active gob's extent shows in the results window only.
    EXPECT_EQ(w.canvas.TextsReading("900").size(), 0u);
    EXPECT_EQ(res.canvas.TextsReading("900").size(), 1u);
    EXPECT_EQ(w.canvas.polygons.size(), 8u + 4u);
    EXPECT_EQ(res.canvas.polygons.size(), 8u + 4u);
    EXPECT_EQ(
        res.canvas
            .TextsReading("KESP (LW): Actual Pillar Dimensions (width*length, ft).  Entries shown from left to right.")
            .size(),
        1u);
    // With the belt entry first the active gob stands beside row 1 and every label on the right rib.
    const PlanPoint top = res.geometry.PillarCorner[1][6][3];
    EXPECT_EQ(res.canvas.LinesBetween({top.x + 10, top.y}, {top.x + 10, res.geometry.GobVertex[1][6].y}), 1);
    const auto labels = res.canvas.TextsReading("80x60");
    ASSERT_EQ(labels.size(), 2u);
    // The label stands inside the right rib: corner 3 of position 4 less the text thickness of 10.
    EXPECT_NEAR(labels[0].at.x, res.geometry.PillarCorner[1][4][3].x - 10, Tol);
}

TEST(PlanGobDrawing, GafeTwoEntriesWithoutBeltOptionKeepTheActiveGobOnTheRowTheyHave) {
    // Two entries give a single row; with belt entry first turned off, the active gob still rises
    // beside row 1, up two spacings or to a tick below the caption, whichever is lower.
    GAFE_Input r = PlanPanel<GAFE_Input>(2, 20, 100, 80, 90);
    r.ActiveGob.Extent = 900;
    PlanOptions o;
    o.beltEntryFirst = false;
    PlanDrawing d;
    d.target = PlanTarget::ResultsWindow;
    const Drawn drawn = Draw(PlanInputOf(r), d, o);
    EXPECT_EQ(drawn.canvas.TextsReading("900").size(), 1u);
    const PlanPoint top = drawn.geometry.PillarCorner[1][6][3];
    const float belowCaption = drawn.geometry.PlanHeight - 10 - drawn.geometry.PlanWidth / 75;
    EXPECT_EQ(drawn.canvas.LinesBetween({top.x + 10, top.y}, {top.x + 10, std::min(top.y + 160, belowCaption)}), 1);
}

namespace {

// Glyphs twice as wide as the recording canvas's: the caption no longer fits on one line.
class WideTextCanvas : public RecordingCanvas {
public:
    // Twelve per glyph, against the recording canvas's six.
    float TextWidth(const std::string& text, PlanTextAngle) const override {
        return 12.0f * static_cast<float>(text.size());
    }
};

TEST(PlanCaption, WrapsWithinThePlanAndKeepsTheDimensionsBelowIt) {
    TORVA_Input r = TorvaPanel();
    r.ActiveGob.Extent = 2000;  // a dimension that would run up to the top edge
    const PlanInput in = PlanInputOf(r);
    PlanGeometry g;
    // The geometry is computed with the default options and drawing, then drawn on the wide
    // canvas.
    ASSERT_TRUE(ComputePlanFor(in, {}, {}, g));
    WideTextCanvas c;
    DrawPlan(g, in, {}, {}, c);

    std::vector<RecordingCanvas::DrawnText> lines;
    for (const auto& t : c.texts)
        if (t.angle == PlanTextAngle::Across && t.at.x == 10) lines.push_back(t);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each line fits the plan width less a margin of 10 on either side.
        EXPECT_LE(c.TextWidth(lines[i].text, PlanTextAngle::Across), g.PlanWidth - 20) << lines[i].text;
        EXPECT_FLOAT_EQ(lines[i].at.y, g.PlanHeight - 10.0f * static_cast<float>(i)) << "one line under the other";
        // The break swallows the spaces, so two go back after a line ending in a full stop and one
        // otherwise, and the lines rejoin into the caption.
        if (!joined.empty()) joined += joined.back() == '.' ? "  " : " ";
        joined += lines[i].text;
    }
    EXPECT_EQ(joined, FeetCaption) << "nothing lost at the breaks";

    // Every line of the drawing stays below the caption's last line.
    const float captionBottom = g.PlanHeight - 10.0f * static_cast<float>(lines.size());
    for (const auto& l : c.lines) {
        EXPECT_LT(l.from.y, captionBottom);
        EXPECT_LT(l.to.y, captionBottom);
    }
    RecordingCanvas one;  // the usual measures keep the caption on one line
    DrawPlan(g, in, {}, {}, one);
    EXPECT_EQ(one.TextsReading(FeetCaption).size(), 1u);
}

}  // namespace

namespace {

// Turned text thicker than an entry is wide (a small window): the crosscut spacings move to the
// outer side of their dimension line, off the pillars.
class ThickTextCanvas : public RecordingCanvas {
public:
    // Every text is 30 thick, more than the entry's width of 20.
    float TextHeight(const std::string&, PlanTextAngle) const override { return 30.0f; }
};

TEST(PlanPillars, ThickCrosscutLabelsStandOutsideTheirLine) {
    const PlanInput in = PlanInputOf(TorvaPanel());
    PlanGeometry g;
    ASSERT_TRUE(ComputePlanFor(in, {}, {}, g));
    ThickTextCanvas c;
    DrawPlan(g, in, {}, {}, c);
    const auto spacings = c.TextsReading("80");
    ASSERT_EQ(spacings.size(), 4u);
    // Each spacing stands its full thickness to the left of the line: 150 − 30 = 120.
    for (const auto& t : spacings) EXPECT_NEAR(t.at.x, 150 - 30, Tol) << "left of the line at x 150";
}

}  // namespace

// ---- the part of the plan a zoomed window shows ---------------------------------------------------

namespace {

// The recording canvas showing only part of the plan.
class PartCanvas : public RecordingCanvas {
public:
    // Shows only the given rectangle, as {left, bottom, right, top}, and measures text at
    // perCharacter per glyph.
    PartCanvas(PlanRect shown, float perCharacter) : shown_(shown), perCharacter_(perCharacter) {}
    std::optional<PlanRect> Visible() const override { return shown_; }
    float TextWidth(const std::string& text, PlanTextAngle) const override {
        return perCharacter_ * static_cast<float>(text.size());
    }

private:
    PlanRect shown_;
    float perCharacter_;
};

// The plan window's defaults of five square rows (area 768): row 1's entry dimension runs from
// x 160 to 260 at y 144, its "100" centred from 201 to 219; row 1's crosscut dimension stands at
// x 150, its first "80" reading upwards from y 208 to 220 on the segment from 174 to 254. The
// caption starts at (10, 768); with glyphs 12 wide it takes two lines.
struct InViewCase {
    const char* name;
    PlanRect shown;
    float perCharacter;
    std::string text;                // "" stands for the caption's lines, each starting at x 10
    std::size_t count;               // texts reading `text`
    std::optional<PlanPoint> oneAt;  // where one of them stands
};

class PlanInView : public ::testing::TestWithParam<InViewCase> {};

// Every text DrawPlan reports must lie wholly within the part shown, to within Tol.
TEST_P(PlanInView, TextsStandWholeInThePartShownOrAreLeftOut) {
    const InViewCase& c = GetParam();
    const PlanInput in = PlanInputOf(TorvaPanel());
    PlanGeometry g;
    ASSERT_TRUE(ComputePlanFor(in, {}, {}, g));
    PartCanvas canvas(c.shown, c.perCharacter);
    // DrawPlan returns the labels it placed, each with its anchor, text and angle.
    const auto labels = DrawPlan(g, in, {}, {}, canvas);
    for (const DrawnPlanLabel& l : labels) {
        const PlanRect r = TextBounds(canvas, l.at, l.text, l.angle);
        EXPECT_TRUE(c.shown.Contains(r, Tol)) << "\"" << l.text << "\" cut at the edge";
    }
    std::size_t count = 0;
    // With no expected position, the search counts as found from the start.
    bool found = !c.oneAt;
    for (const auto& t : canvas.texts) {
        // An empty text counts caption lines, which are the across texts at x 10.
        const bool counted = c.text.empty() ? t.at.x == 10 && t.angle == PlanTextAngle::Across : t.text == c.text;
        if (!counted) continue;
        ++count;
        if (c.oneAt && std::fabs(t.at.x - c.oneAt->x) < Tol && std::fabs(t.at.y - c.oneAt->y) < Tol) found = true;
    }
    EXPECT_EQ(count, c.count);
    EXPECT_TRUE(found) << "one at (" << c.oneAt.value_or(PlanPoint{}).x << ", " << c.oneAt.value_or(PlanPoint{}).y
                       << ")";
}

// Shown from x 205, "100" (201-219) shifts to 211 = 205 + 6 and ends at 229, still before the tick
// at 260. From 255, only 5 of the line is in view, too little for 18, so row 1's text is dropped
// and 3 remain. A bottom edge of 212 cuts the first "80" (208-220), so it moves up to start at
// 218. A left edge of 20 drops the caption, which starts at 10. A top edge of 763 cuts the first
// caption line at 768, so neither line is drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanInView,
    ::testing::Values(InViewCase{"WholePlan", {0, 0, 768, 768}, 6, "100", 4, PlanPoint{201, 144}},
                      // The left edge cuts row 1's "100": it moves right along its line, a blank (6) off the edge.
                      InViewCase{
                          "EntryDimensionMovesAlongItsLine", {205, 0, 768, 768}, 6, "100", 4, PlanPoint{211, 144}},
                      // Too little of the line is in view: the text is left out rather than set past the tick,
                      // where it would read as row 2's.
                      InViewCase{"EntryDimensionLeftOut", {255, 0, 768, 768}, 6, "100", 3, std::nullopt},
                      // The bottom edge cuts the first "80": it moves up along its segment.
                      InViewCase{"CrosscutDimensionMovesUp", {0, 212, 768, 768}, 6, "80", 4, PlanPoint{150, 218}},
                      InViewCase{"CaptionWhole", {0, 0, 768, 768}, 6, FeetCaption, 1, PlanPoint{10, 768}},
                      InViewCase{"CaptionCutIsLeftOut", {20, 0, 768, 768}, 6, FeetCaption, 0, std::nullopt},
                      // The top edge cuts the first of the caption's lines only: none is drawn, since the other
                      // alone would mislead.
                      InViewCase{"CaptionLinesAllOrNone", {0, 0, 768, 763}, 12, "", 0, std::nullopt},
                      InViewCase{"CaptionLinesWhole", {0, 0, 768, 768}, 12, "", 2, PlanPoint{10, 768}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
