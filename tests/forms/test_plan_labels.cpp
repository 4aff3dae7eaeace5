// Where the texts of a plan go: no text over another, none over or against a pillar but inside the
// one it names, none cut by the edge of the part shown, at the size a window first shows the plan
// and at every zoom step, for every example project.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/projectfile.h"
#include "core/settings.h"
#include "forms/gafe_form.h"
#include "forms/plan_fixture.h"
#include "forms/plan_labels.h"
#include "forms/plan_view.h"
#include "forms/torva_form.h"
#include "support/readable_plan.h"
#include "support/recording_canvas.h"

using namespace kesp;
using namespace kesp::testing;
namespace fs = std::filesystem;

namespace {

// Text measured in pixels, as a window's font measures it, and turned text half as large again;
// `pixelsPerUnit` is the scale the plan is shown at. Given a view, the canvas shows that part of
// the plan only, as a zoomed window does.
class ScaledCanvas : public RecordingCanvas {
public:
    explicit ScaledCanvas(float pixelsPerUnit) : scale_(pixelsPerUnit) {}
    ScaledCanvas(float pixels, const PlanView& view)
        : scale_(pixels / view.width),
          shown_(PlanRect{view.left, view.top + view.height, view.left + view.width, view.top}) {}
    float TextWidth(const std::string& text, PlanTextAngle angle) const override {
        return 7.0f * static_cast<float>(text.size()) * Factor(angle) / scale_;
    }
    float TextHeight(const std::string&, PlanTextAngle angle) const override { return 15.0f * Factor(angle) / scale_; }
    std::optional<PlanRect> Visible() const override { return shown_; }

private:
    static float Factor(PlanTextAngle angle) { return angle == PlanTextAngle::Up ? 1.5f : 1.0f; }
    float scale_;
    std::optional<PlanRect> shown_;
};

// Pixels across the plan in a plan window as it opens: View Plan, and View Plots of the gate
// entries, which opens smaller.
constexpr float WindowPixels = 450;
constexpr float SmallWindowPixels = 400;

struct Example {
    std::string name;
    Project project;
    PlanMethod method;
};

std::vector<Example> ExampleProjects() {
    std::vector<Example> out;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KESP_SOURCE_DIR) / "examples" / "library")) {
        if (entry.path().extension() != ".ksp") continue;
        Example e;
        e.name = entry.path().parent_path().filename().string() + "/" + entry.path().stem().string();
        ItemReader in = ItemReader::FromFile(entry.path().string());
        ReadProjectFile(in, 104, e.project);
        e.method = e.project.proj.ProjHeader.Mining == 1 ? PlanMethod::GAFE : PlanMethod::TORVA;
        // The working record as the parameter dialog leaves it for View Plan.
        if (e.method == PlanMethod::GAFE) GafeCopyToWorking(GafeLoadFromProject(e.project), e.project);
        else TorvaCopyToWorking(TorvaLoadFromProject(e.project), e.project);
        out.push_back(std::move(e));
    }
    std::sort(out.begin(), out.end(), [](const Example& a, const Example& b) { return a.name < b.name; });
    return out;
}

// The middle of a row's drawn pillars.
PlanPoint RowCentre(const PlanGeometry& g, int row) {
    PlanRect box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (int p = 1; p <= PlanPositions; ++p)
        if (g.PillarDrawn[row][p])
            for (int k = 1; k <= 4; ++k) {
                const PlanPoint c = g.PillarCorner[row][p][k];
                box = {std::min(box.left, c.x), std::min(box.bottom, c.y), std::max(box.right, c.x),
                       std::max(box.top, c.y)};
            }
    return {(box.left + box.right) / 2, (box.bottom + box.top) / 2};
}

}  // namespace

TEST(PlanLabels, NoTextOverAnotherOrOverAPillarItDoesNotNameInAnyExample) {
    const std::vector<Example> examples = ExampleProjects();
    ASSERT_GE(examples.size(), 40u) << "the example library";
    for (const Example& e : examples) {
        const PlanInput in = WorkingPlanInput(e.project.work, e.method);
        const PlanOptions o = PlanOptionsOf(Settings{}.options, e.project.Units);
        for (PlanTarget target : {PlanTarget::PlanWindow, PlanTarget::ResultsWindow})
            for (PlanPlotType type :
                 {PlanPlotType::PillarDimensions, PlanPlotType::UnitStrength, PlanPlotType::LoadBearingCapacity}) {
                if (target == PlanTarget::PlanWindow && type != PlanPlotType::PillarDimensions) continue;
                PlanDrawing d;
                d.target = target;
                d.plotType = type;
                for (int r = 1; r <= PlanMaxRows; ++r) {
                    d.results.unitStrength[r] = 1234.5 + r;
                    d.results.loadBearing[r] = 2.5e6 + r;
                }
                PlanGeometry g;
                ASSERT_TRUE(ComputePlanFor(in, o, d, g)) << e.name;
                // The whole plan as the window opens, then each Zoom In, which shows less of it; the
                // results plots never zoom.
                const int steps = target == PlanTarget::PlanWindow ? 8 : 0;
                for (const float pixels : {SmallWindowPixels, WindowPixels}) {
                    PlanView view = WholePlan(g);
                    for (int step = 0; step <= steps; ++step, view = ZoomIn(view)) {
                        ScaledCanvas c(pixels, view);
                        const auto labels = DrawPlan(g, in, o, d, c);
                        const std::string what = e.name + " plot " + std::to_string(static_cast<int>(type)) + " at " +
                                                 std::to_string(static_cast<int>(pixels)) + " px zoom " +
                                                 std::to_string(step);
                        ExpectReadable(g, c, labels, what);
                    }
                }
                if (target != PlanTarget::PlanWindow) continue;
                // Zoomed in step by step onto each row, as a rubber band would, the row shows its label
                // on the row.
                for (int r = 1; r <= g.rows; ++r) {
                    const PlanPoint centre = RowCentre(g, r);
                    bool labelled = false;
                    for (int step = 0; step <= steps && !labelled; ++step) {
                        const float side = g.PlanWidth / std::pow(1.5f, static_cast<float>(step));
                        const PlanView view{centre.x - side / 2, centre.y + side / 2, side, -side};
                        ScaledCanvas c(WindowPixels, view);
                        const std::string what = e.name + " row " + std::to_string(r) + " zoom " + std::to_string(step);
                        labelled = ExpectReadable(g, c, DrawPlan(g, in, o, d, c), what).count(r) > 0;
                    }
                    EXPECT_TRUE(labelled) << e.name << ": zoomed in onto row " << r << ", the row shows its label";
                }
            }
    }
}

TEST(PlanLabels, GateEntriesBetweenLongPanelsShowTheirDimensionsOnceZoomedIn) {
    // Two rows between two 1,000 ft panels: small pillars on a large plan.
    GAFE_Input r = PlanPanel<GAFE_Input>(3, 20, 100, 100, 90);
    r.EntryCenters[1] = 80;
    r.LoadingCondition = 3;
    r.SideGob1 = {1000, 0, 0, 0};
    r.SideGob2 = {1000, 0, 0, 0};
    const PlanInput in = PlanInputOf(r);
    PlanDrawing d;
    d.target = PlanTarget::ResultsWindow;
    PlanGeometry g;
    ASSERT_TRUE(ComputePlanFor(in, {}, d, g));
    ScaledCanvas whole(WindowPixels / g.PlanWidth);
    ExpectReadable(g, whole, DrawPlan(g, in, {}, d, whole), "whole plan");
    EXPECT_EQ(whole.TextsReading("1000").size(), 2u) << "the panels' widths fit";

    ScaledCanvas close(WindowPixels / (g.PlanWidth / 12));
    ExpectReadable(g, close, DrawPlan(g, in, {}, d, close), "zoomed in");
    EXPECT_EQ(close.TextsReading("80").size(), 1u);
    EXPECT_EQ(close.TextsReading("100").size(), 1u + 4u) << "row 2's entries and row 1's crosscuts";
    EXPECT_EQ(close.TextsReading("60x80").size(), 1u);
    EXPECT_EQ(close.TextsReading("80x80").size(), 1u);
}

// Turned text thicker than a row is wide: the middle rows' labels cannot stand upright on their
// rows. Across, a label that fits inside its pillar stands there; one wider than the pillar stands
// aside with a leader from the pillar's top.
class PlanRowLabelAside : public ::testing::TestWithParam<float> {};

TEST_P(PlanRowLabelAside, OnItsPillarOrWithALeader) {
    class ThickTurnedCanvas : public RecordingCanvas {
    public:
        explicit ThickTurnedCanvas(float perCharacter) : perCharacter_(perCharacter) {}
        float TextWidth(const std::string& text, PlanTextAngle) const override {
            return perCharacter_ * static_cast<float>(text.size());
        }
        float TextHeight(const std::string&, PlanTextAngle angle) const override {
            return angle == PlanTextAngle::Up ? 150.0f : 10.0f;
        }

    private:
        float perCharacter_;
    };
    const float perCharacter = GetParam();
    const bool fits = 5 * perCharacter < 80;  // "80x60" across a pillar 80 wide
    const PlanInput in = PlanInputOf(TorvaPanel());
    PlanGeometry g;
    ASSERT_TRUE(ComputePlanFor(in, {}, {}, g));
    ThickTurnedCanvas c(perCharacter);
    const auto labels = DrawPlan(g, in, {}, {}, c);
    ExpectReadable(g, c, labels, "thick turned text");
    int across = 0;
    for (const DrawnPlanLabel& l : labels) {
        if (l.kind != PlanLabelKind::RowLabel || l.angle != PlanTextAngle::Across) continue;
        ++across;
        EXPECT_EQ(l.text, "80x60");
        const PillarCorners& k = g.PillarCorner[l.names.index][4];
        if (fits) {
            EXPECT_FALSE(l.leader) << "row " << l.names.index << ": on its pillar, no leader";
            EXPECT_EQ(l.names.pillar, 4);
            EXPECT_TRUE(ConvexInside({k[1], k[4], k[3], k[2]}, TextBounds(c, l.at, l.text, l.angle), 0));
        } else {
            // The leader runs from the top of the row's fourth pillar.
            ASSERT_TRUE(l.leader) << "row " << l.names.index;
            EXPECT_EQ(*l.leader, (PlanPoint{(k[3].x + k[4].x) / 2, k[3].y}));
        }
    }
    EXPECT_GE(across, 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, PlanRowLabelAside, ::testing::Values(6.0f, 30.0f));

TEST(PlanLabels, AContestedPlaceGoesToTheEarlierKindAndTheOtherMovesOrIsLeftOut) {
    RecordingCanvas c;  // 6 units a character, 10 high
    PlanLabelLayout layout(c, {0, 0, 100, 100});
    layout.AddPillar({{40, 0}, {80, 0}, {80, 20}, {40, 20}}, {PlanOwner::Kind::Row, 2});
    layout.Add(PlanLabelKind::XcutDimension, "late", PlanTextAngle::Across, {{10, 50}}, {});
    layout.Add(PlanLabelKind::RowLabel, "first", PlanTextAngle::Across, {{10, 50}}, {});
    layout.Add(PlanLabelKind::GobDimension, "second", PlanTextAngle::Across, {{12, 55}, {10, 80}}, {});
    // On row 2's pillar: only a text that names row 2 may stand there, and only inside it, clear of
    // its edges (0.3 of the text's height of 10), not across them.
    layout.Add(PlanLabelKind::EntryDimension, "row1", PlanTextAngle::Across, {{45, 15}}, {PlanOwner::Kind::Row, 1});
    layout.Add(PlanLabelKind::EntryDimension, "row2", PlanTextAngle::Across, {{42, 15}, {45, 25}, {45, 15}},
               {PlanOwner::Kind::Row, 2});
    // Outside the area.
    layout.Add(PlanLabelKind::EntryDimension, "edge", PlanTextAngle::Across, {{95, 30}}, {});
    const auto drawn = layout.Draw();
    std::vector<std::string> texts;
    for (const auto& t : c.texts) texts.push_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second", "row2"}));
    EXPECT_EQ(c.TextsReading("second").at(0).at, (PlanPoint{10, 80}));
    EXPECT_EQ(c.TextsReading("row2").at(0).at, (PlanPoint{45, 15}));
    EXPECT_EQ(drawn.size(), 3u);
}

struct OverlapCase {
    const char* name;
    std::vector<PlanPoint> a, b;
    bool overlap;
};

class PlanConvexOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(PlanConvexOverlap, SeparatingAxes) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(ConvexOverlap(c.a, c.b, 1e-4f), c.overlap);
    EXPECT_EQ(ConvexOverlap(c.b, c.a, 1e-4f), c.overlap);
}

const std::vector<PlanPoint> Square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

INSTANTIATE_TEST_SUITE_P(
    Outlines, PlanConvexOverlap,
    ::testing::Values(
        OverlapCase{"Inside", Square, {{2, 2}, {4, 2}, {4, 4}, {2, 4}}, true},
        OverlapCase{"Touching", Square, {{10, 0}, {20, 0}, {20, 10}, {10, 10}}, false},
        // A leaning pillar whose bounding box would overlap, the pillar itself not.
        OverlapCase{"BesideASlope", {{0, 0}, {10, 10}, {10, 20}, {0, 10}}, {{6, 0}, {9, 0}, {9, 3}, {6, 3}}, false},
        OverlapCase{"SegmentThrough", Square, {{-5, 5}, {15, 5}}, true},
        OverlapCase{"SegmentPast", Square, {{-5, 12}, {15, 12}}, false},
        OverlapCase{"PointLike", Square, {{5, 5}, {5, 5}, {5, 5}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct InsideCase {
    const char* name;
    std::vector<PlanPoint> outline;
    PlanRect r;
    bool inside;
};

class PlanConvexInside : public ::testing::TestWithParam<InsideCase> {};

TEST_P(PlanConvexInside, EveryCornerWithinEveryEdge) {
    const InsideCase& c = GetParam();
    EXPECT_EQ(ConvexInside(c.outline, c.r, 1e-4f), c.inside);
}

// A pillar as the plan draws it (corners 1, 4, 3, 2: clockwise) and as a leaning parallelogram.
const std::vector<PlanPoint> Clockwise = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
const std::vector<PlanPoint> Leaning = {{0, 0}, {0, 10}, {10, 20}, {10, 10}};

INSTANTIATE_TEST_SUITE_P(Outlines, PlanConvexInside,
                         ::testing::Values(InsideCase{"Inside", Clockwise, {2, 2, 8, 8}, true},
                                           InsideCase{"InsideCounterClockwise", Square, {2, 2, 8, 8}, true},
                                           InsideCase{"OnTheEdges", Clockwise, {0, 0, 10, 10}, true},
                                           InsideCase{"AcrossTheTop", Clockwise, {2, 8, 8, 12}, false},
                                           InsideCase{"Outside", Clockwise, {12, 2, 14, 4}, false},
                                           // Inside the leaning pillar's bounding box, across its sloping top.
                                           InsideCase{"AcrossASlope", Leaning, {1, 8, 3, 12}, false},
                                           InsideCase{"InsideASlope", Leaning, {4, 6, 6, 12}, true}),
                         [](const auto& info) { return std::string(info.param.name); });
