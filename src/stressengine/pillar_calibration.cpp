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

std::vector<PillarSpan> FindPillarSpans(const SeamSection& section) {
    std::vector<PillarSpan> spans;
    for (std::size_t r = 0; r < 2; ++r) {
        if (!(section.rows[r].pillarWidth > 0)) continue;
        const std::vector<CellMaterial>& cells = section.rows[r].cells;
        for (std::size_t i = 0; i < cells.size();) {
            if (!IsCoal(cells[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            bool allPillar = true;
            for (; j < cells.size() && IsCoal(cells[j]); ++j)
                if (cells[j] != CellMaterial::PillarCoal) allPillar = false;
            if (allPillar && i > 0 && j < cells.size() && IsMined(cells[i - 1]) && IsMined(cells[j])) {
                PillarSpan span;
                span.row = r;
                span.first = i;
                span.last = j - 1;
                spans.push_back(span);
            }
            i = j;
        }
    }
    return spans;
}

void CalibratePillars(SeamSection& section) {
    std::vector<PillarSpan> spans = FindPillarSpans(section);
    const double s1 = section.constants.coalStrength;
    for (PillarSpan& p : spans) {
        const SeamRow& row = section.rows[p.row];
        const std::size_t cells = p.last - p.first + 1;
        const double inSection = static_cast<double>(cells) * section.cellSize;
        p.width = std::min(row.pillarWidth, inSection);
        p.length = std::max(row.pillarWidth, inSection);
        const double strength = PillarStrength(s1, row.thickness, p.width, p.length);
        p.targetStrength = (1.0 - row.extraction) * strength;
        const double strip = s1 * MeanStripStrength(cells, section.cellSize, row.thickness);
        p.factor = strip > 0 ? strength / strip : 1.0;
    }
    section.pillars = std::move(spans);
}

}  // namespace kesp::stress
