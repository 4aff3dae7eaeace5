#include "stressengine/engine_limits.h"

#include <algorithm>
#include <cmath>

#include "stressengine/pillar_calibration.h"

namespace kesp::stress {

namespace {

bool UsableFraction(double f) { return f >= 0 && f < 1; }

bool CodeOfTheFile(char ch) { return (ch >= 'A' && ch <= 'Z') || ch == '0' || ch == '1'; }

}  // namespace

bool UsableLength(double ft) { return ft > 0 && ft <= kMaxLengthFt; }

std::optional<InputRefusal> RefusedInputItem(const EngineInput& in) {
    auto refuse = [](InputItem item, int row = 0, EngineResult code = EngineResult::MalformedInput) {
        return InputRefusal{item, row, code};
    };
    if (in.cellCount > kMaxCellsPerRow) return refuse(InputItem::CellCount, 0, EngineResult::GridTooLarge);
    if (in.format != 1) return refuse(InputItem::Format);
    if (in.cellCount < 1) return refuse(InputItem::CellCount);
    if (!UsableLength(in.cellSize)) return refuse(InputItem::CellSize);
    for (int r = 0; r < 2; ++r)
        if (!UsableFraction(in.fraction[r])) return refuse(InputItem::Fraction, r + 1);
    for (int r = 0; r < 2; ++r)
        if (!UsableLength(in.thickness[r])) return refuse(InputItem::Thickness, r + 1);
    for (int r = 0; r < 2; ++r)
        if (!UsableLength(in.depth[r])) return refuse(InputItem::Depth, r + 1);
    if (!(in.depth[1] > in.depth[0])) return refuse(InputItem::DepthOrder);
    if (in.activeRow != 1 && in.activeRow != 2) return refuse(InputItem::ActiveRow);
    if (in.criticalEdgeCell < 1 || in.criticalEdgeCell > in.cellCount) return refuse(InputItem::CriticalEdgeCell);
    for (int r = 0; r < 2; ++r) {
        const std::string& row = in.codes[r];
        if (static_cast<int>(row.size()) != in.cellCount || !std::all_of(row.begin(), row.end(), CodeOfTheFile))
            return refuse(InputItem::Codes, r + 1, r == 0 ? EngineResult::BadRow1Codes : EngineResult::BadRow2Codes);
    }
    // Line 4: no pillar is narrower than one cell of the section or than its own height, and a
    // full line's crosscuts must leave the pillars a length.
    const bool full = in.pillarLine == PillarLine::Full;
    if (full || in.pillarLine == PillarLine::Width || in.pillarWidth != 0) {
        const double w = in.pillarWidth;
        if (!UsableLength(w) || w < in.cellSize || w < in.thickness[in.activeRow - 1])
            return refuse(InputItem::PillarWidth);
    }
    if (full) {
        if (!(in.coalStrength > 0 && in.coalStrength <= kMaxCoalStrengthPsi)) return refuse(InputItem::CoalStrength);
        if (!(in.crosscutAngle > 0 && in.crosscutAngle <= kSquareCrosscutDegrees))
            return refuse(InputItem::CrosscutAngle);
        if (!(in.crosscutWidth >= 0 && in.crosscutWidth <= kMaxLengthFt)) return refuse(InputItem::CrosscutWidth);
        if (!UsableLength(in.crosscutSpacing)) return refuse(InputItem::CrosscutSpacing);
        SeamRow row;
        row.pillarWidth = in.pillarWidth;
        row.crosscutAngle = in.crosscutAngle;
        row.crosscutWidth = in.crosscutWidth;
        row.crosscutSpacing = in.crosscutSpacing;
        if (!(PillarPlan(row, 0).Min > 0)) return refuse(InputItem::PillarLength);
    }
    CellMaterial m;
    for (int r = 0; r < 2; ++r)
        for (char ch : in.codes[r])
            if (!MaterialOfCode(ch, m)) return refuse(InputItem::Material, r + 1, EngineResult::UnknownMaterial);
    const char edge = in.codes[in.activeRow - 1][in.criticalEdgeCell - 1];
    if (edge != 'J' && edge != 'A') return refuse(InputItem::CriticalEdgeCoal, in.activeRow);
    return std::nullopt;
}

}  // namespace kesp::stress
