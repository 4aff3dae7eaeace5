// The data of the results window's graphs: the sweeps through the run controllers (x values,
// points, series, the input put back, failed points), the stress profiles from the engine's
// files, and the legend texts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/gafe_run.h"
#include "analysis/graph_sweeps.h"
#include "analysis/multi_seam_support.h"
#include "analysis/zub2d_results.h"
#include "engines/test_gafe_fixture.h"
#include "stressengine/pimozub.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// The results window and graph window as a request sees them.
class RecordingGraphHost : public GraphRequestHost {
public:
    explicit RecordingGraphHost(const RecordingBox& box) : box_(box) {}
    void SetResultsWindowBusy(bool busy) override {
        calls.push_back(busy ? "busy" : "free");
        boxesWhenFree = box_.shown.size();
    }
    void ShowGraph(GraphCode code, const GraphTable& table) override {
        calls.push_back("graph " + std::to_string(static_cast<int>(code)));
        pointsShown = table.PointCount;
    }
    void ResetMainWindowPointer() override { calls.push_back("pointer"); }

    std::vector<std::string> calls;
    std::size_t boxesWhenFree = 0;
    int pointsShown = -1;

private:
    const RecordingBox& box_;
};

const std::vector<std::string> RequestCalls(int code) {
    return {"busy", "free", "graph " + std::to_string(code), "pointer"};
}

std::vector<float> Column(const GraphTable& t, int column) {
    std::vector<float> v;
    for (int j = 1; j <= t.PointCount; ++j) v.push_back(t.At(column, j));
    return v;
}

// A single-seam room-and-pillar project with its controller; every successful solve is counted.
struct TorvaSingle {
    Harness h;
    RecordingHost host;
    TorvaRunController run{h.project, h.settings, h.messages, *h.engine, host};
    RecordingGraphHost graphHost{h.box};
    int solves = 0;

    explicit TorvaSingle(const TORVA_Input& record) : h(record) {
        host.project = &h.project;
        host.onResults = [this] { ++solves; };
    }
    const GraphTable& Request(GraphCode code) {
        run.TORVA_ParametricGraph(static_cast<std::int16_t>(code), graphHost);
        return run.Graph();
    }
};

// The retreat panel of the multiple-seam tests, as a single-seam project under 650 ft.
TORVA_Input RetreatRecord() {
    TORVA_Input r = MultiSeamRetreatRecord();
    r.MultiSeam = 0;
    r.DepthCover = 650;
    return r;
}

TEST(GraphSweep, DepthOfCoverSweepsSixPointsAndSolvesOnceMoreAtTheUsersDepth) {
    TorvaSingle t(RetreatRecord());
    const GraphTable& g = t.Request(GraphCode::GraphSFvsDepth);

    EXPECT_EQ(Column(g, 0), (std::vector<float>{325, 455, 585, 715, 845, 975}));
    EXPECT_EQ(g.PointCount, 6);
    ASSERT_EQ(g.PointCapacity(), 7);
    for (int c = 0; c <= 6; ++c) EXPECT_EQ(g.At(c, 7), 0) << "point 7 stays empty, column " << c;
    EXPECT_EQ(g.SweepSeriesCount, 2);
    EXPECT_EQ(g.Code, GraphCode::GraphSFvsDepth);
    EXPECT_EQ(g.SeriesNames[0], "Development");
    EXPECT_EQ(g.SeriesNames[1], "Retreat");
    EXPECT_EQ(t.solves, 7);
    EXPECT_EQ(t.graphHost.calls, RequestCalls(0));
    EXPECT_EQ(t.graphHost.pointsShown, 6);
    EXPECT_TRUE(t.h.box.shown.empty());

    // Each point holds the factors of a run at its depth; the series fall with depth.
    Harness check(RetreatRecord());
    check.Work().DepthCover = 975;
    ASSERT_TRUE(check.SolveSingle());
    EXPECT_FLOAT_EQ(g.At(1, 6), static_cast<float>(check.E().TORVA_StabilityFactors[1]));
    EXPECT_FLOAT_EQ(g.At(2, 6), static_cast<float>(check.E().TORVA_StabilityFactors[2]));
    EXPECT_GT(g.At(1, 1), g.At(1, 6));
    // The final solve left the depth, the factors and the pages of the user's run.
    Harness user(RetreatRecord());
    ASSERT_TRUE(user.SolveSingle());
    EXPECT_EQ(t.h.Work().DepthCover, 650);
    EXPECT_EQ(t.h.E().TORVA_StabilityFactors, user.E().TORVA_StabilityFactors);
}

// The input goes back at its exact value, not at 32-bit precision, for 64- and 32-bit fields.
TEST(GraphSweep, TheSweptInputIsPutBackExactly) {
    TORVA_Input r = RetreatRecord();
    r.EntryHeight = 6.1;  // no 32-bit float holds it
    TorvaSingle t(r);
    const GraphTable& g = t.Request(GraphCode::GraphSFvsEntryHeight);
    // The 32-bit sums pass b = 9.15 before a sixth point.
    EXPECT_EQ(Column(g, 0), (std::vector<float>{3.05f, 3.05f + 1.22f, 3.05f + 1.22f + 1.22f,
                                                3.05f + 1.22f + 1.22f + 1.22f, 3.05f + 1.22f + 1.22f + 1.22f + 1.22f}));
    EXPECT_EQ(t.h.Work().EntryHeight, 6.1);
    EXPECT_EQ(t.h.project.work.WorkTORVA, r);
}

// Development only: one series; with a barrier-width sweep the slab cut decides which widths are
// solved; a width of 0 gives one x and no point, and the width is still put back and solved once.
TEST(GraphSweep, BarrierWidthSweepsSkipWidthsWithinTheSlabCut) {
    const struct {
        const char* name;
        double width, slabCut;
        std::int16_t loading;
        std::vector<float> xs;
        std::int16_t series;
    } cases[] = {
        {"SlabCutBetweenPoints", 100, 60, 2, {70, 90, 110, 130, 150}, 2},
        {"WidthZero", 0, 0, 2, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TORVA_Input r = RetreatRecord();
        r.LoadingCondition = c.loading;
        r.SideGob1.BarrierWidth = c.width;
        r.SideGob1.SlabCut = c.slabCut;
        TorvaSingle t(r);
        const GraphTable& g = t.Request(GraphCode::GraphSFvsFirstBarrierWidth);
        EXPECT_EQ(Column(g, 0), c.xs);
        EXPECT_EQ(g.SweepSeriesCount, c.series);
        EXPECT_EQ(t.solves, static_cast<int>(c.xs.size()) + 1);
        EXPECT_EQ(t.h.Work().SideGob1.BarrierWidth, c.width);
        EXPECT_EQ(g.PointCapacity(), c.width == 0 ? 2 : 7);
        EXPECT_EQ(t.graphHost.calls, RequestCalls(3));
        for (int j = 1; j <= g.PointCount; ++j) EXPECT_GT(g.At(1, j), 0) << j;
    }

    TORVA_Input dev = BaseEnglishRecord();
    TorvaSingle t(dev);
    const GraphTable& g = t.Request(GraphCode::GraphSFvsCrosscutSpacing);
    EXPECT_EQ(g.PointCount, 6);
    EXPECT_EQ(g.SweepSeriesCount, 1);
    EXPECT_EQ(g.At(2, 1), 0);
}

// A crosscut spacing narrower than the entries fails the engine's check: that point is left out
// and named in one message shown once the results window is free again.
TEST(GraphSweep, AFailedPointIsLeftOutAndNamedInOneMessage) {
    TORVA_Input r = BaseEnglishRecord();
    r.EntryWidth = 50;  // x = 40 leaves no pillar
    TorvaSingle t(r);
    const GraphTable& g = t.Request(GraphCode::GraphSFvsCrosscutSpacing);

    EXPECT_EQ(Column(g, 0), (std::vector<float>{56, 72, 88, 104, 120}));
    EXPECT_EQ(t.solves, 6);
    ASSERT_EQ(t.h.box.shown.size(), 1u);
    const std::string& m = t.h.box.shown[0].prompt;
    EXPECT_NE(m.find("left out of the graph"), std::string::npos) << m;
    EXPECT_NE(m.find("Crosscut Spacing 40: Invalid crosscut spacing"), std::string::npos) << m;
    EXPECT_EQ(m.find("56"), std::string::npos) << m;
    EXPECT_EQ(t.graphHost.boxesWhenFree, 0u) << "the message comes after the window is given back";
    EXPECT_EQ(t.graphHost.calls, RequestCalls(2));
    EXPECT_EQ(t.h.Work().XcutSpacing, 80);
    // The failed solve's own message reached the history, as every message does.
    EXPECT_NE(t.h.history.Text().find("Invalid crosscut spacing"), std::string::npos);
}

TEST(GraphSweep, SweepRangeFollowsTheSettingsRange) {
    const struct {
        double value;
        float min, max;
        float a, b, s;
        int capacity;
    } cases[] = {
        {650, 50, 150, 325, 975, 130, 7},
        {0, 50, 150, 0, 0, 1, 2},
        {100, 150, 50, 150, 50, -20, 7},     // Min above Max: downward
        {1e30, 80, 80, 8e29f, 8e29f, 1, 2},  // a zero step that cannot move x
    };
    for (const auto& c : cases) {
        const SweepRange r = SweepRangeOf(c.value, c.min, c.max);
        EXPECT_FLOAT_EQ(r.a, c.a) << c.value;
        EXPECT_FLOAT_EQ(r.b, c.b) << c.value;
        EXPECT_FLOAT_EQ(r.s, c.s) << c.value;
        EXPECT_EQ(r.capacity, c.capacity) << c.value;
    }
    // Min above Max sweeps downward through six points; a step lost in x ends at the table's size.
    TORVA_Input r = BaseEnglishRecord();
    TorvaSingle down(r);
    down.h.settings.options.PlotRangeMin = 150;
    down.h.settings.options.PlotRangeMax = 50;
    EXPECT_EQ(Column(down.Request(GraphCode::GraphSFvsDepth), 0), (std::vector<float>{750, 650, 550, 450, 350, 250}));
    r.DepthCover = 1e30;
    TorvaSingle stuck(r);
    stuck.h.settings.options.PlotRangeMin = stuck.h.settings.options.PlotRangeMax = 80;
    stuck.Request(GraphCode::GraphSFvsDepth);
    EXPECT_LE(stuck.solves, 3);
    EXPECT_EQ(stuck.h.Work().DepthCover, 1e30);
}

TEST(GraphSeriesNames, EachCodeNamesItsEntriesAndKeepsTheRest) {
    GraphTable t;
    SetGraphSeriesNames(t, 5, GraphMethodNumber::TORVA);
    EXPECT_EQ(t.SeriesNames, (std::array<std::string, 4>{"Development", "Development with Extra Support", "Retreat",
                                                         "Retreat with Extra Support"}));
    SetGraphSeriesNames(t, 10, GraphMethodNumber::TORVA);
    EXPECT_EQ(t.SeriesNames, (std::array<std::string, 4>{"Multiple Seam Stress", "Development with Extra Support",
                                                         "Retreat", "Retreat with Extra Support"}));
    SetGraphSeriesNames(t, 7, GraphMethodNumber::GAFE);
    EXPECT_EQ(t.SeriesNames[0], "Vertical Stress");
    EXPECT_EQ(t.SeriesNames[1], "Single Seam Stress");
    SetGraphSeriesNames(t, 2, GraphMethodNumber::GAFE);
    EXPECT_EQ(t.SeriesNames[1], "Longwall Retreat");
    SetGraphSeriesNames(t, 0, 2);
    EXPECT_EQ(t.SeriesNames[0], "Development");
    SetGraphSeriesNames(t, 5, GraphMethodNumber::GAFE);
    EXPECT_EQ(t.SeriesNames[2], "Retreat");
}

TEST(GraphSweep, GateRoadTwinFillsItsSeriesAndNoBarrierGraphs) {
    GafeHarness g(GateRoadEnglish());
    g.project.work.WorkHeader.Mining = 1;
    RecordingHost host;
    host.project = &g.project;
    GafeRunController run{g.project, g.settings, g.messages, g.E(), host};
    RecordingGraphHost graphHost{g.box};

    run.GAFE_ParametricGraph(0, graphHost);
    EXPECT_EQ(run.Graph().PointCount, 6);
    EXPECT_EQ(run.Graph().SweepSeriesCount, 2);
    EXPECT_EQ(run.Graph().SeriesNames[1], "Longwall Retreat");
    EXPECT_GT(run.Graph().At(2, 1), 0);

    // Without side panels: the development factor alone.
    g.Work().SideGob1.Extent = 0;
    g.Work().SideGob2.Extent = 0;
    run.GAFE_ParametricGraph(1, graphHost);
    EXPECT_EQ(run.Graph().SweepSeriesCount, 1);
    EXPECT_EQ(run.Graph().At(2, 1), 0);

    // The gate road has no barrier-width graphs: no points, no solve, the window all the same.
    const std::string page = g.project.OutBuf[1];
    graphHost.calls.clear();
    run.GAFE_ParametricGraph(3, graphHost);
    EXPECT_EQ(run.Graph().PointCount, 0);
    EXPECT_EQ(run.Graph().Code, GraphCode::GraphSFvsFirstBarrierWidth);
    EXPECT_EQ(graphHost.calls, RequestCalls(3));
}

// The multiple-seam sweeps over the stand-in engine: seven engine calls for six points, the
// critical interburden and the added stress in the project's units.
struct GraphMultiSeam : ::testing::Test {
    fs::path dir = TestFolder("graph_sweeps");
};

TEST_F(GraphMultiSeam, MetricSweepsGiveMetresAndMegapascals) {
    TorvaRun r(dir, 1);
    RecordingGraphHost graphHost{r.h.box};
    r.run.TORVA_ParametricGraph(5, graphHost);
    const GraphTable& g = r.run.Graph();
    ASSERT_EQ(g.PointCount, 6) << (r.h.box.shown.empty() ? "" : r.h.box.shown[0].prompt);
    EXPECT_EQ(r.engine.inputs.size(), 7u);
    EXPECT_EQ(g.SweepSeriesCount, 4);
    // The last solve is the user's: its critical interburdens in feet, the graph's in metres.
    const auto& cib = r.ctx.state.CriticalInterburden;
    EXPECT_NEAR(r.h.project.work.WorkTORVA.DepthCover * 1.5, g.At(0, 6), 1e-3);
    EXPECT_GT(g.At(1, 1), 0);
    EXPECT_GT(g.At(3, 1), 0);
    EXPECT_TRUE(cib.DevCIB[0] > 0);

    r.run.TORVA_ParametricGraph(10, graphHost);
    EXPECT_EQ(g.SweepSeriesCount, 1);
    const float stress = r.ctx.state.Stress.avgMultiSeamStress;
    EXPECT_NEAR(g.At(1, 1), stress / PsiPerMPa * r.h.project.work.WorkTORVA.ArchFactor, 1e-4);
    EXPECT_EQ(r.h.project.Units, 1);
    EXPECT_TRUE(r.h.box.shown.empty());
}

TEST_F(GraphMultiSeam, CriticalInterburdenPointsAreTheRunsInTheProjectsUnits) {
    MultiSeamRunState s;
    s.CriticalInterburden.DevCIB = {120, 66};
    s.CriticalInterburden.SecondCIB = {150, 90};
    std::array<float, 4> y{};
    EXPECT_EQ(CriticalInterburdenPoint(s, 0, false, y), 2);
    EXPECT_EQ(y, (std::array<float, 4>{120, 66, 0, 0}));
    EXPECT_EQ(CriticalInterburdenPoint(s, 1, true, y), 4);
    EXPECT_NEAR(y[0], 36.576, 1e-3);
    EXPECT_NEAR(y[3], 27.432, 1e-3);
    s.Stress.avgMultiSeamStress = 1450.377f;
    EXPECT_NEAR(MultiSeamStressPoint(s, 1, 0.8f), 8.0, 1e-5);
    EXPECT_NEAR(MultiSeamStressPoint(s, 0, 0.8f), 1160.3016, 1e-2);
}

TEST_F(GraphMultiSeam, AnEngineFailureAtOnePointIsLeftOut) {
    TorvaRun r(dir);
    int calls = 0;
    r.engine.during = [&] { r.engine.code = ++calls == 3 ? 12 : 0; };
    RecordingGraphHost graphHost{r.h.box};
    r.h.project.work.WorkPIMO1.Interburden = 100.3f;
    r.run.TORVA_ParametricGraph(10, graphHost);
    const GraphTable& g = r.run.Graph();
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(g.PointCount, 5);
    EXPECT_FLOAT_EQ(g.At(0, 3), 100.3f * 1.1f);  // the third x (0.9 of the value) is missing
    ASSERT_EQ(r.h.box.shown.size(), 1u);
    EXPECT_NE(r.h.box.shown[0].prompt.find("Interburden Thickness 90.27: Error in Solution Module: SOR"),
              std::string::npos)
        << r.h.box.shown[0].prompt;
    EXPECT_EQ(r.h.project.work.WorkPIMO1.Interburden, 100.3f);
    EXPECT_TRUE(r.run.LastRunSucceeded());
}

// The profiles after a run through the real stress engine.
TEST_F(GraphMultiSeam, ProfilesAreTheEngineFilesColumns) {
    TorvaRun r(dir);
    r.ctx.engine = PIMOZub;
    r.run.TORVA_Solve();
    ASSERT_TRUE(r.run.LastRunSucceeded()) << (r.h.box.shown.empty() ? "" : r.h.box.shown[0].prompt);
    const Zub2DGrid& grid = r.ctx.state.Grid;
    Zub2DResults files;
    LoadDatFile(r.File(".dat"), grid, files);
    LoadPm2File(r.File(".pm2"), grid, files);
    const auto& active = grid.ActiveRow == 1 ? files.Seam1Records : files.Seam2Records;
    const float ssd = r.h.E().MultiSeam.SingleSeamStressDev;
    const float arch = r.h.project.work.WorkTORVA.ArchFactor;
    ASSERT_GT(ssd, 0);
    RecordingGraphHost graphHost{r.h.box};
    const GraphTable& g = r.run.Graph();

    r.run.TORVA_ParametricGraph(8, graphHost);
    ASSERT_EQ(g.PointCount, grid.CellCount);
    EXPECT_EQ(g.SweepSeriesCount, 2);
    EXPECT_EQ(g.ColumnCount(), 3);
    for (int i = 1; i <= grid.CellCount; i += 37) {
        EXPECT_EQ(g.At(0, i), files.CellPositions[i]) << i;
        EXPECT_EQ(g.At(1, i), files.StressPairs[i][2]) << i;
        EXPECT_EQ(g.At(2, i), files.StressPairs[i][1]) << i;
    }

    // The detail window: CriticalEdgeCell cells from the half of it on.
    r.run.TORVA_ParametricGraph(9, graphHost);
    const int edge = grid.CriticalEdgeCell;
    ASSERT_EQ(g.PointCount, std::min(edge, grid.CellCount - edge / 2));
    EXPECT_EQ(g.At(1, 1), files.StressPairs[edge / 2 + 1][2]);

    // Average profile: the model's single-seam stress where the cell carries load, times the
    // arch factor on the full profile only.
    bool loaded = false, open = false;
    for (const int code : {6, 7}) {
        r.run.TORVA_ParametricGraph(static_cast<std::int16_t>(code), graphHost);
        const int offset = code == 7 ? edge / 2 : 0;
        const float factor = code == 6 ? arch : 1.0f;
        for (int i = 1; i <= g.PointCount; ++i) {
            const auto& rec = active[static_cast<std::size_t>(offset + i)];
            EXPECT_EQ(g.At(1, i), rec[4]);
            const float d = rec[4] - rec[5] / grid.PillarFraction;
            EXPECT_FLOAT_EQ(g.At(2, i), d != 0 ? ssd * factor : 0.0f) << code << " " << i;
            (d != 0 ? loaded : open) = true;
        }
    }
    EXPECT_TRUE(loaded);
    r.h.settings.options.PlotSSstress = 1;
    r.run.TORVA_ParametricGraph(6, graphHost);
    for (int i = 1; i <= g.PointCount; i += 29)
        EXPECT_FLOAT_EQ(g.At(2, i), active[i][4] - active[i][5] / grid.PillarFraction) << i;

    // A metric project: metres and megapascals.
    r.h.project.Units = 1;
    r.run.TORVA_ParametricGraph(8, graphHost);
    EXPECT_FLOAT_EQ(g.At(0, 10), files.CellPositions[10] / static_cast<float>(FtPerM));
    EXPECT_FLOAT_EQ(g.At(1, 10), files.StressPairs[10][2] / static_cast<float>(PsiPerMPa));
    EXPECT_TRUE(r.h.box.shown.empty());
    EXPECT_EQ(graphHost.calls.back(), "pointer");
}

TEST_F(GraphMultiSeam, AProfileWithoutItsFilesIsAnEmptyGraphWithAMessage) {
    TorvaRun r(dir);
    RecordingGraphHost graphHost{r.h.box};
    // No run yet: no grid.
    r.run.TORVA_ParametricGraph(6, graphHost);
    ASSERT_EQ(r.h.box.shown.size(), 1u);
    EXPECT_NE(r.h.box.shown[0].prompt.find("multiple-seam run"), std::string::npos);
    EXPECT_EQ(r.run.Graph().PointCount, 0);

    r.run.TORVA_Solve();
    ASSERT_TRUE(r.run.LastRunSucceeded());
    fs::remove(r.File(".pm2"));
    graphHost.calls.clear();
    r.run.TORVA_ParametricGraph(8, graphHost);
    ASSERT_EQ(r.h.box.shown.size(), 2u);
    EXPECT_NE(r.h.box.shown[1].prompt.find("The stress profile cannot be drawn: "), std::string::npos);
    EXPECT_NE(r.h.box.shown[1].prompt.find("Panel7.pm2"), std::string::npos) << r.h.box.shown[1].prompt;
    EXPECT_EQ(r.run.Graph().PointCount, 0);
    EXPECT_EQ(r.run.Graph().SweepSeriesCount, 0);
    EXPECT_EQ(graphHost.calls, RequestCalls(8));

    // A .dat file cut short.
    std::ofstream(r.File(".dat"), std::ios::binary) << GoodDat(3);
    r.run.TORVA_ParametricGraph(7, graphHost);
    EXPECT_EQ(r.h.box.shown.size(), 3u);
    EXPECT_EQ(r.run.Graph().PointCount, 0);
}

}  // namespace
