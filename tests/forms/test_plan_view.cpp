// Zoom commands, rubber band and font steps of the plan window.
#include <gtest/gtest.h>

#include "forms/plan_view.h"

using namespace kesp;

namespace {

// Each field is compared within 1e-3 rather than exactly, because a zoom step scales by 2/3 in and
// 3/2 out (768 to 512, 768 to 1152), and float round trips of those factors need not land on the
// same bits.
void ExpectView(const PlanView& v, float left, float top, float width, float height) {
    EXPECT_NEAR(v.left, left, 1e-3f);
    EXPECT_NEAR(v.top, top, 1e-3f);
    EXPECT_NEAR(v.width, width, 1e-3f);
    EXPECT_NEAR(v.height, height, 1e-3f);
}

// The 768-unit square plan seen whole: top at y = 768 with a negative height, so plan y grows
// upward while the view runs down from its top edge to y = 0.
const PlanView Whole{0, 768, 768, -768};

}  // namespace

// Zooming keeps the centre at (384, 384): in, the width becomes 512, so left = 384 - 256 = 128 and
// top = 384 + 256 = 640.
TEST(PlanZoom, InThenOutGivesTheViewBackAndKeepsTheCentre) {
    const PlanView in = ZoomIn(Whole);
    ExpectView(in, 128, 640, 512, -512);
    const PlanView back = ZoomOut(in);
    ExpectView(back, Whole.left, Whole.top, Whole.width, Whole.height);
    // Out, the width is 1152, so left = 384 - 576 = -192 and top = 960; a zoomed-out view may
    // reach past the plan's own edges.
    const PlanView out = ZoomOut(Whole);
    ExpectView(out, -192, 960, 1152, -1152);
    ExpectView(ZoomIn(out), Whole.left, Whole.top, Whole.width, Whole.height);
    // Several steps each way, off-centre too.
    PlanView v = {100, 500, 300, -300};
    // The view's centre is (250, 350); three steps in and three out must come back to it within
    // the tolerance.
    for (int i = 0; i < 3; ++i) v = ZoomIn(v);
    for (int i = 0; i < 3; ++i) v = ZoomOut(v);
    ExpectView(v, 100, 500, 300, -300);
}

TEST(PlanZoom, WholePlanSpansTheArea) {
    PlanGeometry g;
    g.PlanWidth = g.PlanHeight = 768;
    // Exact equality through operator== here, with no tolerance, since WholePlan takes the plan's
    // measures as they are.
    EXPECT_EQ(WholePlan(g), Whole);
}

struct BandCase {
    const char* name;
    PlanPoint press, release;
    PlanView expected;
};

class PlanRubberBand : public ::testing::TestWithParam<BandCase> {};

// Press and release are plan points; whichever corners they are, the result's top-left is the
// smaller x with the larger y, and the side is the larger of the band's two extents.
TEST_P(PlanRubberBand, SquareAtTheTopLeftCorner) {
    const auto v = RubberBandView(Whole, GetParam().press, GetParam().release);
    ASSERT_TRUE(v.has_value());
    const PlanView& e = GetParam().expected;
    ExpectView(*v, e.left, e.top, e.width, e.height);
}

INSTANTIATE_TEST_SUITE_P(Drags, PlanRubberBand,
                         ::testing::Values(
                             // The same rectangle dragged each way: 200 wide, 100 high, top-left at (100, 500).
                             BandCase{"DownRight", {100, 500}, {300, 400}, {100, 500, 200, -200}},
                             BandCase{"UpLeft", {300, 400}, {100, 500}, {100, 500, 200, -200}},
                             BandCase{"UpRight", {100, 400}, {300, 500}, {100, 500, 200, -200}},
                             BandCase{"DownLeft", {300, 500}, {100, 400}, {100, 500, 200, -200}},
                             // Taller than wide: the height wins.
                             BandCase{"Tall", {100, 500}, {150, 200}, {100, 500, 300, -300}},
                             // Straight down: the width stays the view's, then both take the larger.
                             BandCase{"Vertical", {100, 500}, {100, 450}, {100, 500, 768, -768}},
                             BandCase{"Horizontal", {100, 500}, {160, 500}, {100, 500, 768, -768}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both extents zero is a click, not a band, so no view comes back and the caller keeps its current
// one.
TEST(PlanRubberBandClick, PressAndReleaseAtOnePointZoomsNothing) {
    EXPECT_FALSE(RubberBandView(Whole, {10, 20}, {10, 20}).has_value());
}

// Increase stops at 12 and leaves a size already above 12 as it is (14 stays 14); decrease stops
// at 1.
TEST(PlanFontSize, StepsOnePointBetweenTheLimits) {
    EXPECT_EQ(IncreasedFontSize(8), 9);
    EXPECT_EQ(IncreasedFontSize(11), 12);
    EXPECT_EQ(IncreasedFontSize(12), 12);
    EXPECT_EQ(IncreasedFontSize(14), 14);
    EXPECT_EQ(DecreasedFontSize(8), 7);
    EXPECT_EQ(DecreasedFontSize(1), 1);
}

// The square side is the smaller device extent, 300, centred across: (400 - 300) / 2 = 50. Plan y
// = 768 maps to device y = 0, so the y axis is flipped. Device (200, 150) maps back to plan ((200
// - 50) / 300 x 768, (300 - 150) / 300 x 768) = (384, 384). Scale() is device pixels per plan
// unit.
TEST(PlanViewportMapping, ViewFillsTheCentredSquareWithYUp) {
    // A device 400 wide and 300 high shows the square view in its middle 300 x 300.
    const PlanViewport vp(Whole, 0, 0, 400, 300);
    EXPECT_DOUBLE_EQ(vp.SquareLeft(), 50);
    EXPECT_DOUBLE_EQ(vp.Side(), 300);
    const auto topLeft = vp.ToDevice({0, 768});
    EXPECT_DOUBLE_EQ(topLeft.x, 50);
    EXPECT_DOUBLE_EQ(topLeft.y, 0);
    const auto bottomRight = vp.ToDevice({768, 0});
    EXPECT_DOUBLE_EQ(bottomRight.x, 350);
    EXPECT_DOUBLE_EQ(bottomRight.y, 300);
    const PlanPoint back = vp.ToPlan({200, 150});
    EXPECT_FLOAT_EQ(back.x, 384);
    EXPECT_FLOAT_EQ(back.y, 384);
    EXPECT_DOUBLE_EQ(vp.Scale(), 300.0 / 768);
}
