// Where the texts of a plan go: no text over another, none over a pillar it does not name, at the
// size a window first shows the plan and at every zoom step, for every example project.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
// `pixelsPerUnit` is the scale the plan is shown at.
class ScaledCanvas : public RecordingCanvas {
public:
    explicit ScaledCanvas(float pixelsPerUnit) : scale_(pixelsPerUnit) {}
    float TextWidth(const std::string& text, PlanTextAngle angle) const override {
        return 7.0f * static_cast<float>(text.size()) * Factor(angle) / scale_;
    }
    float TextHeight(const std::string&, PlanTextAngle angle) const override { return 15.0f * Factor(angle) / scale_; }

private:
    static float Factor(PlanTextAngle angle) { return angle == PlanTextAngle::Up ? 1.5f : 1.0f; }
    float scale_;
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
                // The whole plan as the window opens, then each Zoom In; the results plots never zoom.
                const int steps = target == PlanTarget::PlanWindow ? 8 : 0;
                int rowsLabelled = 0;
                for (const float pixels : {SmallWindowPixels, WindowPixels}) {
                    PlanView view = WholePlan(g);
                    for (int step = 0; step <= steps; ++step, view = ZoomIn(view)) {
                        ScaledCanvas c(pixels / view.width);
                        const auto labels = DrawPlan(g, in, o, d, c);
                        const std::string what = e.name + " plot " + std::to_string(static_cast<int>(type)) + " at " +
                                                 std::to_string(static_cast<int>(pixels)) + " px zoom " +
                                                 std::to_string(step);
                        rowsLabelled = ExpectReadable(g, c, labels, what);
                    }
                }
                if (target == PlanTarget::PlanWindow) {
                    EXPECT_EQ(rowsLabelled, g.rows) << e.name << ": zoomed in, every row shows its label";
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

TEST(PlanLabels, ARowLabelWithoutRoomStandsAsideWithALeader) {
    // Turned text thicker than a row is wide: the middle rows' labels cannot stand on their rows.
    class ThickTurnedCanvas : public RecordingCanvas {
    public:
        float TextHeight(const std::string&, PlanTextAngle angle) const override {
            return angle == PlanTextAngle::Up ? 150.0f : 10.0f;
        }
    };
    const PlanInput in = PlanInputOf(TorvaPanel());
    PlanGeometry g;
    ASSERT_TRUE(ComputePlanFor(in, {}, {}, g));
    ThickTurnedCanvas c;
    const auto labels = DrawPlan(g, in, {}, {}, c);
    ExpectReadable(g, c, labels, "thick turned text");
    int aside = 0;
    for (const DrawnPlanLabel& l : labels) {
        if (l.kind != PlanLabelKind::RowLabel || !l.leader) continue;
        ++aside;
        EXPECT_EQ(l.text, "80x60");
        EXPECT_EQ(l.angle, PlanTextAngle::Across);
        // The leader runs from the top of the row's fourth pillar to the text's nearest point.
        const PillarCorners& k = g.PillarCorner[l.names.index][4];
        const PlanPoint top{(k[3].x + k[4].x) / 2, k[3].y};
        const bool led = std::any_of(c.lines.begin(), c.lines.end(),
                                     [&](const RecordingCanvas::DrawnLine& line) { return line.from == top; });
        EXPECT_TRUE(led) << "row " << l.names.index;
    }
    EXPECT_GE(aside, 1);
}

TEST(PlanLabels, AContestedPlaceGoesToTheEarlierKindAndTheOtherMovesOrIsLeftOut) {
    RecordingCanvas c;  // 6 units a character, 10 high
    PlanLabelLayout layout(c, {0, 0, 100, 100});
    layout.AddPillar({{40, 0}, {60, 0}, {60, 20}, {40, 20}}, {PlanOwner::Kind::Row, 2});
    layout.Add(PlanLabelKind::XcutDimension, "late", PlanTextAngle::Across, {{10, 50}}, {});
    layout.Add(PlanLabelKind::RowLabel, "first", PlanTextAngle::Across, {{10, 50}}, {});
    layout.Add(PlanLabelKind::GobDimension, "second", PlanTextAngle::Across, {{12, 55}, {10, 80}}, {});
    // Over row 2's pillar: only a text that names row 2 may stand there.
    layout.Add(PlanLabelKind::EntryDimension, "row1", PlanTextAngle::Across, {{42, 15}}, {PlanOwner::Kind::Row, 1});
    layout.Add(PlanLabelKind::EntryDimension, "row2", PlanTextAngle::Across, {{42, 15}}, {PlanOwner::Kind::Row, 2});
    // Outside the area.
    layout.Add(PlanLabelKind::EntryDimension, "edge", PlanTextAngle::Across, {{95, 30}}, {});
    const auto drawn = layout.Draw();
    std::vector<std::string> texts;
    for (const auto& t : c.texts) texts.push_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second", "row2"}));
    EXPECT_EQ(c.TextsReading("second").at(0).at, (PlanPoint{10, 80}));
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
