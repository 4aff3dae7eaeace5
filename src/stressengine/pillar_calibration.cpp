#include "stressengine/pillar_calibration.h"

#include <algorithm>

#include "stressengine/pillar_strength.h"

namespace kesp::stress {

namespace {

// The strip strength of a run of `cells` cells between two openings, averaged over its cells, in
// S1: the mean of 0.64 + 2.16 x / h with x the distance of each cell centre from the nearer
// opening, as BuildCellLaws measures it.
double MeanStripStrength(std::size_t cells, double cellSize, double thickness) {
    double sum = 0;
    for (std::size_t k = 0; k < cells; ++k) {
        const double cellsAway = static_cast<double>(std::min(k + 1, cells - k));
        sum += kRibStrengthFactor + kCoreStrengthSlope * (cellsAway - 0.5) * cellSize / thickness;
    }
    return sum / static_cast<double>(cells);
}

}  // namespace

std::vector<PillarRun> FindPillarRuns(const std::vector<CellMaterial>& cells) {
    std::vector<PillarRun> runs;
    for (std::size_t i = 0; i < cells.size();) {
        if (!IsCoal(cells[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        bool allPillar = true;
        for (; j < cells.size() && IsCoal(cells[j]); ++j)
            if (cells[j] != CellMaterial::PillarCoal) allPillar = false;
        if (allPillar && i > 0 && j < cells.size() && IsMined(cells[i - 1]) && IsMined(cells[j]))
            runs.push_back({i, j - 1});
        i = j;
    }
    return runs;
}

std::vector<PillarSpan> FindPillarSpans(const SeamSection& section) {
    std::vector<PillarSpan> spans;
    for (std::size_t r = 0; r < 2; ++r) {
        if (!(section.rows[r].pillarWidth > 0)) continue;
        for (const PillarRun& run : FindPillarRuns(section.rows[r].cells)) {
            PillarSpan span;
            span.row = r;
            span.first = run.first;
            span.last = run.last;
            spans.push_back(span);
        }
    }
    return spans;
}

StrengthDims PillarPlan(const SeamRow& row, double lengthInSection) {
    const double angle = row.crosscutAngle * kDegreesToRadians;
    const double we = row.crosscutWidth;
    const double spacing = row.crosscutSpacing > 0 ? row.crosscutSpacing : lengthInSection + we;
    const AngledPillar plan = AngledPillarGeometry(spacing, row.pillarWidth + we, we, angle);
    return StrengthDimensions(row.pillarWidth, plan, angle);
}

void CalibratePillars(SeamSection& section) {
    std::vector<PillarSpan> spans = FindPillarSpans(section);
    std::vector<PillarSpan> calibrated;
    calibrated.reserve(spans.size());
    for (PillarSpan& p : spans) {
        const SeamRow& row = section.rows[p.row];
        const double s1 = section.CoalStrength(p.row);
        const std::size_t cells = p.last - p.first + 1;
        const StrengthDims plan = PillarPlan(row, static_cast<double>(cells) * section.cellSize);
        // A pillar the crosscuts leave no length keeps the strip law (the engine's reader refuses
        // an input whose line 4 gives one).
        if (!(plan.Min > 0)) continue;
        p.width = plan.Min;
        p.length = plan.Max;
        const double strength = PillarStrength(s1, row.thickness, p.width, p.length);
        p.targetStrength = (1.0 - row.extraction) * strength;
        const double strip = s1 * MeanStripStrength(cells, section.cellSize, row.thickness);
        p.factor = strip > 0 ? strength / strip : 1.0;
        calibrated.push_back(p);
    }
    section.pillars = std::move(calibrated);
}

}  // namespace kesp::stress
