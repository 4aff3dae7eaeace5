/*
 * Turns the last multiple-seam run's critical interburdens into drawable bars. CritPlotInputsOf
 * gathers the values once from the run and the project, and CritPlotBars builds the development
 * bar and, when shown, the retreat bar. For each bar, CritMarkerOffset places the actual
 * interburden on a three-zone scale whose inner boundaries are the two thresholds. When the run
 * used metric units, the thresholds are converted to metres before they are labelled and placed.
 */
#include "forms/crit_plot.h"

#include <algorithm>
#include <cmath>

#include "analysis/multi_seam_run.h"
#include "core/numtext.h"
#include "core/records.h"

namespace kesp {

CritPlotInputs CritPlotInputsOf(const MultiSeamRunState& run, const Project& project) {
    CritPlotInputs in;
    in.DevCIB = run.CriticalInterburden.DevCIB;
    in.SecondCIB = run.CriticalInterburden.SecondCIB;
    in.SecondCIBShown = run.CriticalInterburden.SecondCIBShown;
    in.MultiSeamRunUnits = run.MultiSeamRunUnits;
    // Mining 1 reads the interburden from the second multiple-seam record; any other mining value
    // reads it from the first.
    in.Interburden =
        project.work.WorkHeader.Mining == 1 ? project.work.WorkPIMO2.Interburden : project.work.WorkPIMO1.Interburden;
    in.Units = project.Units;
    return in;
}

float CritMarkerOffset(float ib, float t0, float t1) {
    // The scale runs one zone beyond each threshold, mirrored, with the largest interburden at the
    // left. For example, t0 = 200 and t1 = 100 give left = 300 and right = 0, so ib = 250 lands at
    // 150·(250−300)/(200−300) = 75.
    const float left = 2 * t0 - t1;   // the bar's left end
    const float right = 2 * t1 - t0;  // its right end
    if (ib > left) return 0;
    // A zero-width zone would divide by zero below, so it is settled here without interpolation.
    if (t0 - left == 0 || t1 - t0 == 0 || right - t1 == 0) {
        // A scale of no width: both boundaries stand for the same interburden.
        if (ib == t0) return 225;
        return ib > t0 ? 0.0f : 450.0f;
    }
    if (t0 <= ib && ib <= left) return 150 * (ib - left) / (t0 - left);
    // With t0 = 200 and t1 = 100, ib = 150 gives 150 + 150·(150−200)/(100−200) = 225, midway
    // between the two thresholds.
    if (t1 <= ib && ib <= t0) return 150 + 150 * (ib - t0) / (t1 - t0);
    if (right <= ib && ib <= t1) return 300 + 150 * (ib - t1) / (right - t1);
    return 450;
}

std::vector<CritPlotBar> CritPlotBars(const CritPlotInputs& in) {
    const bool metric = in.MultiSeamRunUnits == 1;
    const std::string unit = UnitLabels()[static_cast<std::size_t>(in.Units == 1 ? 1 : 0)][0];
    auto bar = [&](int top, std::array<float, 2> t, const char* label) {
        if (metric)
            for (float& v : t) v = static_cast<float>(v / FtPerM);
        CritPlotBar b;
        b.top = top;
        // Metric labels keep one decimal and feet labels are whole numbers, e.g. "120 (ft)".
        const char* pattern = metric ? "##0.0" : "##0";
        b.t0Label = FormatPattern(t[0], pattern) + unit;
        b.t1Label = FormatPattern(t[1], pattern) + unit;
        b.markerX = CritPlot::BarLeft + CritMarkerOffset(in.Interburden, t[0], t[1]);
        b.caseLabel = label;
        return b;
    };
    std::vector<CritPlotBar> bars{bar(CritPlot::DevelopmentTop, in.DevCIB, "- Development")};
    if (in.SecondCIBShown) bars.push_back(bar(CritPlot::RetreatTop, in.SecondCIB, "- Retreat"));
    return bars;
}

}  // namespace kesp
