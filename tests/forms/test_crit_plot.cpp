// The critical-interburden plot's marker scale and bar labels.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/multi_seam_run.h"
#include "core/records.h"
#include "forms/crit_plot.h"

using namespace kesp;

namespace {

TEST(CritPlot, MarkerStandsOnTheScaleThroughBothThresholds) {
    const struct {
        float ib, t0, t1;
        float x;  // the star's centre
    } cases[] = {
        {200, 120, 66, 50},  // beyond the left end (174)
        {174, 120, 66, 50},
        {120, 120, 66, 200},
        {93, 120, 66, 275},
        {66, 120, 66, 350},
        {30, 120, 66, 450},
        {12, 120, 66, 500},
        {10, 120, 66, 500},  // below the right end (12)
        // Equal thresholds: a scale of no width never divides by zero.
        {80, 80, 80, 275},
        {81, 80, 80, 50},
        {79, 80, 80, 500},
        {0, 0, 0, 275},
        // Thresholds the wrong way round: either end.
        {70, 60, 100, 50},
        {10, 60, 100, 500},
    };
    for (const auto& c : cases) {
        const float x = CritPlot::BarLeft + CritMarkerOffset(c.ib, c.t0, c.t1);
        EXPECT_TRUE(std::isfinite(x));
        EXPECT_NEAR(x, c.x, 1e-3) << c.ib << " on " << c.t0 << ", " << c.t1;
    }
}

TEST(CritPlot, BarsLabelTheThresholdsInTheRunsUnits) {
    MultiSeamRunState run;
    run.CriticalInterburden.DevCIB = {120, 66};
    run.CriticalInterburden.SecondCIB = {150, 90};
    Project p;
    p.work.WorkPIMO1.Interburden = 93;
    p.work.WorkPIMO2.Interburden = 500;

    auto bars = CritPlotBars(CritPlotInputsOf(run, p));
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].top, 50);
    EXPECT_EQ(bars[0].t0Label, "120 (ft)");
    EXPECT_EQ(bars[0].t1Label, "66 (ft)");
    EXPECT_FLOAT_EQ(bars[0].markerX, 275);
    EXPECT_EQ(bars[0].caseLabel, "- Development");

    // Retreat bar, and a gate-road project's own interburden.
    run.CriticalInterburden.SecondCIBShown = true;
    p.work.WorkHeader.Mining = 1;
    bars = CritPlotBars(CritPlotInputsOf(run, p));
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[1].top, 180);
    EXPECT_EQ(bars[1].caseLabel, "- Retreat");
    EXPECT_FLOAT_EQ(bars[0].markerX, 50);

    // Metric: thresholds in metres with one decimal, the interburden compared in metres.
    run.MultiSeamRunUnits = 1;
    p.Units = 1;
    p.work.WorkPIMO2.Interburden = 120 / 3.280839895013123f;
    bars = CritPlotBars(CritPlotInputsOf(run, p));
    EXPECT_EQ(bars[0].t0Label, "36.6 (m)");
    EXPECT_EQ(bars[0].t1Label, "20.1 (m)");
    EXPECT_NEAR(bars[0].markerX, 200, 1e-2);
}

}  // namespace
