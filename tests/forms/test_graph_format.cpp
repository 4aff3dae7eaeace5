// The graph format without a window: the title table in both unit systems, when the defaults
// come back, the curve count of each graph, curve styles, grid switches, the point under the
// pointer and its readout, the read-back and the options dialog's form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/settings.h"
#include "forms/graph_format.h"

using namespace kesp;

namespace {

// Reproduces start-up: InitGraphDefaults, then SetGraphDefaults with "KESP", which later comes
// back as the default graph title.
Settings StartupSettings() {
    Settings s;
    InitGraphDefaults(s);
    SetGraphDefaults(s, "KESP");
    return s;
}

// The expected axis titles of one graph code: the English pair for units 0 and the metric pair for
// units 1.
struct TitleRow {
    int code;
    const char* xEnglish;
    const char* yEnglish;
    const char* xMetric;
    const char* yMetric;
};

// Codes 0 to 11 are listed once each. Codes 6 and 7 share their titles, as do 8 and 9, and
// stresses read psi in English units and MPa in metric.
const TitleRow kTitles[] = {
    {0, "Depth of Cover (ft)", "Stability Factor", "Depth of Cover (m)", "Stability Factor"},
    {1, "Entry Height (ft)", "Stability Factor", "Entry Height (m)", "Stability Factor"},
    {2, "Crosscut Spacing (ft)", "Stability Factor", "Crosscut Spacing (m)", "Stability Factor"},
    {3, "Width of First Barrier (ft)", "Barrier Stability Factor", "Width of First Barrier (m)",
     "Barrier Stability Factor"},
    {4, "Width of Second Barrier (ft)", "Barrier Stability Factor", "Width of Second Barrier (m)",
     "Barrier Stability Factor"},
    {5, "Depth of Cover (ft)", "Critical Interburden (ft)", "Depth of Cover (m)", "Critical Interburden (m)"},
    {6, "Pillar Location (ft)", "Average Vertical Stress (psi)", "Pillar Location (m)",
     "Average Vertical Stress (MPa)"},
    {7, "Pillar Location (ft)", "Average Vertical Stress (psi)", "Pillar Location (m)",
     "Average Vertical Stress (MPa)"},
    {8, "Pillar Location (ft)", "Vertical Stress (psi)", "Pillar Location (m)", "Vertical Stress (MPa)"},
    {9, "Pillar Location (ft)", "Vertical Stress (psi)", "Pillar Location (m)", "Vertical Stress (MPa)"},
    {10, "Interburden Thickness (ft)", "Multiple Seam Stress (psi)", "Interburden Thickness (m)",
     "Multiple Seam Stress (MPa)"},
    {11, "Remnant Pillar Width (ft)", "Multiple Seam Stress (psi)", "Remnant Pillar Width (m)",
     "Multiple Seam Stress (MPa)"},
};

TEST(GraphTitles, EveryCodeInBothUnitSystems) {
    // Units 0 gives the English titles and 1 the metric ones. Each system starts from freshly made
    // start-up settings.
    for (std::int16_t units : {0, 1}) {
        Settings s = StartupSettings();
        SetDefaultGraphParms(s.graph, s.graphDefaults, units);
        for (const TitleRow& r : kTitles) {
            // The graph code is used directly as the index into both title arrays.
            const auto i = static_cast<std::size_t>(r.code);
            EXPECT_EQ(s.graph.XAxisTitle[i], units == 0 ? r.xEnglish : r.xMetric) << r.code << " units " << units;
            EXPECT_EQ(s.graph.YAxisTitle[i], units == 0 ? r.yEnglish : r.yMetric) << r.code << " units " << units;
        }
    }
}

TEST(GraphTitles, DefaultsResetTheFormatButOptionsResetKeepsGridAndUnits) {
    Settings s = StartupSettings();
    // Moves every format field away from its default, and also sets the graph on show and its
    // curve count, so that a reset shows exactly which fields it touches.
    auto scramble = [](GraphSettings& g) {
        g.GraphTitle = "Mine";
        g.GridStyle = 3;
        g.GraphStyle = 1;
        g.CurveLegend = 0;
        g.SymbolSize = 12;
        g.GraphUnits = 1;
        g.XAxisTitle[4] = "typed";
        g.CurrentGraph = 4;
        g.SeriesCount = 2;
    };
    scramble(s.graph);
    // The reset with units 0 restores the title, grid, style, legend, symbol size, units and axis
    // titles.
    SetDefaultGraphParms(s.graph, s.graphDefaults, 0);
    EXPECT_EQ(s.graph.GraphTitle, "KESP");
    EXPECT_EQ(s.graph.GridStyle, 0);
    EXPECT_EQ(s.graph.GraphStyle, 3);
    EXPECT_EQ(s.graph.CurveLegend, 1);
    EXPECT_EQ(s.graph.SymbolSize, 5);
    EXPECT_EQ(s.graph.GraphUnits, 0);
    EXPECT_EQ(s.graph.XAxisTitle[4], "Width of Second Barrier (ft)");
    EXPECT_EQ(s.graph.CurrentGraph, 4) << "the graph on show and its curves are left alone";
    EXPECT_EQ(s.graph.SeriesCount, 2);

    // The options dialog's reset: only while "Set default format parameters" is chosen, and the
    // grid style and the units of the titles stay.
    scramble(s.graph);
    // While GraphSetParams is 1, SetGraphParms leaves the scrambled title in place.
    s.graph.GraphSetParams = 1;
    SetGraphParms(s.graph, s.graphDefaults, 0);
    EXPECT_EQ(s.graph.GraphTitle, "Mine");
    s.graph.GraphSetParams = 0;
    // With GraphSetParams at 0, the format comes back and the titles are rebuilt for the units
    // passed, here the feet titles. GridStyle 3 and GraphUnits 1 from the scramble stay.
    SetGraphParms(s.graph, s.graphDefaults, 0);
    EXPECT_EQ(s.graph.GraphTitle, "KESP");
    EXPECT_EQ(s.graph.XAxisTitle[4], "Width of Second Barrier (ft)");
    EXPECT_EQ(s.graph.GraphStyle, 3);
    EXPECT_EQ(s.graph.CurveLegend, 1);
    EXPECT_EQ(s.graph.SymbolSize, 5);
    EXPECT_EQ(s.graph.GridStyle, 3);
    EXPECT_EQ(s.graph.GraphUnits, 1);
}

TEST(GraphTitles, DefaultsComeBackOnlyForAnEmptyTitleOrOtherUnits) {
    // graphUnits are the units the titles were built in, projectUnits those of the project being
    // shown, emptyTitle clears the shown graph's X title, and reset is whether the defaults must
    // come back.
    struct Case {
        const char* what;
        int code;
        std::int16_t graphUnits;
        std::int16_t projectUnits;
        bool emptyTitle;
        bool reset;
    };
    const Case cases[] = {
        {"typed titles in the same units stay", 3, 0, 0, false, false},
        {"an empty X title of the graph rebuilds all", 3, 0, 0, true, true},
        {"a project in the other units rebuilds all", 3, 0, 1, false, true},
        {"graph 11's stored titles are kept like the others", 11, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        Settings s = StartupSettings();
        SetDefaultGraphParms(s.graph, s.graphDefaults, c.graphUnits);
        // Every X title, Y title 0 and the grid are set off their defaults, so a reset shows up as
        // "user y" and grid style 1 being lost.
        for (auto& t : s.graph.XAxisTitle) t = "user x";
        s.graph.YAxisTitle[0] = "user y";
        s.graph.GridStyle = 1;
        // Only the X title of the graph about to be shown is emptied.
        if (c.emptyTitle) s.graph.XAxisTitle[static_cast<std::size_t>(c.code)].clear();
        // CurrentGraph is set to the code in every case. The whole format is rebuilt when that
        // graph's X title is empty or when the project's units differ from GraphUnits.
        PrepareGraphSettings(s.graph, s.graphDefaults, c.code, c.projectUnits);
        EXPECT_EQ(s.graph.CurrentGraph, c.code) << c.what;
        EXPECT_EQ(s.graph.YAxisTitle[0] == "user y", !c.reset) << c.what;
        EXPECT_EQ(s.graph.GridStyle, c.reset ? 0 : 1) << c.what;
        if (c.reset) {
            EXPECT_EQ(s.graph.GraphUnits, c.projectUnits) << c.what;
            // After a rebuild, the titles and GraphUnits follow the project's units.
            EXPECT_EQ(s.graph.XAxisTitle[0], c.projectUnits == 0 ? "Depth of Cover (ft)" : "Depth of Cover (m)");
        } else {
            EXPECT_EQ(s.graph.XAxisTitle[static_cast<std::size_t>(c.code)], "user x") << c.what;
        }
    }
}

TEST(GraphSeries, CurveCountOfEachGraphAndMethod) {
    struct Case {
        const char* what;
        ResultsMethod method;
        int code;
        std::function<void(WorkingCopy&)> record;
        // rule is the curve count GraphSeriesRule must give for that method, graph code and
        // record.
        int rule;
    };
    // Loading condition 1 with an active gob of extent 300. Graph 4 then expects 2 curves, while
    // graph 2 with the gob's extent at 0 expects 1.
    auto torvaRetreat = [](WorkingCopy& w) {
        w.WorkTORVA.LoadingCondition = 1;
        w.WorkTORVA.ActiveGob.Extent = 300;
    };
    auto gafeSideGob = [](WorkingCopy& w) {
        w.WorkGAFE.LoadingCondition = 3;
        w.WorkGAFE.SideGob2.Extent = 1000;
    };
    // TORVA's critical interburden graph, code 5, gives 4 curves and GAFE's gives 2. For GAFE with
    // a side gob, setting MultiSeam drops graph 1 from 2 curves to 1.
    const Case cases[] = {
        {"TORVA development", ResultsMethod::TORVA, 0, [](WorkingCopy&) {}, 1},
        {"TORVA retreat", ResultsMethod::TORVA, 4, torvaRetreat, 2},
        {"TORVA retreat without an active gob", ResultsMethod::TORVA, 2,
         [&](WorkingCopy& w) {
             torvaRetreat(w);
             w.WorkTORVA.ActiveGob.Extent = 0;
         },
         1},
        {"TORVA critical interburden", ResultsMethod::TORVA, 5, [](WorkingCopy&) {}, 4},
        {"TORVA stress profile", ResultsMethod::TORVA, 9, [](WorkingCopy&) {}, 2},
        {"TORVA multiple-seam stress", ResultsMethod::TORVA, 11, torvaRetreat, 1},
        {"GAFE with a side gob", ResultsMethod::GAFE, 1, gafeSideGob, 2},
        {"GAFE multiple seam", ResultsMethod::GAFE, 1,
         [&](WorkingCopy& w) {
             gafeSideGob(w);
             w.WorkGAFE.MultiSeam = 1;
         },
         1},
        {"GAFE without panels", ResultsMethod::GAFE, 0, [](WorkingCopy& w) { w.WorkGAFE.LoadingCondition = 3; }, 1},
        {"GAFE critical interburden", ResultsMethod::GAFE, 5, [](WorkingCopy&) {}, 2},
        {"GAFE multiple-seam stress", ResultsMethod::GAFE, 10, [](WorkingCopy&) {}, 1},
    };
    for (const Case& c : cases) {
        // A default record for each case, changed only by that case's edit.
        WorkingCopy w;
        c.record(w);
        EXPECT_EQ(GraphSeriesRule(c.method, c.code, w), c.rule) << c.what;
    }
}

TEST(GraphSeries, DrawsOnlyWhatTheSweepFilled) {
    WorkingCopy w;
    w.WorkTORVA.LoadingCondition = 0;  // development: the sweep fills two of the four curves
    GraphTable t;
    // Six points for the four curves the rule allows for code 5.
    t.Redim(4, 6);
    t.Code = GraphCode::GraphCIBvsDepth;
    t.SweepSeriesCount = 2;
    // With a table whose Code matches the graph, the count is held to the SweepSeriesCount the
    // sweep filled: 2 gives 2 curves and 4 gives 4.
    EXPECT_EQ(GraphSeriesCount(ResultsMethod::TORVA, 5, w, t), 2);
    t.SweepSeriesCount = 4;
    EXPECT_EQ(GraphSeriesCount(ResultsMethod::TORVA, 5, w, t), 4);
    // A table of another graph, or one with fewer columns, never lends curves it does not hold.
    t.Code = GraphCode::GraphSFvsDepth;
    t.SweepSeriesCount = 1;
    // A table of another graph is ignored and the rule's 4 stands, but Redim(2, 6) caps the count
    // at the table's two curves. An empty table gives 0.
    EXPECT_EQ(GraphSeriesCount(ResultsMethod::TORVA, 5, w, t), 4);
    t.Redim(2, 6);
    EXPECT_EQ(GraphSeriesCount(ResultsMethod::TORVA, 5, w, t), 2);
    EXPECT_EQ(GraphSeriesCount(ResultsMethod::TORVA, 5, w, GraphTable{}), 0);
}

TEST(GraphFormat, GridStylesAndTheirReadBackAreInverse) {
    // The grid for each style, in order: style 0 draws none, 1 and 2 draw one flag each, and 3
    // draws both.
    const GraphGrid grids[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (std::int16_t style = 0; style <= 3; ++style) {
        EXPECT_EQ(GridOf(style), grids[style]) << style;
        EXPECT_EQ(GridStyleOf(GridOf(style)), style);
    }
    // An out-of-range style such as 7 gives no grid.
    EXPECT_EQ(GridOf(7), (GraphGrid{false, false}));

    // Reading a chart back and drawing it again changes nothing, however often.
    Settings s = StartupSettings();
    s.graph.CurrentGraph = 6;
    // The chart read back has symbol size 9, no legend, a title, both axis titles and the grid of
    // style 1.
    GraphChartState chart{9, false, "Header", "x", "y", GridOf(1)};
    // Three rounds of reading back and redrawing must leave the same settings as one round.
    for (int i = 0; i < 3; ++i) {
        ReadBackGraphSettings(s.graph, chart);
        chart.grid = GridOf(s.graph.GridStyle);
    }
    EXPECT_EQ(s.graph.GridStyle, 1);
    EXPECT_EQ(s.graph.SymbolSize, 9);
    EXPECT_EQ(s.graph.CurveLegend, 0);
    EXPECT_EQ(s.graph.GraphTitle, "Header");
    // The axis titles are read into the slot of CurrentGraph, here 6.
    EXPECT_EQ(s.graph.XAxisTitle[6], "x");
    EXPECT_EQ(s.graph.YAxisTitle[6], "y");
}

TEST(GraphFormat, CurveStylesByGraphStyleAndColour) {
    Settings s = StartupSettings();
    struct Case {
        std::int16_t style;
        bool line, symbol;
    };
    // Graph style 1 draws lines only, 2 symbols only, and 3 both.
    for (const Case c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
        s.graph.GraphStyle = c.style;
        const CurveStyle st = CurveStyleOf(s.graph, s.GraphColors, 1);
        EXPECT_EQ(st.line, c.line) << c.style;
        EXPECT_EQ(st.symbol, c.symbol) << c.style;
    }
    const CurveStyle first = CurveStyleOf(s.graph, s.GraphColors, 1);
    // Curve colours come from s.GraphColors by curve number, counted from 1.
    EXPECT_EQ((std::array<int, 3>{first.red, first.green, first.blue}), (std::array<int, 3>{0, 0, 255}));
    const CurveStyle second = CurveStyleOf(s.graph, s.GraphColors, 2);
    EXPECT_EQ((std::array<int, 3>{second.red, second.green, second.blue}), (std::array<int, 3>{205, 92, 92}));
    const CurveStyle fourth = CurveStyleOf(s.graph, s.GraphColors, 4);
    EXPECT_EQ((std::array<int, 3>{fourth.red, fourth.green, fourth.blue}), (std::array<int, 3>{0, 100, 0}));
    EXPECT_EQ(first.lineWidth, 3);
    // SymbolPixels and SymbolSizeOfPixels are inverse for every size from 3 to 20.
    for (std::int16_t size = 3; size <= 20; ++size) EXPECT_EQ(SymbolSizeOfPixels(SymbolPixels(size)), size);
}

TEST(GraphFormat, PointsReadoutAndNearestPoint) {
    // Two decimals, rounded, with no thousands separator, and a minus sign kept.
    EXPECT_EQ(PointReadout(1.5), "1.50");
    EXPECT_EQ(PointReadout(1234.5), "1234.50");
    EXPECT_EQ(PointReadout(-0.456), "-0.46");
    EXPECT_EQ(PointReadout(0), "0.00");

    GraphTable t;
    t.Redim(2, 5);
    t.PointCount = 4;  // the fifth point is room only
    for (int j = 1; j <= 5; ++j) {
        t.Values[0][static_cast<std::size_t>(j)] = 100.0f * static_cast<float>(j);
        t.Values[1][static_cast<std::size_t>(j)] = static_cast<float>(j);
    }
    // A NaN point is dropped from curve 1, and an infinite one from curve 2.
    t.Values[1][3] = std::numeric_limits<float>::quiet_NaN();  // a point without a value
    t.Values[2][2] = std::numeric_limits<float>::infinity();
    // Curve 1 keeps points 1, 2 and 4: point 3 is NaN and point 5 lies past PointCount. Its third
    // entry is therefore point 4, at x = 400.
    const auto c1 = CurvePoints(t, 1);
    ASSERT_EQ(c1.size(), 3u);
    EXPECT_EQ(c1[2].point, 4);
    EXPECT_EQ(c1[2].x, 400.0);
    EXPECT_EQ(CurvePoints(t, 2).size(), 3u);
    // Redim(2, 5) holds only two curves, so curve 3 has no points.
    EXPECT_TRUE(CurvePoints(t, 3).empty());
    t.SeriesNames[0] = "  Development ";
    // The legend drops leading and trailing spaces.
    EXPECT_EQ(CurveLegendText(t, 1), "Development");

    // Each screen point is a point number with x and y. The cursor at (10, 11.8) lies 1.8 from
    // curve 1's point and 0.2 from curve 2's, so curve 2 wins.
    const std::vector<std::vector<ScreenPoint>> curves = {{{1, 10, 10}, {2, 20, 10}}, {{1, 10, 12}}};
    const auto hit = NearestPoint(curves, 10, 11.8);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->curve, 2);
    EXPECT_EQ(hit->point, 1);
    // (22, 12) lies sqrt(8), about 2.83 pixels, from (20, 10). (23, 13) lies sqrt(18), about 4.24
    // pixels, from it, which is past the 3-pixel reach.
    EXPECT_TRUE(NearestPoint(curves, 22, 12).has_value()) << "within 3 pixels";
    EXPECT_FALSE(NearestPoint(curves, 23, 13).has_value()) << "more than 3 pixels away";
    EXPECT_FALSE(NearestPoint({}, 0, 0).has_value());
}

TEST(GraphOptionsFormTest, LoadsAndStoresWithinRanges) {
    Settings s = StartupSettings();
    // The titles are built in metric units, which xTitles[10] then shows.
    SetDefaultGraphParms(s.graph, s.graphDefaults, 1);
    s.graph.GridStyle = 2;
    s.graph.GraphStyle = 1;
    s.graph.GraphSetParams = 1;
    GraphOptionsForm f = LoadGraphOptionsForm(s.graph);
    EXPECT_EQ(f.gridIndex, 2);
    // The form's grid index equals GridStyle, while its style index is GraphStyle minus one, so
    // style 1 shows as index 0.
    EXPECT_EQ(f.styleIndex, 0);
    EXPECT_EQ(f.setParams, 1);
    EXPECT_EQ(f.xTitles[10], "Interburden Thickness (m)");
    // Style index 0, lines only, hides the symbol size box, and index 1 shows it.
    EXPECT_FALSE(SymbolSizeShown(f.styleIndex));
    EXPECT_TRUE(SymbolSizeShown(1));

    f.title = "";
    f.xTitles[10] = "";
    // A symbol size of 40 is stored as 20, the top of the range the loop above covers.
    f.symbolSize = 40;
    f.legend = false;
    StoreGraphOptionsForm(f, s.graph);
    EXPECT_EQ(s.graph.GraphTitle, "");
    EXPECT_EQ(s.graph.XAxisTitle[10], "") << "an empty title is stored empty";
    EXPECT_EQ(s.graph.SymbolSize, 20);
    EXPECT_EQ(s.graph.CurveLegend, 0);
    EXPECT_EQ(ExportedCurvesText(2), "Exported 2 Curves");
}

}  // namespace
